#!/usr/bin/env bash
# End to end: the Windows game's window on a screen larger than its picture (1280 x 1024) under
# Wine: the window is called "cinegard", the password box is centred on the 800 x 600 picture
# (clear of "Koniec"), not on the screen, the program declares itself DPI-aware, and P and Pause
# pause a level.
#   window_e2e.sh BIN_DIR
source "$(dirname "$0")/../../../scripts/wine-e2e-lib.sh"
bin=$1
GAME_PID=""
trap '[ -z "$GAME_PID" ] || kill "$GAME_PID" 2>/dev/null || true; e2e_cleanup' EXIT

# The manifest in the program's resources: per-monitor (v2) DPI awareness.
text=$(strings "$bin/cinegard.exe")
grep -q '>PerMonitorV2, PerMonitor<' <<<"$text" ||
  fail "no per-monitor v2 DPI awareness in the manifest"
grep -q '>true/pm<' <<<"$text" || fail "no dpiAware true/pm in the manifest"

start_xvfb 1280x1024
trace="$E2E_TMP/trace.txt"
CINEGARD_TRACE="$(winepath -w "$trace")" "$WINE_RUN" "$bin/cinegard.exe" >"$E2E_TMP/game.log" 2>&1 &
GAME_PID=$!
wait_line "$trace" '^first-present ' 60
[ -n "$(xdotool search --name '^cinegard$' 2>/dev/null | head -1)" ] ||
  fail "no window called cinegard"
[ -z "$(xdotool search --name '^Form1$' 2>/dev/null | head -1)" ] || fail "a window called Form1"

xdotool key Return
wait_line "$trace" '^state menu$'
open_password_box  # sets $box
eval "$(xdotool getwindowgeometry --shell "$box")"
cx=$((X + WIDTH / 2))
cy=$((Y + HEIGHT / 2))
# Centred on the picture (400, 300), give or take the frame Wine draws around the box.
((cx > 370 && cx < 430 && cy > 260 && cy < 340)) ||
  fail "the password box is centred at ($cx, $cy), not on the picture's centre (400, 300)"
# "Koniec" lies at (605..702, 518..550).
((X + WIDTH < 605 || Y + HEIGHT < 518)) || fail "the password box covers Koniec"
xdotool windowfocus "$box" 2>/dev/null || true
xdotool key Escape
sleep 0.5
# The pause: P, then the Pause key, during level 1.
xdotool mousemove 140 533 click 1
wait_line "$trace" '^state prelevel1$'
xdotool key Return
wait_line "$trace" '^state level1$'
xdotool key p
wait_line "$trace" '^pause on$'
xdotool key Pause
wait_line "$trace" '^pause off$'
xdotool key Escape
sleep 1  # back to the menu ("Koniec" below ends the game only from there)
xdotool mousemove 653 533 click 1
wait_line "$trace" '^exit 0$'
wait "$GAME_PID" || fail "the game ended with status $?"
GAME_PID=""
echo "PASS: window_e2e"
