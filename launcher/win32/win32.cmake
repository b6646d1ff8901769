# Modset for Windows: the Win32 front end over the same core (launcher/win32, docs/windows.md).

# Build step: the program icon for the resources, written by a program of ours (run through the
# cross-compiling emulator).
add_executable(write_modset_icon win32/write_icon.cpp win32/icon_file.cpp program_icon.cpp)
target_include_directories(write_modset_icon PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
set_target_properties(write_modset_icon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set(modset_ico ${CMAKE_CURRENT_BINARY_DIR}/resources/modset.ico)
add_custom_command(
  OUTPUT ${modset_ico}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/resources
  COMMAND write_modset_icon ${modset_ico}
  DEPENDS write_modset_icon
  COMMENT "Writing Modset's icon"
  VERBATIM)
set_source_files_properties(win32/resources/modset.rc PROPERTIES OBJECT_DEPENDS
                            "${modset_ico};${CMAKE_CURRENT_SOURCE_DIR}/win32/resources/modset.manifest")

# UTF-8 inside, UTF-16 at the Windows calls: the game's conversion functions.
add_library(modset_win32 STATIC win32/win_display.cpp win32/win_process.cpp win32/program_resolve.cpp
                                win32/win_shell.cpp
                                win32/main_window.cpp win32/program_option_output.cpp
                                ${PROJECT_SOURCE_DIR}/game/win32/utf.cpp)
target_include_directories(modset_win32 PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/win32
                                               ${PROJECT_SOURCE_DIR}/game/win32)
target_link_libraries(modset_win32 PUBLIC modset_core modset_command_line user32 gdi32 shell32
                                          ole32 uuid)

add_executable(Modset WIN32 win32/main.cpp win32/resources/modset.rc)
target_include_directories(Modset PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/resources
                                          ${CMAKE_CURRENT_SOURCE_DIR}/win32/resources)
target_link_libraries(Modset PRIVATE modset_win32 cinegard_version)
set_target_properties(Modset PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CINEGARD_BIN_DIR})
add_custom_command(TARGET Modset POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_SOURCE_DIR}/Modset.txt
          ${CINEGARD_BIN_DIR}/Modset.txt)

# The probes of the end-to-end tests: one started through Modset, one that reads the dialog's
# focus, one that reads the manifest out of the program.
add_executable(modset_probe win32/e2e/probe.cpp)
add_executable(modset_focus_probe win32/e2e/focus_probe.cpp)
target_include_directories(modset_focus_probe PRIVATE ${PROJECT_SOURCE_DIR}/tools/probes)
add_executable(modset_read_manifest win32/e2e/read_manifest.cpp)
set_target_properties(modset_probe modset_focus_probe modset_read_manifest
                      PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

# End to end under Wine in a virtual desktop on a private Xvfb.
add_test(NAME win_modset_e2e COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/win32/e2e/modset_e2e.sh
                                     ${CINEGARD_BIN_DIR} $<TARGET_FILE:modset_probe>
                                     $<TARGET_FILE:modset_focus_probe>
                                     $<TARGET_FILE:modset_read_manifest>)
set_tests_properties(win_modset_e2e PROPERTIES LABELS e2e TIMEOUT 300)
