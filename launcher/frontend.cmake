# The Linux program: XRandR display driver, posix_spawn starter, xdg-open, FLTK dialog.
pkg_check_modules(MODSET_X11 REQUIRED IMPORTED_TARGET x11 xrandr)
# sd-bus, for mutter's display configuration on the session bus (GNOME on Wayland).
pkg_check_modules(MODSET_SDBUS REQUIRED IMPORTED_TARGET libsystemd)
find_library(FLTK_LIBRARY fltk REQUIRED)
find_path(FLTK_INCLUDE FL/Fl.H REQUIRED)

add_library(modset_linux STATIC
  x11/xlib_randr_server.cpp
  posix/layout_guardian.cpp
  guardian/run_guardian.cpp
  posix/program_lookup.cpp
  posix/posix_starter.cpp
  posix/xdg_shell.cpp
  posix/self_path.cpp
  wayland/sdbus_mutter.cpp
)
target_link_libraries(modset_linux PUBLIC modset_randr modset_mutter PkgConfig::MODSET_X11
                                          PkgConfig::MODSET_SDBUS)

# The guardian that restores the layout when Modset dies: a program of its own name, beside Modset.
add_executable(modset-guardian guardian/main.cpp)
target_link_libraries(modset-guardian PRIVATE modset_linux)
set_target_properties(modset-guardian PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CINEGARD_BIN_DIR})

add_executable(modset_posix_tests tests/posix_starter_test.cpp tests/program_lookup_test.cpp
                                  tests/layout_guardian_test.cpp
                                  tests/xdg_shell_test.cpp)
target_link_libraries(modset_posix_tests PRIVATE modset_linux GTest::gtest_main util)
gtest_discover_tests(modset_posix_tests PROPERTIES LABELS unit)

add_executable(Modset
  fltk/main.cpp
  fltk/main_window.cpp
  fltk/message_box.cpp
  fltk/fonts.cpp
  fltk/icon.cpp
)
target_include_directories(Modset PRIVATE ${FLTK_INCLUDE} ${CMAKE_CURRENT_SOURCE_DIR}/fltk)
target_link_libraries(Modset PRIVATE modset_linux ${FLTK_LIBRARY})
add_dependencies(Modset modset-guardian)
set_target_properties(Modset PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CINEGARD_BIN_DIR})

# The help text sits beside the program.
add_custom_command(TARGET Modset POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_SOURCE_DIR}/Modset.txt
          ${CINEGARD_BIN_DIR}/Modset.txt)

include(${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e.cmake OPTIONAL)

# Installed as <prefix>/bin/Modset; Help finds the text in <prefix>/share/modset. The guardian
# is a helper, not a command: <prefix>/libexec/modset/modset-guardian (Modset looks beside itself
# first, as in the build tree, then there).
install(TARGETS Modset RUNTIME DESTINATION bin COMPONENT modset)
install(TARGETS modset-guardian RUNTIME DESTINATION libexec/modset COMPONENT modset)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/Modset.txt DESTINATION share/modset COMPONENT modset)
