# SPDX-License-Identifier: MIT
# Writes Modset's small icon (16 to 32 px) from the 32 x 32 picture the program shows as its
# window icon (launcher/program_icon.cpp, the one drawing of it), one square per pixel, so the
# menu and the window show the same picture. The large sizes are drawn in modset-large.svg.
# Run with cmake -P:
#   PICTURE   the C++ file holding the picture (32 strings of 32 colour letters) and its colours
#   OUT       the icon SVG to write
foreach(var PICTURE OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "modset_icon.cmake: ${var} is not set")
  endif()
endforeach()

file(READ "${PICTURE}" source)
# The colours: lines {'k', 0, 0, 0, 0}, (letter, red, green, blue, palette index).
string(REGEX MATCHALL "{'.', [0-9]+, [0-9]+, [0-9]+, [0-9]+}" colours "${source}")
foreach(colour IN LISTS colours)
  string(REGEX MATCH "{'(.)', ([0-9]+), ([0-9]+), ([0-9]+)," _ "${colour}")
  set(letter "${CMAKE_MATCH_1}")
  math(EXPR rgb "(${CMAKE_MATCH_2} << 16) | (${CMAKE_MATCH_3} << 8) | ${CMAKE_MATCH_4}"
       OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${rgb}" 2 -1 hex)
  string(LENGTH "${hex}" digits)
  while(digits LESS 6)
    string(PREPEND hex "0")
    math(EXPR digits "${digits} + 1")
  endwhile()
  string(TOLOWER "#${hex}" colour_${letter})
endforeach()
if(NOT source MATCHES "kProgramIconPicture\\[32\\] = {([^}]*)}")
  message(FATAL_ERROR "${PICTURE}: no 'kProgramIconPicture[32] = { ... }' found")
endif()
string(REGEX MATCHALL "\"[^\"]*\"" rows "${CMAKE_MATCH_1}")
list(LENGTH rows count)
if(NOT count EQUAL 32)
  message(FATAL_ERROR "${PICTURE}: the picture has ${count} rows, expected 32")
endif()

set(rects "")
set(y 0)
foreach(row IN LISTS rows)
  string(REGEX REPLACE "^\"(.*)\"$" "\\1" row "${row}")
  string(LENGTH "${row}" width)
  if(NOT width EQUAL 32)
    message(FATAL_ERROR "${PICTURE}: row ${y} has ${width} pixels, expected 32")
  endif()
  # One rectangle per run of equal letters.
  set(x 0)
  while(x LESS 32)
    string(SUBSTRING "${row}" ${x} 1 letter)
    set(end ${x})
    while(end LESS 32)
      string(SUBSTRING "${row}" ${end} 1 next)
      if(NOT next STREQUAL letter)
        break()
      endif()
      math(EXPR end "${end} + 1")
    endwhile()
    if(NOT letter STREQUAL ".")
      if(NOT DEFINED colour_${letter})
        message(FATAL_ERROR "${PICTURE}: row ${y} uses the letter '${letter}', which has no colour here")
      endif()
      math(EXPR run "${end} - ${x}")
      string(APPEND rects "  <rect x=\"${x}\" y=\"${y}\" width=\"${run}\" height=\"1\" fill=\"${colour_${letter}}\"/>\n")
    endif()
    set(x ${end})
  endwhile()
  math(EXPR y "${y} + 1")
endforeach()

file(WRITE "${OUT}" "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!-- Modset's icon. SPDX-License-Identifier: MIT -->
<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\" shape-rendering=\"crispEdges\">
${rects}</svg>
")
