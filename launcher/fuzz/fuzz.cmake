# libFuzzer targets (clang only): the integer conversion, setMode's parsing, and FormCreate over
# parameter lists split from random command lines.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(WARNING "Modset fuzz targets need clang; skipped")
  return()
endif()

set(MODSET_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
add_library(modset_core_fuzz STATIC
  runtime.cpp Unit1.cpp Unit1Modes.cpp Unit1Launch.cpp application.cpp)
target_include_directories(modset_core_fuzz PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}
                                                   ${CMAKE_CURRENT_SOURCE_DIR}/tests)
target_compile_options(modset_core_fuzz PUBLIC ${MODSET_FUZZ_FLAGS})
target_link_libraries(modset_core_fuzz PUBLIC cinegard_version)

foreach(target fuzz_strtoint fuzz_setmode fuzz_formcreate)
  add_executable(modset_${target} fuzz/${target}.cpp)
  target_link_libraries(modset_${target} PRIVATE modset_core_fuzz)
  target_link_options(modset_${target} PRIVATE -fsanitize=fuzzer,address,undefined)
endforeach()
