# Checks the built images/ folder against what the game loads at start-up. Run with cmake -P:
#   DXGTOOL     path of dxgtool
#   IDENTIFY    path of ImageMagick's identify
#   IMAGES_DIR  the images folder beside the game
# Fails with a message naming the first thing that is wrong.
function(list_pictures file out)
  execute_process(COMMAND "${DXGTOOL}" list "${file}" OUTPUT_VARIABLE text RESULT_VARIABLE rc
                  ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dxgtool list ${file} failed: ${err}")
  endif()
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# postavy.dxg: exactly these pictures, every one colour-keyed except the window soldier.
set(expected nic vojak arab arabka arabka1 arabka2 boom time time2 time3 zibat air bomba vojak2)
list_pictures("${IMAGES_DIR}/postavy.dxg" lines)
set(names "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([^ ]+) ([0-9]+)x([0-9]+) transparent=([01]) colour=(#[0-9A-F]+)$")
    message(FATAL_ERROR "postavy.dxg: unexpected listing line '${line}'")
  endif()
  set(name ${CMAKE_MATCH_1})
  list(APPEND names ${name})
  if(name STREQUAL "vojak2")
    set(want_key 0)
  else()
    set(want_key 1)
  endif()
  if(NOT CMAKE_MATCH_4 EQUAL want_key)
    message(FATAL_ERROR "postavy.dxg: '${name}' has transparent=${CMAKE_MATCH_4}")
  endif()
endforeach()
set(sorted_names ${names})
set(sorted_expected ${expected})
list(SORT sorted_names)
list(SORT sorted_expected)
if(NOT sorted_names STREQUAL sorted_expected)
  message(FATAL_ERROR "postavy.dxg holds '${names}', expected '${expected}'")
endif()

# back.dxg: the one opaque 800 x 550 background.
list_pictures("${IMAGES_DIR}/back.dxg" lines)
if(NOT lines MATCHES "^back 800x550 transparent=0 ")
  message(FATAL_ERROR "back.dxg holds '${lines}', expected one opaque 'back' of 800x550")
endif()

# The JPEG screens decode and have the sizes the screens are laid out for.
foreach(pair "korvalis.jpg=302x437" "menu.jpg=800x600" "cinema.jpg=800x600")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 file)
  list(GET pair 1 size)
  execute_process(COMMAND "${IDENTIFY}" -format "%m %wx%h" "${IMAGES_DIR}/${file}"
                  OUTPUT_VARIABLE info RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT info STREQUAL "JPEG ${size}")
    message(FATAL_ERROR "${file}: expected a ${size} JPEG, identify says '${info}' ${err}")
  endif()
endforeach()
