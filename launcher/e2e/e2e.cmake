# End-to-end tests of the real Modset under a private Xvfb, with a probe program of ours.
add_executable(modset_probe e2e/probe.cpp)
target_link_libraries(modset_probe PRIVATE PkgConfig::MODSET_X11)

# One test per case of an e2e script: <script>_<case>, run as `bash e2e/<script>.sh <case>`.
function(modset_e2e_cases script timeout)
  foreach(case ${ARGN})
    add_test(NAME ${script}_${case}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/${script}.sh ${case})
    set_tests_properties(${script}_${case} PROPERTIES
      LABELS e2e
      TIMEOUT ${timeout}
      ENVIRONMENT "MODSET_BIN=$<TARGET_FILE:Modset>;PROBE_BIN=$<TARGET_FILE:modset_probe>")
  endforeach()
endfunction()

modset_e2e_cases(modset_e2e 60
    size_and_program list_number_after_program size_alone_stays no_switch_starts_detached
    error_box_then_dialog dialog_set_resolution dialog_tab_order
    help_and_web_link web_link_does_not_block dialog_enter_and_space help_installed_layout
    help_version_no_display no_randr sigterm_during_failure_box
    restore_exit0 restore_exit1 restore_crash restore_missing_program restore_sigterm
    restore_sigint_ends_by_it ignored_sigchld_keeps_status misspelt_program_without_size)

# Whole screen layouts: Xvfb with a screen larger than its output, and Xorg's dummy driver with two
# outputs (the X server runs as root, as on CI).
modset_e2e_cases(modset_layout_e2e 120
    xvfb_enlarged_root dummy_two_outputs dummy_guardian dummy_copied_alone dummy_primary_right
    dummy_other_off dummy_other_on dummy_other_moved dummy_switched_off dummy_guardian_other_off)

# The display driver is chosen by the X display opened: Xvfb under a WAYLAND_DISPLAY, mutter's
# Xwayland without the compositor's interface (each case starts its own Xvfb, mutter and bus).
modset_e2e_cases(modset_backend_e2e 300 plain_x_under_wayland_display xwayland_without_interface)

# GNOME on Wayland: mutter nested in Xvfb on a private session bus (each case starts its own; a
# case takes 20 s alone and over a minute on a loaded machine, with Xwayland started as well).
modset_e2e_cases(modset_mutter_e2e 300
    switch_and_restore guardian_after_kill pair_switch_and_restore pair_change_survives
    pair_guardian_after_kill pair_switched_turned_off)
