# Writes the game's scalable icon: the walking soldier of the sprite art (its SVG embedded as it
# is, so the icon follows the art) on a night street, under a red sight. Run with cmake -P:
#   SOLDIER   the soldier's SVG (assets/sprites/vojak.svg)
#   OUT       the icon SVG to write
foreach(var SOLDIER OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "game_icon.cmake: ${var} is not set")
  endif()
endforeach()

file(READ "${SOLDIER}" svg)
# Named without its folder: no build path in an installed file.
get_filename_component(soldier_name "${SOLDIER}" NAME)
# The drawing is everything inside the outer <svg ...> element; its viewBox gives its size.
string(FIND "${svg}" "<svg" open)
string(FIND "${svg}" "</svg>" close REVERSE)
if(open LESS 0 OR close LESS 0)
  message(FATAL_ERROR "${SOLDIER}: no <svg> element")
endif()
string(SUBSTRING "${svg}" ${open} -1 rest)
string(FIND "${rest}" ">" tag_end)
string(SUBSTRING "${rest}" 0 ${tag_end} tag)
if(NOT tag MATCHES "viewBox=\"([^\"]+)\"")
  message(FATAL_ERROR "${SOLDIER}: the <svg> element has no viewBox")
endif()
set(view_box "${CMAKE_MATCH_1}")
math(EXPR body_start "${open} + ${tag_end} + 1")
math(EXPR body_length "${close} - ${body_start}")
string(SUBSTRING "${svg}" ${body_start} ${body_length} body)

file(WRITE "${OUT}" "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!-- cinegard's icon, generated from assets/sprites/${soldier_name}. SPDX-License-Identifier: CC-BY-4.0 -->
<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">
  <defs>
    <linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">
      <stop offset=\"0\" stop-color=\"#141d33\"/>
      <stop offset=\"1\" stop-color=\"#3d4d72\"/>
    </linearGradient>
    <clipPath id=\"tile\"><rect width=\"256\" height=\"256\" rx=\"40\"/></clipPath>
  </defs>
  <g clip-path=\"url(#tile)\">
    <rect width=\"256\" height=\"256\" fill=\"url(#sky)\"/>
    <rect y=\"206\" width=\"256\" height=\"50\" fill=\"#8c7354\"/>
    <rect y=\"206\" width=\"256\" height=\"5\" fill=\"#6b5740\"/>
  </g>
  <svg x=\"74\" y=\"20\" width=\"108\" height=\"224\" viewBox=\"${view_box}\">${body}</svg>
  <g fill=\"none\" stroke-linecap=\"round\">
    <g stroke=\"#ffffff\" stroke-opacity=\"0.85\" stroke-width=\"13\">
      <circle cx=\"128\" cy=\"106\" r=\"44\"/>
      <path d=\"M128 42 V76 M128 136 V170 M64 106 H98 M158 106 H192\"/>
    </g>
    <g stroke=\"#d91e18\" stroke-width=\"7\">
      <circle cx=\"128\" cy=\"106\" r=\"44\"/>
      <path d=\"M128 42 V76 M128 136 V170 M64 106 H98 M158 106 H192\"/>
    </g>
  </g>
</svg>
")
