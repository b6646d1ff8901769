#!/usr/bin/env bash
# End-to-end cases of Modset on GNOME on Wayland: GNOME's compositor mutter nested in a private
# Xvfb, on a private session bus, with one monitor of three modes (1280x1024, 1024x768, 800x600),
# or for the pair_ cases two such monitors side by side (LVDS1, the primary, on the left).
# Modset finds mutter's display configuration on the bus; its X display is mutter's own Xwayland,
# as in a GNOME session (on any other X server it would switch that server with RandR). Sizes and
# places are read from mutter itself (GetCurrentState).
#   switch_and_restore     list numbers, a switch for the program, the configuration back
#   guardian_after_kill    Modset killed with SIGKILL: the guardian restores once the program ends
#   pair_switch_and_restore  the neighbour follows the switched primary and comes back with it
#   pair_change_survives   the test changes the layout during the run (the neighbour becomes the
#                          primary at another size): only the switch is undone
#   pair_guardian_after_kill  the same change, Modset killed with SIGKILL, the guardian restores
#   pair_switched_turned_off  the test turns the switched monitor off during the run: nothing is
#                          undone, and nothing is forced on the other monitor
#   modset_mutter_e2e.sh <case>     with MODSET_BIN and PROBE_BIN set
set -euo pipefail
: "${MODSET_BIN:?}" "${PROBE_BIN:?}"
case_name=$1
fail() { echo "FAIL: $*" >&2; [ -f "${E2E_TMP:-}/modset.log" ] && cat "$E2E_TMP/modset.log" >&2; exit 1; }
command -v mutter >/dev/null || fail "mutter is not installed (scripts/install-deps)"
command -v dbus-run-session >/dev/null || fail "dbus-run-session is not installed"
# A private session bus for the compositor and Modset.
if [ -z "${MODSET_MUTTER_PRIVATE_BUS:-}" ]; then
  MODSET_MUTTER_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

E2E_TMP=$(mktemp -d /tmp/modset-mutter.XXXXXX)
chmod 700 "$E2E_TMP"
XVFB_PID=""
MUTTER_PID=""
MODSET_PID=""
PROBE_PID=""
cleanup() {
  for pid in "$MODSET_PID" "$PROBE_PID" "$MUTTER_PID" "$XVFB_PID"; do
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  done
  for pid in "$MUTTER_PID" "$XVFB_PID"; do
    if [ -n "$pid" ]; then wait "$pid" 2>/dev/null || true; fi
  done
  rm -rf "$E2E_TMP"
}
trap cleanup EXIT
expect_eq() { [ "$2" = "$3" ] || fail "$1: expected '$3', got '$2'"; }

# poll, mutter_mode, start_nested_mutter, mutter_xwayland.
source "$(dirname "$0")/nested_mutter_lib.sh"
current_mode() { mutter_mode; }
mode_is() { [ "$(current_mode)" = "$1" ]; }

# Every logical monitor as "CONNECTOR WxH+X+Y" (and " primary"), sorted, joined by ";".
layout() {
  gdbus call --session --dest org.gnome.Mutter.DisplayConfig \
    --object-path /org/gnome/Mutter/DisplayConfig \
    --method org.gnome.Mutter.DisplayConfig.GetCurrentState 2>/dev/null |
    grep -oE "\('[A-Za-z0-9-]+', 'Meta|'[0-9]+x[0-9]+@[0-9.]+', [^{]*\{'is-current': <true>|\(-?[0-9]+, -?[0-9]+, [0-9.]+, (uint32 )?[0-9]+, (true|false), \[\('[A-Za-z0-9-]+'" |
    awk -F"'" '
      $1 == "(" { monitor = $2; next }
      $1 == "" { split($2, id, "@"); mode[monitor] = id[1]; next }
      { split($1, f, ", "); print $2 " " mode[$2] "+" substr(f[1], 2) "+" f[2] (f[5] == "true" ? " primary" : "") }' |
    sort | paste -sd ';' || true
}
layout_is() { [ "$(layout)" = "$1" ]; }

