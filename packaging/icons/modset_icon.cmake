# Writes Modset's scalable icon from the 32 x 32 picture the program shows as its window icon
# (launcher/fltk/icon.cpp), one square per pixel, so the menu and the window show the same
# picture. Run with cmake -P:
#   PICTURE   the C++ file holding the picture (32 strings of 32 colour letters)
#   OUT       the icon SVG to write
foreach(var PICTURE OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "modset_icon.cmake: ${var} is not set")
  endif()
endforeach()

# The letters the picture uses and their colours; "." is transparent.
set(colour_k "#000000")
set(colour_w "#ffffff")
set(colour_s "#c0c0c0")
set(colour_g "#808080")
set(colour_n "#000080")
set(colour_b "#0000ff")
set(colour_l "#00ff00")

file(READ "${PICTURE}" source)
if(NOT source MATCHES "kPicture\\[32\\] = {([^}]*)}")
  message(FATAL_ERROR "${PICTURE}: no 'kPicture[32] = { ... }' found")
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
<!-- Modset's icon, generated from ${PICTURE}. -->
<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\" shape-rendering=\"crispEdges\">
${rects}</svg>
")
