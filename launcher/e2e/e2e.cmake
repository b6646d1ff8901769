# End-to-end tests of the real Modset under a private Xvfb, with a probe program of ours.
add_executable(modset_probe e2e/probe.cpp)
target_link_libraries(modset_probe PRIVATE PkgConfig::MODSET_X11)

foreach(case
    size_and_program list_number_after_program size_alone_stays no_switch_starts_detached
    error_box_then_dialog dialog_set_resolution dialog_tab_order
    help_and_web_link web_link_does_not_block dialog_enter_and_space help_installed_layout
    help_version_no_display no_randr sigterm_during_failure_box
    restore_exit0 restore_exit1 restore_crash restore_missing_program restore_sigterm
    restore_sigint_ends_by_it ignored_sigchld_keeps_status misspelt_program_without_size
    wayland_never_reports_a_switch)
  add_test(NAME modset_e2e_${case}
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/modset_e2e.sh ${case})
  set_tests_properties(modset_e2e_${case} PROPERTIES
    LABELS e2e
    TIMEOUT 60
    ENVIRONMENT "MODSET_BIN=$<TARGET_FILE:Modset>;PROBE_BIN=$<TARGET_FILE:modset_probe>")
endforeach()

# Whole screen layouts: Xvfb with a screen larger than its output, and Xorg's dummy driver with two
# outputs (the X server runs as root, as on CI).
foreach(case xvfb_enlarged_root dummy_two_outputs dummy_guardian dummy_primary_right)
  add_test(NAME modset_layout_e2e_${case}
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/modset_layout_e2e.sh ${case})
  set_tests_properties(modset_layout_e2e_${case} PROPERTIES
    LABELS e2e
    TIMEOUT 120
    ENVIRONMENT "MODSET_BIN=$<TARGET_FILE:Modset>;PROBE_BIN=$<TARGET_FILE:modset_probe>")
endforeach()

# GNOME on Wayland: mutter nested in Xvfb on a private session bus (each case starts its own).
foreach(case switch_and_restore guardian_after_kill pair_switch_and_restore pair_change_survives
             pair_guardian_after_kill pair_switched_turned_off)
  add_test(NAME modset_mutter_e2e_${case}
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/modset_mutter_e2e.sh ${case})
  set_tests_properties(modset_mutter_e2e_${case} PROPERTIES
    LABELS e2e
    TIMEOUT 180
    ENVIRONMENT "MODSET_BIN=$<TARGET_FILE:Modset>;PROBE_BIN=$<TARGET_FILE:modset_probe>")
endforeach()
