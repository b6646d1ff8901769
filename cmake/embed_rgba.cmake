# SPDX-License-Identifier: MIT
# Writes a C++ source holding a square picture's raw RGBA bytes. Run with cmake -P:
#   RGBA    the raw file (SIZE x SIZE pixels, 4 bytes each, rows top to bottom)
#   SIZE    its width and height
#   NAME    the header declares k<NAME>Rgba (the bytes) and k<NAME>Size
#   OUT     the .cpp to write; OUT_HEADER the header
foreach(var RGBA SIZE NAME OUT OUT_HEADER)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "embed_rgba.cmake: ${var} is not set")
  endif()
endforeach()
file(SIZE "${RGBA}" bytes)
math(EXPR expected "${SIZE} * ${SIZE} * 4")
if(NOT bytes EQUAL expected)
  message(FATAL_ERROR "${RGBA}: ${bytes} bytes, expected ${expected}")
endif()
file(READ "${RGBA}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
# Lines of 16 bytes.
string(REGEX REPLACE "((0x..,){16})" "\\1\n" hex "${hex}")
get_filename_component(header_name "${OUT_HEADER}" NAME)
file(WRITE "${OUT_HEADER}" "// Made by the build (cmake/embed_rgba.cmake).
#pragma once
constexpr int k${NAME}Size = ${SIZE};
extern const unsigned char k${NAME}Rgba[${expected}];
")
file(WRITE "${OUT}" "// Made by the build (cmake/embed_rgba.cmake).
#include \"${header_name}\"
const unsigned char k${NAME}Rgba[${expected}] = {
${hex}};
")
