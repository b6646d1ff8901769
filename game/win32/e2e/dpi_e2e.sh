#!/usr/bin/env bash
# End to end: WM_DPICHANGED (the window moved to a monitor of another scale) sent to the Windows
# game under Wine by a probe, on a 1920 x 1080 screen. The window takes the place suggested;
# with --scale fit the picture and the crosshair follow its new size (1.5 times in a 1300 x 900
# window); with --scale none the picture stays one to one; in full screen the window keeps
# covering the monitor.
#   dpi_e2e.sh BIN_DIR DISPLAY_PROBE
# E2E_SHOTS=<folder> keeps the screenshots.
source "$(dirname "$0")/../../../scripts/wine-e2e-lib.sh"
bin=$1
display_probe=$2
with_game
probe=$(cursor_probe)
start_xvfb 1920x1080
export PROBE_OUT="$E2E_TMP/display.out"
cd "$E2E_TMP"
game_exe=$(winepath -w "$bin/cinegard.exe")

# play NAME ARGS...: the game with ARGS, started by the probe, in its menu; its window in $wid,
# its trace in $trace.
play() {
  trace="$E2E_TMP/$1.txt"
  shift
  CINEGARD_TRACE="$(winepath -w "$trace")" CINEGARD_SEED=5 \
    "$WINE_RUN" "$display_probe" "$game_exe" "$@" >"$E2E_TMP/game.log" 2>&1 &
  GAME_PID=$!
  wait_line "$trace" '^first-present ' 60
  wid=$(xdotool search --name '^cinegard$' | head -n1)
  xdotool key Return
  wait_line "$trace" '^state menu$'
}
# dpi DPI X Y WIDTHxHEIGHT: the probe sends WM_DPICHANGED suggesting that client area.
dpi() {
  echo "$*" >"$PROBE_OUT.dpi"
  for _ in $(seq 100); do
    [ -e "$PROBE_OUT.dpi" ] || break
    sleep 0.1
  done
  [ -e "$PROBE_OUT.dpi" ] && fail "the probe did not take the request"
  sleep 0.5
}

# --scale fit in a window: 1300 x 900 at (100, 60) holds the picture 1.5 times, 1200 x 900 at
# (150, 60), between bars 50 pixels wide.
play fit --window --scale fit
expect_geometry '800x600\+[0-9]+\+[0-9]+' "the window at the start"
xdotool mousemove 0 0
dpi 144 100 60 1300x900
expect_geometry '1300x900\+100\+60' "the place suggested"
shot "$shots/win-game-dpi-fit.png"
for p in "100 510" "149 510" "1350 510" "1399 510"; do black "$shots/win-game-dpi-fit.png" $p; done
for p in "150 510" "1349 510" "750 142" "750 959"; do lit "$shots/win-game-dpi-fit.png" $p; done
# "Nová hra" (140, 534) is (360, 861); in level 1, paused, the crosshair is 48 x 48.
xdotool mousemove 360 861 click 1
wait_line "$trace" '^state prelevel1$'
xdotool key Return
wait_line "$trace" '^clock 99$' 20
xdotool key p
wait_line "$trace" '^pause on$'
xdotool mousemove 750 510
sleep 0.3
read -r w h hx hy _ <<<"$("$probe")"
[ "$w $h $hx $hy" = "48 48 0 0" ] || fail "the crosshair is $w x $h, hot spot ($hx, $hy)"
xdotool key p
wait_line "$trace" '^pause off$'
back_to_menu
sleep 0.5
quit_game 1110 862 # "Koniec", (640, 535) in the game

# --scale none in a window: 1000 x 700 at (100, 60), the picture one to one at its top-left.
play none --window
expect_geometry '800x600\+[0-9]+\+[0-9]+' "the window at the start"
xdotool mousemove 0 0
sleep 0.5
shot "$E2E_TMP/none-before.png"
/usr/bin/convert "$E2E_TMP/none-before.png" -crop "800x600+$gx+$gy" +repage "$E2E_TMP/before.png"
dpi 144 100 60 1000x700
expect_geometry '1000x700\+100\+60' "the place suggested"
shot "$shots/win-game-dpi-none.png"
/usr/bin/convert "$shots/win-game-dpi-none.png" -crop 800x600+100+60 +repage "$E2E_TMP/after.png"
differ=$(compare -metric AE "$E2E_TMP/before.png" "$E2E_TMP/after.png" null: 2>&1 || true)
[ "$differ" = 0 ] || fail "the picture is not one to one after the change ($differ pixels differ)"
quit_game 753 593

# Full screen: the window keeps covering the monitor, whatever size is suggested.
play full --scale fit
xdotool mousemove 0 0
dpi 144 0 0 2880x1620
expect_geometry '1920x1080\+0\+0' "full screen"
shot "$shots/win-game-dpi-full.png"
for p in "239 540" "1680 540"; do black "$shots/win-game-dpi-full.png" $p; done
for p in "240 540" "1679 540"; do lit "$shots/win-game-dpi-full.png" $p; done
quit_game 1392 963
echo "PASS: dpi_e2e"
