#!/usr/bin/env bash
# End to end: the Windows game with --scale fit on a 1920 x 1080 screen under Wine. The menu is
# stretched to 1440 x 1080 between black bars, its label turns yellow under the pointer at its
# scaled place, the password box opens centred on the picture and stays so through Alt+Enter;
# clicks act at scaled places in game coordinates and not on the bars; the crosshair is scaled.
# Alt+Enter during level 1 (paused meanwhile, its street covered) gives an 800 x 600 window (one
# to one) that follows a resize, and again the whole screen, the level going on throughout. The demo's clicks hit
# soldiers through the scaled window; an error box is centred on the picture.
#   scale_e2e.sh BIN_DIR
# E2E_SHOTS=<folder> keeps the screenshots.
source "$(dirname "$0")/../../../scripts/wine-e2e-lib.sh"
bin=$1
with_game
probe=$(cursor_probe)
# count_colour PNG X Y W H RRGGBB: the pixels of exactly that colour in the rectangle.
count_colour() {
  /usr/bin/convert "$1" -crop "${4}x${5}+$2+$3" +repage -fill black +opaque "#$6" -fill white \
    -opaque "#$6" -format '%[fx:int(mean*w*h+0.5)]' info:
}
# paused PNG X Y W: the paused level's picture, W pixels wide at (X, Y): the street covered,
# "PAUZA" in yellow and the clock's white label at their scaled places.
paused() {
  local f=$1 x=$2 y=$3 w=$4
  black "$f" $((x + 400 * w / 800)) $((y + 50 * w / 800))
  [ "$(count_colour "$f" $((x + 280 * w / 800)) $((y + 240 * w / 800)) $((240 * w / 800)) \
    $((70 * w / 800)) ffff00)" -gt $((w / 8)) ] || fail "no PAUZA in $(basename "$f")"
  [ "$(count_colour "$f" $((x + 16 * w / 800)) $((y + 560 * w / 800)) $((90 * w / 800)) \
    $((27 * w / 800)) ffffff)" -gt $((w / 20)) ] || fail "no clock label in $(basename "$f")"
}

start_xvfb 1920x1080
trace="$E2E_TMP/trace.txt"
CINEGARD_TRACE="$(winepath -w "$trace")" CINEGARD_SEED=5 \
  "$WINE_RUN" "$bin/cinegard.exe" --scale fit >"$E2E_TMP/game.log" 2>&1 &
GAME_PID=$!
wait_line "$trace" '^first-present ' 60
wid=$(xdotool search --name '^cinegard$' | head -n1)
xdotool key Return
wait_line "$trace" '^state menu$'

# The picture: 1440 x 1080 at (240, 0). "Heslo" (390, 535) in the game is (942, 963) here.
xdotool mousemove 942 963
yellow=0
for _ in $(seq 30); do
  sleep 0.2
  shot "$shots/win-game-scaled-fit.png"
  yellow=$(count_colour "$shots/win-game-scaled-fit.png" 879 932 142 58 FFFF00)
  ((yellow > 150)) && break
done
((yellow > 150)) || fail "Heslo is not yellow under the pointer at its scaled place ($yellow)"
[ "$(count_colour "$shots/win-game-scaled-fit.png" 384 932 225 58 FFFF00)" = 0 ] ||
  fail "Nová hra is yellow"
for p in "0 540" "239 540" "1680 540" "1919 1079" "100 0"; do
  black "$shots/win-game-scaled-fit.png" $p
done
for p in "240 540" "960 100" "1679 540" "960 1079"; do lit "$shots/win-game-scaled-fit.png" $p; done

# "Heslo" opens the native password box, centred on the scaled picture (the screen's centre
# here, give or take the frame Wine draws around the box).
open_password_box 942 963
eval "$(xdotool getwindowgeometry --shell "$box")"
cx=$((X + WIDTH / 2))
cy=$((Y + HEIGHT / 2))
((cx > 930 && cx < 990 && cy > 500 && cy < 580)) ||
  fail "the password box is centred at ($cx, $cy), not on the picture's centre (960, 540)"