# Applies a configuration as Settings would (temporary, on the current serial):
# apply_config "[(0, 0, 1.0, 0, true, [('LVDS1', '800x600@60.000', @a{sv} {})]), ...]"
apply_config() {
  local serial
  serial=$(gdbus call --session --dest org.gnome.Mutter.DisplayConfig \
    --object-path /org/gnome/Mutter/DisplayConfig \
    --method org.gnome.Mutter.DisplayConfig.GetCurrentState | grep -oE '^\(uint32 [0-9]+' | grep -oE '[0-9]+$')
  gdbus call --session --dest org.gnome.Mutter.DisplayConfig \
    --object-path /org/gnome/Mutter/DisplayConfig \
    --method org.gnome.Mutter.DisplayConfig.ApplyMonitorsConfig "$serial" 1 "$1" "@a{sv} {}" >/dev/null ||
    fail "mutter refused the test's configuration $1"
}
ready_file() { [ -e "$E2E_TMP/ready" ]; }
gone() { ! kill -0 "$1" 2>/dev/null; }

export XDG_RUNTIME_DIR="$E2E_TMP"
unset WAYLAND_DISPLAY
exec 9>"$E2E_TMP/displayfd"
# The pair_ cases: two monitors side by side, on a screen wide enough for both.
monitors=1
screen=1600x1200x24
case "$case_name" in pair_*) monitors=2; screen=2600x1200x24 ;; esac
Xvfb -screen 0 "$screen" -nolisten tcp -displayfd 9 >"$E2E_TMP/xvfb.log" 2>&1 &
XVFB_PID=$!
exec 9>&-
displayfd_written() { [ -s "$E2E_TMP/displayfd" ]; }
poll "Xvfb" displayfd_written
export DISPLAY=":$(head -n1 "$E2E_TMP/displayfd" | tr -d '[:space:]')"
side_by_side="LVDS1 1280x1024+0+0 primary;LVDS2 1280x1024+1280+0"
mutter_ready() {
  if [ "$monitors" = 2 ]; then layout_is "$side_by_side"; else mode_is 1280x1024; fi
}
MUTTER_DEBUG_NUM_DUMMY_MONITORS=$monitors start_nested_mutter "$E2E_TMP/mutter.log" mutter_ready
export WAYLAND_DISPLAY="$MUTTER_WAYLAND"
read -r DISPLAY XAUTHORITY <<<"$(mutter_xwayland)"
export DISPLAY XAUTHORITY

# Starts Modset with a waiting probe; returns once the probe runs.
start_waiting_run() {
  rm -f "$E2E_TMP/ready"
  PROBE_MODE=wait PROBE_READY="$E2E_TMP/ready" PROBE_OUT="$E2E_TMP/probe.out" \
    "$MODSET_BIN" "$@" "$PROBE_BIN" >"$E2E_TMP/modset.log" 2>&1 &
  MODSET_PID=$!
  poll "the probe" ready_file
  PROBE_PID=$(pgrep -P "$MODSET_PID" -f "^$PROBE_BIN") || fail "no probe process"
}

