#!/usr/bin/env bash
# End-to-end cases of Modset's size switch over whole screen layouts, compared whole (the screen's
# size and every output's mode, position and rotation) before, during and after a run:
#   xvfb_enlarged_root     Xvfb with a screen larger than its one output
#   dummy_two_outputs      Xorg with the dummy driver, two outputs side by side
#   dummy_guardian         the same, Modset killed with SIGKILL while the program runs
#   dummy_copied_alone     the same with Modset copied alone into an empty folder
#   dummy_primary_right    the same with the primary on the right: boxes centred on it, the
#                          dialog at its designed place from its corner
#   dummy_other_off        during the run the user turns the other output off ...
#   dummy_other_on         ... or on ...
#   dummy_other_moved      ... or makes it primary and moves it: that stays, the switched
#                          output gets its old mode back
#   dummy_switched_off     the switched output turned off (unplugged): nothing is forced on the other
#   dummy_guardian_other_off  the guardian after SIGKILL, the other output turned off meanwhile
#   modset_layout_e2e.sh <case>     with MODSET_BIN and PROBE_BIN set
set -euo pipefail
# The private X server is the whole desktop, even when the tests run inside a Wayland session.
unset WAYLAND_DISPLAY
: "${MODSET_BIN:?}" "${PROBE_BIN:?}"
case_name=$1
E2E_TMP=$(mktemp -d /tmp/modset-layout.XXXXXX)
SERVER_PID=""
MODSET_PID=""
PROBE_PID=""
cleanup() {
  for pid in "$MODSET_PID" "$PROBE_PID" "$SERVER_PID"; do
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  done
  if [ -n "$SERVER_PID" ]; then wait "$SERVER_PID" 2>/dev/null || true; fi
  rm -rf "$E2E_TMP"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$E2E_TMP/modset.log" ] && cat "$E2E_TMP/modset.log" >&2; exit 1; }
expect_eq() { [ "$2" = "$3" ] || fail "$1: expected '$3', got '$2'"; }
nl=$'\n'
source "$(dirname "$0")/../../scripts/dummy-xorg-lib.sh"

# Starts a server given as a command with -displayfd 9 appended; sets DISPLAY.
start_server() {
  exec 9>"$E2E_TMP/displayfd"
  "$@" -displayfd 9 >"$E2E_TMP/server.out" 2>&1 &
  SERVER_PID=$!
  exec 9>&-
  local n=0
  until [ -s "$E2E_TMP/displayfd" ]; do
    sleep 0.1; n=$((n + 1))
    [ $n -lt 150 ] || fail "the X server did not start: $(tail -5 "$E2E_TMP/server.out")"
  done
  export DISPLAY=":$(head -n1 "$E2E_TMP/displayfd" | tr -d '[:space:]')"
}

start_dummy_xorg() {
  local status=0
  dummy_xorg_start "$E2E_TMP" || status=$?
  SERVER_PID=${DUMMY_XORG_PID:-}
  [ $status = 0 ] || fail "the dummy X server did not start: $(tail -5 "$E2E_TMP/server.out")"
}

# The whole layout, one line per output that is on: "screen WxH", then "NAME WxH+X+Y [rotation]".
# (The dummy driver calls its outputs disconnected but drives them: read the geometry.)
layout() {
  xrandr --current | awk '
    /^Screen / { for (i = 1; i <= NF; i++) if ($i == "current") print "screen " $(i+1) "x" $(i+3) }
    / (connected|disconnected) / {
      for (i = 3; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+\+[0-9]+\+[0-9]+$/) {
        rot = ($(i+1) ~ /^(left|right|inverted)$/) ? " " $(i+1) : ""
        print $1 " " $i rot
      }
    }' | tr -d ','
}

# Starts Modset with a waiting probe; returns once the probe runs.
start_waiting_run() {
  PROBE_MODE=wait PROBE_READY="$E2E_TMP/ready" PROBE_OUT="$E2E_TMP/probe.out" \
    "$MODSET_BIN" "$@" "$PROBE_BIN" >"$E2E_TMP/modset.log" 2>&1 &
  MODSET_PID=$!
  local n=0
  until [ -e "$E2E_TMP/ready" ]; do sleep 0.05; n=$((n + 1)); [ $n -lt 300 ] || fail "probe not ready"; done
  PROBE_PID=$(pgrep -P "$MODSET_PID" -f "^$PROBE_BIN") || fail "no probe process"
}

wait_window() {
  local n=0 id=""
  while :; do
    id=$(xdotool search --name "^${1}\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1; n=$((n + 1)); [ $n -lt 150 ] || fail "no window named '$1'"
  done
}

wait_gone() {
  local n=0
  while kill -0 "$1" 2>/dev/null; do sleep 0.1; n=$((n + 1)); [ $n -lt 100 ] || fail "process $1 did not end"; done
}

primary_output() { xrandr --current | awk '/ primary / { print $1 }'; }

# Runs Modset switching DUMMY0 to 800x600; while the program runs, the user changes the layout with
# the xrandr arguments given; after the program the layout must be the expected one.
# change_during_run "<xrandr arguments>" "<layout after>"
change_during_run() {
  start_waiting_run MODSET=800x600
  expect_eq "switched" "$(layout | grep '^DUMMY0 ')" "DUMMY0 800x600+0+0"
  # shellcheck disable=SC2086
  xrandr $1
  kill -TERM "$PROBE_PID"
  status=0; wait "$MODSET_PID" || status=$?
  MODSET_PID=""
  expect_eq "Modset status" "$status" 143
  expect_eq "Modset's messages" "$(cat "$E2E_TMP/modset.log")" ""
  expect_eq after "$(layout)" "$2"
}

# Waits until the layout is the expected one (the guardian restores a moment after the program).
wait_layout() {
  local n=0
  until [ "$(layout)" = "$1" ]; do
    sleep 0.1; n=$((n + 1)); [ $n -lt 100 ] || fail "layout: expected '$1', got '$(layout)'"
  done
}

case "$case_name" in
  xvfb_enlarged_root)
    start_server Xvfb -screen 0 1280x1024x24 -nolisten tcp -noreset
    for size in "800 600" "1024 768"; do
      set -- $size
      # shellcheck disable=SC2046
      xrandr --newmode "${1}x${2}" $(cvt "$1" "$2" 60 | sed -n 's/Modeline "[^"]*"//p')
      xrandr --addmode screen "${1}x${2}"
    done
    xrandr --output screen --mode 1024x768 --fb 1100x800
    before=$(layout)
    expect_eq before "$before" "screen 1100x800${nl}screen 1024x768+0+0"
    start_waiting_run MODSET=800x600
    expect_eq during "$(layout)" "screen 800x600${nl}screen 800x600+0+0"
    kill -TERM "$PROBE_PID"
    status=0; wait "$MODSET_PID" || status=$?
    MODSET_PID=""
    expect_eq "Modset status" "$status" 143
    expect_eq after "$(layout)" "$before"
    ;;
  dummy_two_outputs)
    start_dummy_xorg
    before=$(layout)
    expect_eq before "$before" "screen 2304x1024${nl}DUMMY0 1280x1024+0+0${nl}DUMMY1 1024x768+1280+0"
    # Modset and the game side by side in one folder, started by bare name from elsewhere.
    mkdir -p "$E2E_TMP/bin" "$E2E_TMP/elsewhere"
    cp "$MODSET_BIN" "$E2E_TMP/bin/Modset"
    cp "$(dirname "$MODSET_BIN")/modset-guardian" "$E2E_TMP/bin/"
    cp "$PROBE_BIN" "$E2E_TMP/bin/game"
    PROBE_BIN=game
    MODSET_BIN="$E2E_TMP/bin/Modset"
    cd "$E2E_TMP/elsewhere"
    PATH=/usr/bin:/bin start_waiting_run MODSET=800x600
    expect_eq during "$(layout)" "screen 2304x768${nl}DUMMY0 800x600+0+0${nl}DUMMY1 1024x768+1280+0"
    kill -TERM "$PROBE_PID"
    status=0; wait "$MODSET_PID" || status=$?
    MODSET_PID=""
    expect_eq "Modset status" "$status" 143
    expect_eq after "$(layout)" "$before"
    ;;
  dummy_guardian|dummy_copied_alone)
    start_dummy_xorg
    if [ "$case_name" = dummy_copied_alone ]; then
      # Modset alone in a folder of its own, no helper installed: it guards from its own file.
      mkdir "$E2E_TMP/alone"
      cp "$MODSET_BIN" "$E2E_TMP/alone/Modset"
      MODSET_BIN="$E2E_TMP/alone/Modset"
    fi
    before=$(layout)
    start_waiting_run MODSET=800x600
    expect_eq during "$(layout)" "screen 2304x768${nl}DUMMY0 800x600+0+0${nl}DUMMY1 1024x768+1280+0"
    # The guardian is a program of its own name: what `killall -9 Modset` or `pkill -9 -x Modset`
    # would end (a process named Modset by its comm or its argv[0]) is Modset alone. Done here
    # for the processes of this run only.
    guardian_pid=$(pgrep -P "$MODSET_PID" -x modset-guardian) || fail "no modset-guardian running"
    named_modset=""
    for p in "$MODSET_PID" $(pgrep -P "$MODSET_PID"); do
      argv0=$(tr '\0' '\n' < "/proc/$p/cmdline" | head -n 1)
      if [ "$(cat "/proc/$p/comm")" = Modset ] || [ "$(basename "$argv0")" = Modset ]; then
        named_modset="$named_modset $p"
      fi
    done
    expect_eq "processes named Modset" "$named_modset" " $MODSET_PID"
    # shellcheck disable=SC2086
    kill -KILL $named_modset
    wait "$MODSET_PID" 2>/dev/null || true
    # Nothing comes back while the program still runs...
    sleep 1
    expect_eq "while the program runs" "$(layout)" "screen 2304x768${nl}DUMMY0 800x600+0+0${nl}DUMMY1 1024x768+1280+0"
    # ...and every output is back once it has ended.
    kill -TERM "$PROBE_PID"
    wait_gone "$PROBE_PID"
    PROBE_PID=""
    wait_layout "$before"
    wait_gone "$guardian_pid"
    ;;
  dummy_primary_right)
    start_dummy_xorg
    xrandr --output DUMMY1 --primary
    # The error box in the middle of DUMMY1 (1024x768 at 1280,0), then the dialog.
    "$MODSET_BIN" MODSET=800X600 game >"$E2E_TMP/modset.log" 2>&1 &
    MODSET_PID=$!
    centred_on_primary() {
      local X Y WIDTH HEIGHT SCREEN WINDOW
      eval "$(xdotool getwindowgeometry --shell "$1")"
      expect_eq "$2 position" "$X,$Y" "$((1280 + (1024 - WIDTH) / 2)),$(((768 - HEIGHT) / 2))"
    }
    box=$(wait_window Modset)
    sleep 0.3
    centred_on_primary "$box" "message box"
    eval "$(xdotool getwindowgeometry --shell "$box")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 20)) click 1
    dialog=$(wait_window "Modset - Set Resolution")
    sleep 0.3
    # The dialog at 278, 126 from the primary monitor's corner, as designed.
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    expect_eq "dialog position" "$X,$Y" "$((1280 + 278)),126"
    ;;
  dummy_other_off)
    start_dummy_xorg
    change_during_run "--output DUMMY1 --off" "screen 1280x1024${nl}DUMMY0 1280x1024+0+0"
    ;;
  dummy_other_on)
    start_dummy_xorg
    xrandr --output DUMMY1 --off
    expect_eq before "$(layout)" "screen 1280x1024${nl}DUMMY0 1280x1024+0+0"
    change_during_run "--output DUMMY1 --mode 1024x768 --pos 1280x0" \
      "screen 2304x1024${nl}DUMMY0 1280x1024+0+0${nl}DUMMY1 1024x768+1280+0"
    ;;
  dummy_other_moved)
    start_dummy_xorg
    change_during_run "--output DUMMY1 --primary --pos 1280x200" \
      "screen 2304x1024${nl}DUMMY0 1280x1024+0+0${nl}DUMMY1 1024x768+1280+200"
    expect_eq primary "$(primary_output)" DUMMY1
    ;;
  dummy_switched_off)
    start_dummy_xorg
    # (xrandr moves what is left to the corner.)
    change_during_run "--output DUMMY0 --off" "screen 1024x768${nl}DUMMY1 1024x768+0+0"
    ;;
  dummy_guardian_other_off)
    start_dummy_xorg
    start_waiting_run MODSET=800x600
    pgrep -P "$MODSET_PID" -x modset-guardian >/dev/null || fail "no modset-guardian running"
    kill -KILL "$MODSET_PID"
    wait "$MODSET_PID" 2>/dev/null || true
    MODSET_PID=""
    xrandr --output DUMMY1 --off
    kill -TERM "$PROBE_PID"
    wait_gone "$PROBE_PID"
    PROBE_PID=""
    wait_layout "screen 1280x1024${nl}DUMMY0 1280x1024+0+0"
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
echo "PASS: $case_name"
