#!/usr/bin/env bash
# End to end: the Windows game under Wine on a private 800 x 600 Xvfb. Splash, intro, menu, the
# password typed into the native box, the level-5 briefing, the level through its trace (a click
# and the context-menu key), Esc, Koniec; then the recording replays to the same trace under
# Wine, and on Linux when the Linux program is given, which then also records a short game that
# must replay alike under Wine.
#   game_e2e.sh BIN_DIR [LINUX_CINEGARD]
# E2E_SHOTS=<folder> keeps the screenshots.
source "$(dirname "$0")/../../../scripts/wine-e2e-lib.sh"
bin=$1
linux_game=${2:-}
GAME_PID=""
trap '[ -z "$GAME_PID" ] || kill "$GAME_PID" 2>/dev/null || true; e2e_cleanup' EXIT
start_xvfb 800x600
trace="$E2E_TMP/trace.txt"
rec="$E2E_TMP/rec.txt"
shots=${E2E_SHOTS:-$E2E_TMP/shots}
mkdir -p "$shots"

CINEGARD_TRACE="$(winepath -w "$trace")" CINEGARD_SEED=5 CINEGARD_RECORD="$(winepath -w "$rec")" \
  "$WINE_RUN" "$bin/cinegard.exe" >"$E2E_TMP/game.log" 2>&1 &
GAME_PID=$!
wait_line "$trace" '^first-present ' 60
sleep 0.5
shot "$shots/win-game-splash.png"
# The splash sits at (249, 81); the rest of the window is black.
[ "$(pixel "$shots/win-game-splash.png" 5 5)" = "srgb(0,0,0)" ] || fail "the window is not black"
[ "$(pixel "$shots/win-game-splash.png" 400 200)" != "srgb(0,0,0)" ] || fail "no splash picture"

xdotool key Return
wait_line "$trace" '^state menu$'
xdotool mousemove 140 533
sleep 0.3
xdotool mousemove 141 534
sleep 0.7
shot "$shots/win-game-menu.png"

# "Heslo" opens the native password box; a password typed there opens the level-5 briefing.
open_password_box  # sets $box
xdotool windowfocus "$box" 2>/dev/null || true
xdotool type --delay 60 krab
sleep 0.3
shot "$shots/win-game-password.png"
xdotool key Return
wait_line "$trace" '^state prelevel5$'
sleep 0.5
shot "$shots/win-game-briefing.png"

# The level runs: its setup, the clock, a shot.
xdotool key Return
wait_line "$trace" '^level 5 soldiers '
wait_line "$trace" '^clock 99$' 20
xdotool mousemove 400 300 click 1
wait_line "$trace" '^shot '
# The keyboard's context-menu key shoots at the pointer like the right button.
shots_before=$(grep -c '^shot ' "$trace")
xdotool key Menu
for _ in $(seq 50); do
  [ "$(grep -c '^shot ' "$trace")" -gt "$shots_before" ] && break
  sleep 0.1
done
[ "$(grep -c '^shot ' "$trace")" -gt "$shots_before" ] || fail "the menu key did not shoot"
grep '^shot ' "$trace" | tail -n 1 | grep -qE '^shot 400 300 (miss|plane)$' ||
  fail "the menu key did not act at the pointer"
sleep 0.3
shot "$shots/win-game-level.png"
xdotool key Escape
wait_line "$trace" '^state menu$'
xdotool mousemove 653 533 click 1
wait_line "$trace" '^exit 0$'
wait "$GAME_PID" || fail "the game ended with status $?"
GAME_PID=""

# The recording replays to the same trace under Wine...
"$WINE_RUN" "$bin/cinegard.exe" --replay "$(winepath -w "$rec")" >"$E2E_TMP/replay-wine.txt" ||
  fail "the replay under Wine failed"
cmp "$trace" "$E2E_TMP/replay-wine.txt" || fail "the replay under Wine gives another trace"
# ... and on Linux; a recording made on Linux replays under Wine to its trace.
if [ -n "$linux_game" ]; then
  "$linux_game" --replay "$rec" >"$E2E_TMP/replay-linux.txt" || fail "the Linux replay failed"
  cmp "$trace" "$E2E_TMP/replay-linux.txt" || fail "the Linux replay gives another trace"
  ltrace="$E2E_TMP/linux-trace.txt"
  lrec="$E2E_TMP/linux-rec.txt"
  CINEGARD_TRACE="$ltrace" CINEGARD_SEED=9 CINEGARD_RECORD="$lrec" "$linux_game" \
    >"$E2E_TMP/linux-game.log" 2>&1 &
  GAME_PID=$!
  wait_line "$ltrace" '^first-present ' 30
  # A click on the splash leaves the intro; "Nová hra", Enter starts level 1; Esc, "Koniec".
  xdotool mousemove 400 200 click 1
  wait_line "$ltrace" '^state menu$'
  xdotool mousemove 140 533 click 1
  wait_line "$ltrace" '^state prelevel1$'
  xdotool key Return
  wait_line "$ltrace" '^level 1 soldiers '
  xdotool mousemove 300 400 click 1
  xdotool key Escape
  wait_line "$ltrace" '^state menu$'
  xdotool mousemove 653 533 click 1
  wait_line "$ltrace" '^exit 0$'
  wait "$GAME_PID" || fail "the Linux game ended with status $?"
  GAME_PID=""
  "$WINE_RUN" "$bin/cinegard.exe" --replay "$(winepath -w "$lrec")" >"$E2E_TMP/lreplay-wine.txt" ||
    fail "the Linux recording does not replay under Wine"
  cmp "$ltrace" "$E2E_TMP/lreplay-wine.txt" || fail "the Linux recording replays to another trace"
fi
echo "game e2e under Wine: $(wc -l <"$trace") trace lines, replayed alike"
