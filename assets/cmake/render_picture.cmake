# Renders one SVG to the PNG that dxgtool packs. Run with cmake -P and these variables:
#   RSVG, CONVERT   paths of rsvg-convert and ImageMagick's convert
#   SVG, PNG        input and output files
#   TRANSPARENT     1 for a colour-keyed picture, 0 for an opaque one
#   KEY             the transparent colour (#RRGGBB) of a keyed picture
#   MATTE           the colour that half-covered edge pixels are blended onto
#   BACKGROUND      ground colour of an opaque picture (covers nothing in a full-bleed scene)
#
# A keyed picture has one bit of transparency, so anti-aliased edges must be decided: pixels
# less than half covered become the key colour, all others are blended over a dark neutral
# matte and made opaque. Blending onto the key itself would leave a pink fringe in the game.
foreach(var RSVG CONVERT SVG PNG TRANSPARENT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "render_picture.cmake: ${var} is not set")
  endif()
endforeach()
if(NOT DEFINED BACKGROUND)
  set(BACKGROUND "#000000")
endif()

get_filename_component(dir "${PNG}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")

if(TRANSPARENT)
  set(rgba "${PNG}.rgba.png")
  execute_process(COMMAND "${RSVG}" "${SVG}" -o "${rgba}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "rsvg-convert failed on ${SVG}")
  endif()
  execute_process(
    COMMAND "${CONVERT}" "${rgba}"
            ( -clone 0 -background "${MATTE}" -alpha remove -alpha off )
            ( -clone 0 -alpha extract -threshold 50% )
            -delete 0 -compose CopyOpacity -composite
            -compose Over -background "${KEY}" -alpha remove -alpha off
            -define png:exclude-chunks=date,time "PNG24:${PNG}"
    RESULT_VARIABLE rc)
  file(REMOVE "${rgba}")
else()
  execute_process(
    COMMAND "${RSVG}" --background-color "${BACKGROUND}" "${SVG}" -o "${PNG}" RESULT_VARIABLE rc)
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "rendering ${SVG} to ${PNG} failed")
endif()