case "$case_name" in
  switch_and_restore)
    # The dialog's list, in mutter's order, is 800 x 600, 1024 x 768, 1280 x 1024: list numbers
    # read the same table.
    for entry in "1 800x600" "2 1024x768" "3 1280x1024"; do
      set -- $entry
      start_waiting_run "MODSET=$1"
      expect_eq "size while the program runs (line $1)" "$(current_mode)" "$2"
      kill -TERM "$PROBE_PID"
      status=0; wait "$MODSET_PID" || status=$?
      MODSET_PID=""
      expect_eq "Modset status" "$status" 143
      poll "the configuration back after line $1" mode_is 1280x1024
    done
    # A size, as the issue's example.
    start_waiting_run MODSET=800x600
    expect_eq "size while the program runs" "$(current_mode)" 800x600
    kill -TERM "$PROBE_PID"
    wait "$MODSET_PID" || true
    MODSET_PID=""
    expect_eq "size after" "$(current_mode)" 1280x1024
    # The dialog opens (on the Xwayland) without a complaint.
    "$MODSET_BIN" >"$E2E_TMP/modset.log" 2>&1 &
    MODSET_PID=$!
    dialog_shown() { xdotool search --name "^Modset - Set Resolution\$" >/dev/null 2>&1; }
    poll "the dialog" dialog_shown
    expect_eq "Modset's messages" "$(cat "$E2E_TMP/modset.log")" ""
    ;;
  guardian_after_kill)
    start_waiting_run MODSET=800x600
    expect_eq "size while the program runs" "$(current_mode)" 800x600
    guardian_pid=$(pgrep -P "$MODSET_PID" -x modset-guardian) || fail "no modset-guardian running"
    kill -KILL "$MODSET_PID"
    wait "$MODSET_PID" 2>/dev/null || true
    MODSET_PID=""
    # Nothing comes back while the program still runs...
    sleep 1
    expect_eq "while the program runs" "$(current_mode)" 800x600
    # ...and the configuration is back once it has ended.
    kill -TERM "$PROBE_PID"
    poll "the probe's end" gone "$PROBE_PID"
    PROBE_PID=""
    poll "the configuration back" mode_is 1280x1024
    poll "the guardian's end" gone "$guardian_pid"
    ;;
  pair_switch_and_restore)
    start_waiting_run MODSET=800x600
    expect_eq "layout while the program runs" "$(layout)" \
      "LVDS1 800x600+0+0 primary;LVDS2 1280x1024+800+0"
    kill -TERM "$PROBE_PID"
    wait "$MODSET_PID" || true
    MODSET_PID=""
    expect_eq "layout after" "$(layout)" "$side_by_side"
    expect_eq "Modset's messages" "$(cat "$E2E_TMP/modset.log")" ""
    ;;
  pair_change_survives | pair_guardian_after_kill)
    start_waiting_run MODSET=800x600
    expect_eq "layout while the program runs" "$(layout)" \
      "LVDS1 800x600+0+0 primary;LVDS2 1280x1024+800+0"
    # The user makes the neighbour the primary and gives it another size.
    apply_config "[(0, 0, 1.0, 0, false, [('LVDS1', '800x600@60.000', @a{sv} {})]), (800, 0, 1.0, 0, true, [('LVDS2', '1024x768@60.000', @a{sv} {})])]"
    changed="LVDS1 800x600+0+0;LVDS2 1024x768+800+0 primary"
    expect_eq "layout after the change" "$(layout)" "$changed"
    if [ "$case_name" = pair_guardian_after_kill ]; then
      guardian_pid=$(pgrep -P "$MODSET_PID" -x modset-guardian) || fail "no modset-guardian running"
      kill -KILL "$MODSET_PID"
      wait "$MODSET_PID" 2>/dev/null || true
      MODSET_PID=""
      sleep 1
      expect_eq "while the program runs" "$(layout)" "$changed"
      kill -TERM "$PROBE_PID"
      poll "the probe's end" gone "$PROBE_PID"
      PROBE_PID=""
      poll "the guardian's end" gone "$guardian_pid"
    else
      kill -TERM "$PROBE_PID"
      wait "$MODSET_PID" || true
      MODSET_PID=""
      expect_eq "Modset's messages" "$(cat "$E2E_TMP/modset.log")" ""
    fi
    # The switched monitor has its size back, the neighbour moved along; the user's change stays.
    expect_eq "layout after" "$(layout)" "LVDS1 1280x1024+0+0;LVDS2 1024x768+1280+0 primary"
    ;;
  pair_switched_turned_off)
    start_waiting_run MODSET=800x600
    expect_eq "layout while the program runs" "$(layout)" \
      "LVDS1 800x600+0+0 primary;LVDS2 1280x1024+800+0"
    apply_config "[(0, 0, 1.0, 0, true, [('LVDS2', '1024x768@60.000', @a{sv} {})])]"
    kill -TERM "$PROBE_PID"
    wait "$MODSET_PID" || true
    MODSET_PID=""
    expect_eq "layout after" "$(layout)" "LVDS2 1024x768+0+0 primary"
    expect_eq "Modset's messages" "$(cat "$E2E_TMP/modset.log")" ""
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
echo "PASS: $case_name"
