#!/usr/bin/env bash
# End to end: the Windows game with --scale integer on a 1920 x 1200 screen under Wine. The menu
# is doubled, 1600 x 1200 at (160, 0) between black bars, each pixel of the game a sharp 2 x 2
# block; in level 1 clicks act at the doubled places in game coordinates and one on a bar is no
# shot; the crosshair is 64 x 64 with its hot spot at (0, 0).
#   integer_e2e.sh BIN_DIR
# E2E_SHOTS=<folder> keeps the screenshots.
source "$(dirname "$0")/../../../scripts/wine-e2e-lib.sh"
bin=$1
with_game
probe=$(cursor_probe)

start_xvfb 1920x1200
trace="$E2E_TMP/trace.txt"
CINEGARD_TRACE="$(winepath -w "$trace")" CINEGARD_SEED=5 \
  "$WINE_RUN" "$bin/cinegard.exe" --scale integer >"$E2E_TMP/game.log" 2>&1 &
GAME_PID=$!
wait_line "$trace" '^first-present ' 60
xdotool key Return
wait_line "$trace" '^state menu$'
xdotool mousemove 0 600
sleep 1
menu="$shots/win-game-scaled-integer.png"
shot "$menu"
for p in "0 600" "159 600" "1760 600" "1919 1199"; do black "$menu" $p; done
for p in "160 600" "960 110" "1759 600" "960 1199"; do lit "$menu" $p; done
# Sharp: the picture taken down to every other pixel and doubled again is the same picture.
/usr/bin/convert "$menu" -crop 1600x1200+160+0 +repage "$E2E_TMP/picture.png"
/usr/bin/convert "$E2E_TMP/picture.png" -sample 50% -sample 200% "$E2E_TMP/blocks.png"
differ=$(compare -metric AE "$E2E_TMP/picture.png" "$E2E_TMP/blocks.png" null: 2>&1 || true)
[ "$differ" = 0 ] || fail "the doubled picture is not made of 2 x 2 blocks ($differ pixels differ)"

# "Nová hra" (140, 534) is (440, 1068); the briefing, then level 1.
xdotool mousemove 440 1068 click 1
wait_line "$trace" '^state prelevel1$'
xdotool key Return
wait_line "$trace" '^clock 99$' 20
# (960, 600) is the game's (400, 300), (980, 600) its (410, 300); a click on the bar is none.
scaled_shots 960 600 980 100
read -r w h hx hy _ <<<"$("$probe")"
[ "$w $h $hx $hy" = "64 64 0 0" ] || fail "the doubled crosshair is $w x $h, hot spot ($hx, $hy)"

back_to_menu
sleep 0.5
quit_game 1440 1070 # "Koniec", (640, 535) in the game
echo "PASS: integer_e2e"