# Alt+Enter with the box open: the window and back, the box on the picture each time and still
# taking the keys (Escape closes it).
xdotool mousemove 960 545
xdotool windowfocus "$box" 2>/dev/null || true
sleep 0.3
xdotool type --delay 60 kr
xdotool key alt+Return
expect_geometry '800x600\+560\+2[4-9][0-9]' "after Alt+Enter in the box"
box_centre() {
  local WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$box")"
  echo "$((X + WIDTH / 2)) $((Y + HEIGHT / 2))"
}
read -r cx cy <<<"$(box_centre)"
((cx > gx + 370 && cx < gx + 430 && cy > gy + 260 && cy < gy + 340)) ||
  fail "the password box is centred at ($cx, $cy), not on the window's picture"
xdotool type --delay 60 ab
xdotool key alt+Return
expect_geometry '1920x1080\+0\+0' "back after Alt+Enter in the box"
read -r cx cy <<<"$(box_centre)"
((cx > 930 && cx < 990 && cy > 500 && cy < 580)) ||
  fail "the password box is centred at ($cx, $cy), not on the picture's centre again"
xdotool key Escape
for _ in $(seq 30); do
  [ -z "$(xdotool search --name '^Zu zuvi !$' 2>/dev/null || true)" ] && break
  sleep 0.1
done
[ -z "$(xdotool search --name '^Zu zuvi !$' 2>/dev/null || true)" ] ||
  fail "Escape left the box open"
sleep 0.3

# "Nová hra" (140, 534) is (492, 962); the briefing, then level 1.
xdotool mousemove 492 962 click 1
wait_line "$trace" '^state prelevel1$'
xdotool key Return
wait_line "$trace" '^clock 99$' 20
# A click at (960, 540) is a shot at (400, 300), one at (978, 540) a shot at (410, 300); a click
# on the bar reaches the form, off the playfield: no shot.
scaled_shots 960 540 978 100
# The crosshair 1.8 times its 32 pixels, its hot spot still its top-left pixel.
read -r w h hx hy _ <<<"$("$probe")"
[ "$w $h $hx $hy" = "58 58 0 0" ] || fail "the scaled crosshair is $w x $h, hot spot ($hx, $hy)"

# pause on|off: P, and the trace's line for it. The level stays paused while the window changes,
# so it cannot end meanwhile however slow the machine.
pause() {
  local n
  n=$(grep -c "^pause $1$" "$trace" || true)
  xdotool key p
  for _ in $(seq 50); do
    [ "$(grep -c "^pause $1$" "$trace")" -gt "$n" ] && return 0
    sleep 0.1
  done
  fail "no 'pause $1' after P"
}
pause on
# Alt+Enter: an 800 x 600 window centred on the screen (its caption above it), the picture one
# to one inside it.
states=$(grep -c '^state ' "$trace")
xdotool key alt+Return
expect_geometry '800x600\+560\+2[4-9][0-9]' "after Alt+Enter"
sleep 0.5
shot "$shots/win-game-window.png"
black "$shots/win-game-window.png" 100 540
black "$shots/win-game-window.png" 1700 540
paused "$shots/win-game-window.png" "$gx" "$gy" 800
xdotool mousemove $((gx + 400)) $((gy + 300))
sleep 0.3
read -r w h hx hy _ <<<"$("$probe")"
[ "$w $h $hx $hy" = "32 32 0 0" ] || fail "the crosshair one to one is $w x $h, hot spot ($hx, $hy)"
pause off
n=$(grep -c '^shot ' "$trace")
xdotool click 1
expect_shot "$n" "400 300"
pause on
# Resized to 1000 x 600, the picture stays 800 x 600 between bars 100 pixels wide.
xdotool windowsize "$wid" 1000 600
expect_geometry "1000x600\\+$gx\\+$gy" "resized"
sleep 0.5
shot "$shots/win-game-resized.png"
black "$shots/win-game-resized.png" $((gx + 40)) $((gy + 300))
black "$shots/win-game-resized.png" $((gx + 960)) $((gy + 300))
paused "$shots/win-game-resized.png" $((gx + 100)) "$gy" 800
# Alt+Enter again: the whole screen, the picture scaled again.
xdotool key alt+Return
expect_geometry '1920x1080\+0\+0' "after Alt+Enter again"
sleep 0.5
shot "$shots/win-game-fullscreen-again.png"
black "$shots/win-game-fullscreen-again.png" 100 540
black "$shots/win-game-fullscreen-again.png" 1800 540
paused "$shots/win-game-fullscreen-again.png" 240 0 1440
xdotool mousemove 960 540
pause off
n=$(grep -c '^shot ' "$trace")
xdotool click 1
expect_shot "$n" "400 300"
# The level went on: no new state, one level set-up, the clock still running.
[ "$(grep -c '^state ' "$trace")" = "$states" ] ||
  fail "the state changed: $(grep '^state ' "$trace" | tail -n 1)"
