#!/usr/bin/env bash
# End-to-end cases of how Modset picks its display driver: by the X display it opened, not by the
# environment. GNOME's compositor runs nested in a private Xvfb, on a private session bus.
#   plain_x_under_wayland_display  Modset on the Xvfb with WAYLAND_DISPLAY naming mutter: the
#                                  Xvfb's screen is switched with RandR, mutter's monitor untouched
#   xwayland_without_interface     Modset on mutter's Xwayland with no compositor interface on its
#                                  bus: the switch is refused (the box and one line), the program
#                                  runs at the unchanged size
#   modset_backend_e2e.sh <case>     with MODSET_BIN and PROBE_BIN set
: "${MODSET_BIN:?}" "${PROBE_BIN:?}"
case_name=$1
command -v mutter >/dev/null || { echo "FAIL: mutter is not installed (scripts/install-deps)" >&2; exit 1; }
if [ -z "${MODSET_BACKEND_PRIVATE_BUS:-}" ]; then
  MODSET_BACKEND_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/xvfb_env.sh"
source "$(dirname "$0")/nested_mutter_lib.sh"
MUTTER_PID=""
MODSET_PID=""
cleanup() {
  for pid in "$MODSET_PID" "$MUTTER_PID"; do
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  done
  e2e_cleanup
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$E2E_TMP/modset.log" ] && cat "$E2E_TMP/modset.log" >&2; exit 1; }
expect_eq() { [ "$2" = "$3" ] || fail "$1: expected '$3', got '$2'"; }
probe_record() { cat "$E2E_TMP/probe.out" 2>/dev/null; }

chmod 700 "$E2E_TMP"
export XDG_RUNTIME_DIR="$E2E_TMP"
start_xvfb
start_nested_mutter "$E2E_TMP/mutter.log"

case "$case_name" in
  plain_x_under_wayland_display)
    WAYLAND_DISPLAY="$MUTTER_WAYLAND" PROBE_MODE=wait PROBE_READY="$E2E_TMP/ready" \
      PROBE_OUT="$E2E_TMP/probe.out" "$MODSET_BIN" MODSET=800x600 "$PROBE_BIN" \
      >"$E2E_TMP/modset.log" 2>&1 &
    MODSET_PID=$!
    ready() { [ -e "$E2E_TMP/ready" ]; }
    poll "the probe" ready
    expect_eq "Xvfb during the run" "$(probe_record)" "size 800x600"
    expect_eq "mutter during the run" "$(mutter_mode)" 1280x1024
    pkill -TERM -P "$MODSET_PID" -f "^$PROBE_BIN" || fail "no probe process"
    status=0; wait "$MODSET_PID" || status=$?
    MODSET_PID=""
    expect_eq status "$status" 143
    expect_eq "Xvfb after" "$(root_size)" 1024x768
    expect_eq "mutter after" "$(mutter_mode)" 1280x1024
    expect_eq "Modset's messages" "$(cat "$E2E_TMP/modset.log")" ""
    ;;
  xwayland_without_interface)
    read -r xwayland_display xwayland_auth <<<"$(mutter_xwayland)"
    export DISPLAY="$xwayland_display" XAUTHORITY="$xwayland_auth"
    unset WAYLAND_DISPLAY
    # No compositor on this bus: Modset has no interface to switch this desktop.
    PROBE_MODE=exit1 PROBE_OUT="$E2E_TMP/probe.out" DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/no-bus" \
      "$MODSET_BIN" MODSET=800x600 "$PROBE_BIN" >"$E2E_TMP/modset.log" 2>&1 &
    MODSET_PID=$!
    box=$(wait_window Modset)
    expect_eq "box title" "$(xdotool getwindowname "$box")" Modset
    # Enter on the box's OK. Mutter manages the Xwayland's windows: the box is found by its name
    # before mutter may have mapped or focused it, and an activation asked too early is dropped.
    # So activate and press Enter again each second until Modset ends (bounded, never waiting on
    # an activation that may not come).
    tries=0
    while kill -0 "$MODSET_PID" 2>/dev/null; do
      [ $tries -lt 60 ] || fail "Modset did not end after Enter on its box"
      timeout 5 xdotool windowactivate "$box" 2>/dev/null || true
      timeout 5 xdotool key --clearmodifiers Return 2>/dev/null || true
      sleep 1; tries=$((tries + 1))
    done
    status=0; wait "$MODSET_PID" || status=$?
    MODSET_PID=""
    expect_eq status "$status" 1
    expect_eq probe "$(probe_record)" "size 1280x1024"
    expect_eq message "$(cat "$E2E_TMP/modset.log")" \
      "Modset: this desktop does not let programs change its size"
    expect_eq "mutter after" "$(mutter_mode)" 1280x1024
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
echo "PASS: $case_name"