[ "$(grep -c '^level 1 ' "$trace")" = 1 ] || fail "the level was set up again"
clock=$(grep '^clock ' "$trace" | tail -n 1)
[ "$clock" != "clock 99" ] || fail "the clock stopped"

xdotool key Escape
wait_line "$trace" '^state menu$'
sleep 0.5
quit_game 1392 963 # "Koniec", (640, 535) in the game

# The demo plays through the scaled window: its moves and clicks go to the window pixels of its
# game points and come back as shots that hit soldiers.
trace="$E2E_TMP/demo-trace.txt"
# The last game's Wine server ends first: a program started while it shuts down may never run.
wineserver -w 2>/dev/null || true
CINEGARD_TRACE="$(winepath -w "$trace")" CINEGARD_SEED=5 \
  "$WINE_RUN" "$bin/cinegard.exe" --autoplay --scale fit >"$E2E_TMP/demo.log" 2>&1 &
GAME_PID=$!
for _ in $(seq 600); do
  [ "$(cat "$trace" 2>/dev/null | grep -c '^shot .* slot ' || true)" -ge 3 ] && break
  sleep 0.1
done
[ "$(cat "$trace" 2>/dev/null | grep -c '^shot .* slot ' || true)" -ge 3 ] ||
  fail "the demo hit no soldiers through the scaled window"
kill "$GAME_PID" 2>/dev/null || true
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true

# An error box (no pictures beside the program) is centred on the game's picture too: one to one
# at the screen's corner here, so on (400, 300), not on the screen's centre.
mkdir -p "$E2E_TMP/bare"
cp "$bin/cinegard.exe" "$E2E_TMP/bare/"
trace="$E2E_TMP/bare-trace.txt"
CINEGARD_TRACE="$(winepath -w "$trace")" "$WINE_RUN" "$E2E_TMP/bare/cinegard.exe" \
  >"$E2E_TMP/bare.log" 2>&1 &
GAME_PID=$!
wait_line "$trace" '^message ' 60
box=""
for _ in $(seq 50); do
  for w in $(xdotool search --name '^cinegard$' 2>/dev/null || true); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    ((WIDTH < 1000)) && box=$w
  done
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "no error box"
sleep 0.3
read -r cx cy <<<"$(box_centre)"
((cx > 370 && cx < 430 && cy > 260 && cy < 340)) ||
  fail "the error box is centred at ($cx, $cy), not on the picture's centre (400, 300)"
xdotool windowfocus "$box" 2>/dev/null || true
xdotool key Return
wait_line "$trace" '^exit '
wait "$GAME_PID" || true
GAME_PID=""
echo "PASS: scale_e2e"
