#!/usr/bin/env bash
# End-to-end tests of the real cinegard program under Xvfb, driven with xdotool.
#   e2e-game.sh CASE GAME IMAGES_DIR
# Each case runs a copy of the program and its pictures in a temporary folder, on its own Xvfb.
# E2E_SHOTS=<folder> keeps the screenshots.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-game-lib.sh
source "$here/e2e-game-lib.sh"
# shellcheck source=../../scripts/dummy-xorg-lib.sh
source "$here/../../scripts/dummy-xorg-lib.sh"

case_name=$1
e2e_setup "$2" "$3"

to_menu() {
  xdotool key Return
  expect_state menu
}

# expect_clock_past N: the clock goes on, past N clock lines in the trace within 2 s.
expect_clock_past() {
  for _ in $(seq 40); do
    (($(grep -c '^clock ' "$TRACE") > $1)) && return 0
    sleep 0.05
  done
  fail "the clock did not go on past $1 clock lines"
}

# Starts without images/menu.jpg and leaves the intro, so the load's error box is up.
open_menu_error_box() {
  rm "$WORK/images/menu.jpg"
  start_xvfb
  start_game
  xdotool key Return
  expect_trace "message Cannot open file images/menu.jpg"
}

# The states of a campaign won straight through, ending in the menu and leaving.
expect_campaign() {
  local want="intro menu prelevel1 level1 endlevel1 bonus1 prelevel2 level2 prelevel3 level3"
  want+=" prelevel4 level4 prelevel5 level5 end cinema menu"
  expect_eq "$(grep '^state ' "$TRACE" | cut -d' ' -f2 | tr '\n' ' ' | sed 's/ $//')" "$want" \
    "states of the campaign"
  expect_trace "exit 0" 1
}

# tick_figures FRAMELOG FIRST_LINE: the frame ticks logged from that line on, as
# "<ticks a second> <median interval in ms>".
tick_figures() {
  tail -n +"$2" "$1" | awk '$1 == "t" { print $2 }' >"$WORK/ticks"
  local rate median
  rate=$(awk 'NR == 1 { a = $1 } { b = $1; n = NR } END { printf "%.1f", (n - 1) * 1e6 / (b - a) }' \
    "$WORK/ticks")
  median=$(awk 'NR > 1 { print $1 - p } { p = $1 }' "$WORK/ticks" | sort -n |
    awk '{ d[NR] = $1 } END { printf "%.3f", d[int((NR + 1) / 2)] / 1000 }')
  echo "$rate $median"
}

# fit_game X Y: the game pixel under the centre of screen pixel (X, Y) with --scale fit on a
# 1920 x 1080 screen, where the 800 x 600 layout shows 1.8 times as large at (240, 0).
fit_game() {
  awk -v x="$1" -v y="$2" 'function floordiv(a, b) { q = int(a / b); return q * b > a ? q - 1 : q }
    BEGIN { print floordiv((2 * (x - 240) + 1) * 800, 2880), floordiv((2 * y + 1) * 600, 2160) }'
}

# click_until_shot PATTERN STATE: clicks where the pointer is, about 15 times a second, until a
# trace line "shot PATTERN" shows (for up to a minute), as long as the game stays in STATE.
click_until_shot() {
  for _ in $(seq 200); do
    grep -q "^shot $1" "$TRACE" && return 0
    [[ $(last_state) == "$2" ]] || break
    xdotool click --repeat 4 --delay 60 1
  done
  grep -q "^shot $1" "$TRACE"
}

case $case_name in
  splash)
    start_xvfb
    start_game
    expect_state intro
    # Start-up runs before the window shows, so it appears with the splash already in it.
    expect_eq "$(grep -m1 -n -e '^state intro' -e '^window-shown' "$TRACE" | cut -d' ' -f1)" \
      "1:state" "start-up before the window shows"
    shot "$WORK/splash.png"
    # The splash at (249, 81), 302 x 437, on black.
    expect_eq "$(pixel "$WORK/splash.png" 10 10)" 000000 "window background"
    for p in "248 300" "551 300" "400 80" "400 518"; do
      expect_eq "$(pixel "$WORK/splash.png" $p)" 000000 "black around the splash at $p"
    done
    for p in "249 81" "550 517" "400 300"; do
      [[ $(pixel "$WORK/splash.png" $p) != 000000 ]] || fail "splash missing at $p"
    done
    ;;

  intro-enter | intro-space | intro-click-splash | intro-click-black)
    start_xvfb
    start_game
    case $case_name in
      intro-enter) xdotool key Return ;;
      intro-space) xdotool key space ;;
      intro-click-splash) xdotool mousemove 400 300 click 1 ;;
      intro-click-black) xdotool mousemove 900 700 click 1 ;;
    esac
    expect_state menu
    ;;

  intro-timeout)
    start_xvfb
    start=$(date +%s.%N)
    start_game
    wait_trace "state menu" 25 || fail "the menu did not come up by itself"
    elapsed=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
    awk -v e="$elapsed" 'BEGIN { exit !(e >= 16.5) }' || fail "menu after ${elapsed}s, expected 17s"
    ;;

  menu-hover)
    start_xvfb
    start_game
    to_menu
    xdotool mousemove 390 535
    shot_until "$WORK/menu-heslo.png" 355 518 79 32 FFFF00 50
    # Menu picture at (0, 0) filling 800 x 600, nothing beyond it.
    [[ $(pixel "$WORK/menu-heslo.png" 400 100) != 000000 ]] || fail "menu picture missing"
    expect_eq "$(pixel "$WORK/menu-heslo.png" 900 300)" 000000 "black beside the menu"
    expect_gt "$(count_colour "$WORK/menu-heslo.png" 355 518 79 32 FFFF00)" 50 "yellow Heslo"
    expect_eq "$(count_colour "$WORK/menu-heslo.png" 80 518 125 32 FFFF00)" 0 "Nová hra not yellow"
    expect_gt "$(count_colour "$WORK/menu-heslo.png" 80 518 125 32 FFFFFF)" 50 "white Nová hra"
    expect_gt "$(count_colour "$WORK/menu-heslo.png" 605 518 97 32 FFFFFF)" 50 "white Koniec"
    xdotool mousemove 400 300
    shot "$WORK/menu-none.png"
    expect_eq "$(count_colour "$WORK/menu-none.png" 0 500 800 60 FFFF00)" 0 "no label yellow"
    ;;

  new-game)
    start_xvfb
    start_game
    to_menu
    xdotool mousemove 120 535 click 1
    expect_state prelevel1
    shot_until "$WORK/briefing.png" 56 247 689 23 FFFFFF 100
    # Memo rows are 23 pixels apart from y 40: "LEVEL 1 " is line 8, line 7 is empty.
    expect_eq "$(count_colour "$WORK/briefing.png" 56 178 689 23 FFFFFF)" 0 "line 7 empty"
    read -r left width < <(ink_box "$WORK/briefing.png" 56 201 689 23)
    centre=$((2 * left + width))
    ((centre >= 797 && centre <= 805)) || fail "LEVEL 1 not centred: left $left width $width"
    expect_gt "$(count_colour "$WORK/briefing.png" 56 247 689 23 FFFFFF)" 100 "paragraph on line 10"
    xdotool key Escape
    sleep 0.5
    expect_state prelevel1
    ;;

  koniec)
    start_xvfb
    start_game
    to_menu
    xdotool mousemove 640 535 click 1
    expect_exit 0
    expect_trace "exit 0"
    ;;

  missing-menu)
    open_menu_error_box
    expect_state menu
    shot "$WORK/missing-menu.png"
    # The box is up; the splash stays behind it, the menu labels stay hidden.
    [[ $(pixel "$WORK/missing-menu.png" 260 500) != 000000 ]] || fail "splash gone"
    expect_eq "$(count_colour "$WORK/missing-menu.png" 0 500 800 60 FFFFFF)" 0 "menu labels hidden"
    xdotool key Return
    sleep 0.5
    kill -0 "$GAME_PID" || fail "the game ended after the message"
    # The intro timeout was stopped before the failing load: no second message.
    [[ $(grep -c '^message' "$TRACE") == 1 ]] || fail "more than one message"
    ;;

  activate-during-box)
    # Switching away and back while an error box is open redraws the playfield all the same.
    open_menu_error_box
    root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
    wid=$(xdotool search --name '^cinegard$' | head -n1)
    timeout 5 xdotool windowfocus --sync "$root" || true
    sleep 0.3
    timeout 10 xdotool windowfocus --sync "$wid"
    for _ in $(seq 100); do
      sed -n '/^message/,$p' "$TRACE" | grep -q '^activate' && break
      sleep 0.05
    done
    sed -n '/^message/,$p' "$TRACE" | grep -q '^activate' || fail "no activation while the box is open"
    ;;

  missing-back)
    rm "$WORK/images/back.dxg"
    start_xvfb
    start_game
    expect_trace "message Cannot open file images/back.dxg"
    shot "$WORK/missing-back.png"
    # The box is centred on the 800 x 600 layout; its OK button lies at (360..440, 326..352).
    xdotool mousemove 400 339 click 1
    expect_exit 1  # a start-up without sprites
    ;;

  level-play-replay)
    # A briefing, Enter, the level running, Esc back to the menu, all recorded; the recording
    # plays back without a window to the same trace, line for line.
    start_xvfb
    CINEGARD_SEED=5 start_game --record "$WORK/session.rec"
    to_menu
    xdotool mousemove 140 534 click 1
    expect_state prelevel1
    xdotool mousemove 400 300 key Return
    expect_state level1
    expect_trace "level 1 soldiers 30"
    for _ in $(seq 100); do
      (($(grep -c '^clock ' "$TRACE") >= 2)) && break
      sleep 0.05
    done
    expect_gt "$(grep -c '^clock ' "$TRACE")" 1 "clock ticks"
    shot "$WORK/level.png"
    [[ $(pixel "$WORK/level.png" 400 300) != 000000 ]] || fail "no playfield"
    expect_gt "$(count_colour "$WORK/level.png" 16 560 90 27 ffffff)" 50 "clock label"
    xdotool key Escape
    expect_state menu
    xdotool mousemove 653 534 click 1
    expect_exit 0
    "$WORK/cinegard" --replay "$WORK/session.rec" >"$WORK/replayed" 2>"$WORK/replay.err" ||
      fail "replay failed: $(cat "$WORK/replay.err")"
    diff "$TRACE" "$WORK/replayed" >&2 || fail "the replay's trace differs"
    # A recording cut short is refused with the line it stops at, and status 2.
    head -n 40 "$WORK/session.rec" >"$WORK/cut.rec"
    status=0
    "$WORK/cinegard" --replay "$WORK/cut.rec" >/dev/null 2>"$WORK/cut.err" || status=$?
    expect_eq "$status" 2 "exit status of a cut recording"
    grep -q "cut.rec:41:" "$WORK/cut.err" || fail "no line number in: $(cat "$WORK/cut.err")"
    ;;

  password-box)
    start_xvfb
    start_game
    to_menu
    # Esc cancels, even with text typed.
    open_password_box
    xdotool type --delay 80 stol
    shot "$WORK/box.png"
    expect_gt "$(count_colour "$WORK/box.png" 230 230 340 30 0a246a)" 1000 "the box's title bar"
    xdotool key Escape
    sleep 0.5
    xdotool key Return
    sleep 0.5
    expect_state heslo
    # A password typed into the box opens its level's briefing; Enter there starts the level.
    xdotool mousemove 394 534 click 1
    sleep 0.5
    xdotool type --delay 80 Krab
    xdotool key Return
    expect_state prelevel5
    xdotool key Return
    expect_state level5
    expect_trace "level 5 soldiers 50"
    ;;

  password-edit)
    # The box's field edits like a native one: arrows, Home, End, Delete, Backspace, a click.
    start_xvfb
    start_game
    to_menu
    open_password_box
    xdotool type --delay 80 Kab
    xdotool key Left Left
    xdotool type r
    xdotool key End
    xdotool type x
    xdotool key BackSpace Home Delete
    xdotool type --delay 80 K  # "Krab" again
    shot "$WORK/edited.png"
    # A click at the field's left edge puts the caret before the text: "zKrab" is wrong, so a
    # Delete there must take the "z" away again.
    xdotool mousemove 246 303 click 1
    xdotool type z
    xdotool key Home Delete Return
    expect_state prelevel5
    ;;

  close-password-box | close-message-box)
    # The window manager's close (Alt+F4) while a box is open closes the box, as Cancel or OK
    # does; the game goes on. With no box open, it ends the game.
    if [[ $case_name == close-password-box ]]; then
      start_xvfb
      start_game
      to_menu
      open_password_box
      xdotool type --delay 80 Krab
    else
      open_menu_error_box
    fi
    wid=$(xdotool search --name '^cinegard$' | head -n1)
    shot "$WORK/box.png"
    expect_gt "$(count_colour "$WORK/box.png" 200 220 400 40 0a246a)" 1000 "the box's title bar"
    "$CLOSE_REQUEST" "$wid"
    sleep 0.5
    kill -0 "$GAME_PID" || fail "closing the window with a box open ended the game"
    shot "$WORK/closed.png"
    expect_eq "$(count_colour "$WORK/closed.png" 200 220 400 40 0a246a)" 0 "the box is gone"
    # Cancel: the typed password was not taken.
    ! grep -q '^state prelevel5' "$TRACE" || fail "the box's text was taken"
    "$CLOSE_REQUEST" "$wid"
    expect_exit 0
    expect_trace "exit 0" 1
    ;;

  pause)
    # P pauses a level: "PAUZA" in yellow over the covered playfield, no clock line while
    # paused; the Pause key goes on and the street shows again.
    start_xvfb
    CINEGARD_SEED=11 start_game
    to_menu
    xdotool mousemove 140 534 click 1
    expect_state prelevel1
    xdotool key Return
    expect_state level1
    expect_trace "clock " 15
    xdotool key p
    expect_trace "pause on"
    shot "$WORK/paused.png"
    expect_gt "$(count_colour "$WORK/paused.png" 300 240 200 70 FFFF00)" 200 "PAUZA on the playfield"
    # The street is covered: the playfield above "PAUZA" is all black.
    expect_eq "$(brightness "$WORK/paused.png" 0 0 800 230)" 0 "the covered street"
    clocks=$(grep -c '^clock ' "$TRACE")
    sleep 2.5
    expect_eq "$(grep -c '^clock ' "$TRACE")" "$clocks" "clock lines while paused"
    xdotool key Pause
    expect_trace "pause off"
    expect_clock_past "$clocks"
    shot "$WORK/resumed.png"
    expect_gt "$(brightness "$WORK/resumed.png" 0 0 800 230)" 100 "the street after the pause"
    ;;

  no-display)
    # Without a display the game says so in one line and ends with status 1 at once; a replay
    # and the headless demo need none.
    for display in unset "" :99999; do
      status=0
      if [[ $display == unset ]]; then
        out=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$WORK/cinegard" 2>&1) || status=$?
      else
        out=$(env -u WAYLAND_DISPLAY DISPLAY=$display timeout 10 "$WORK/cinegard" 2>&1) ||
          status=$?
      fi
      expect_eq "$status" 1 "exit status with DISPLAY $display"
      expect_eq "$out" \
        "cinegard: found no display (DISPLAY is not set or names no X server that answers)" \
        "message with DISPLAY $display"
    done
    # A renderer it does not know is refused like any bad setting, before the display is sought.
    status=0
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY CINEGARD_RENDERER=vulkan timeout 10 \
      "$WORK/cinegard" 2>&1) || status=$?
    expect_eq "$status" 2 "exit status with an unknown CINEGARD_RENDERER"
    expect_eq "$out" "cinegard: CINEGARD_RENDERER takes auto, opengl or software" \
      "message with an unknown CINEGARD_RENDERER"
    env -u DISPLAY -u WAYLAND_DISPLAY "$WORK/cinegard" --autoplay --headless --ticks 100 \
      --record "$WORK/demo.rec" >/dev/null 2>&1 || fail "the headless demo needs no display"
    env -u DISPLAY -u WAYLAND_DISPLAY "$WORK/cinegard" --replay "$WORK/demo.rec" >/dev/null ||
      fail "a replay needs no display"
    ;;

  shoot-soldier)
    # Clicks where soldiers pass on their way to the door until one is hit; "Vojakov:" changes.
    start_xvfb
    CINEGARD_SEED=11 start_game
    to_menu
    xdotool mousemove 140 534 click 1
    expect_state prelevel1
    xdotool mousemove 300 480 key Return
    expect_state level1
    shot "$WORK/before.png"
    for _ in $(seq 200); do
      grep -q '^shot .* kind 1$' "$TRACE" && break
      xdotool click 1
      sleep 0.1
    done
    grep -q '^shot 300 480 slot [0-9]* kind 1$' "$TRACE" || fail "no soldier was hit"
    xdotool mousemove 300 100
    shot "$WORK/after.png"
    [[ $($CONVERT "$WORK/before.png" -crop 126x27+590+560 +repage -format '%#' info:) != \
      $($CONVERT "$WORK/after.png" -crop 126x27+590+560 +repage -format '%#' info:) ]] ||
      fail "the soldier counter did not change"
    ;;

  cursor-follows-screen)
    # The cursor becomes the one of the control under the pointer when a key or the level
    # start changes the screen, without waiting for the mouse to move.
    start_xvfb
    start_game
    xdotool mousemove 142 534
    sleep 0.3
    arrow=$("$CURSOR_PROBE")
    xdotool key Return
    expect_state menu
    sleep 0.3
    after_key=$("$CURSOR_PROBE")
    xdotool mousemove 143 535
    sleep 0.3
    expect_eq "$after_key" "$("$CURSOR_PROBE")" "cursor over Nová hra after Enter"
    [[ $after_key != "$arrow" ]] || fail "the cursor stayed the arrow"
    xdotool click 1
    expect_state prelevel1
    xdotool mousemove 400 300
    sleep 0.3
    xdotool key Return
    expect_state level1
    sleep 0.3
    # The crosshair: 32 x 32 with its hot spot at the top-left pixel.
    expect_eq "$("$CURSOR_PROBE" | cut -d' ' -f1-4)" "32 32 0 0" "cursor over the playfield"
    ;;

  autoplay-headless)
    # The demo on the headless host wins the campaign with a fixed seed.
    cd "$WORK"
    CINEGARD_SEED=3 ./cinegard --autoplay --headless >"$TRACE" 2>"$WORK/demo.err" ||
      fail "the demo did not win: $(cat "$WORK/demo.err")"
    expect_campaign
    ;;

  autoplay-campaign)
    # The demo in the real window wins the whole campaign and leaves through "Koniec".
    start_xvfb 800x600
    CINEGARD_SEED=3 start_game --autoplay
    for _ in $(seq 480); do
      grep -q '^exit' "$TRACE" && break
      sleep 1
    done
    expect_exit 0
    expect_campaign
    ;;

  tick-rate)
    # On a 144 Hz display level 1 ticks once per displayed frame; with --tick-rate 60, sixty
    # times a second. Figures over 4 s of play, printed for the record.
    start_xvfb
    xrandr --newmode m144 $(cvt 800 600 144 | sed -n 's/Modeline "[^"]*"//p')
    xrandr --addmode screen m144
    xrandr --output screen --mode m144
    for rate in none 60; do
      args=()
      [[ $rate == none ]] || args=(--tick-rate "$rate")
      : >"$TRACE"
      CINEGARD_FRAMELOG=$WORK/frames-$rate start_game "${args[@]}"
      to_menu
      xdotool mousemove 140 534 click 1
      expect_state prelevel1
      xdotool key Return
      expect_state level1
      sleep 0.5
      from=$(($(wc -l <"$WORK/frames-$rate") + 1))
      sleep 4
      read -r per_second median < <(tick_figures "$WORK/frames-$rate" "$from")
      echo "tick rate $rate: $per_second ticks a second, median interval $median ms"
      if [[ $rate == none ]]; then
        awk -v r="$per_second" 'BEGIN { exit !(r > 100) }' ||
          fail "one tick per 144 Hz frame: got $per_second ticks a second"
      else
        awk -v m="$median" 'BEGIN { exit !(m >= 16.333 && m <= 17.0) }' ||
          fail "--tick-rate 60: median interval $median ms, expected 16.67 ms within 2%"
      fi
      kill "$GAME_PID"
      wait "$GAME_PID" 2>/dev/null || true
      GAME_PID=
    done
    ;;

  scale-fit)
    # --scale fit on a 1920 x 1080 screen: the layout 1440 x 1080 at (240, 0), black bars beside
    # it; a game pixel (x, y) shows at (240 + 1.8 x, 1.8 y), and the labels and the password box
    # answer there.
    start_xvfb 1920x1080
    start_game --scale fit
    to_menu
    xdotool mousemove 942 963  # over "Heslo", (390, 535) in the game
    shot_until "$WORK/scaled-menu.png" 879 932 142 58 FFFF00 150
    for p in "0 540" "239 540" "1680 540" "1919 1079"; do
      expect_eq "$(pixel "$WORK/scaled-menu.png" $p)" 000000 "black bar at $p"
    done
    for p in "240 540" "960 100" "1679 540"; do
      [[ $(pixel "$WORK/scaled-menu.png" $p) != 000000 ]] || fail "scaled menu picture missing at $p"
    done
    expect_gt "$(count_colour "$WORK/scaled-menu.png" 879 932 142 58 FFFF00)" 150 "yellow Heslo"
    expect_eq "$(count_colour "$WORK/scaled-menu.png" 384 932 225 58 FFFF00)" 0 \
      "Nová hra not yellow"
    # The password box at its scaled place, typed into.
    xdotool mousemove 949 961 click 1
    expect_state heslo
    sleep 0.5
    xdotool type --delay 80 Krab
    shot "$WORK/scaled-box.png"
    expect_gt "$(count_colour "$WORK/scaled-box.png" 654 414 612 54 0a246a)" 3000 \
      "the box's title bar"
    xdotool key Escape
    sleep 0.5
    # "Koniec" at (640, 535) ends the game.
    xdotool mousemove 1392 963 click 1
    expect_trace "exit 0"
    expect_exit 0
    ;;

  alt-enter)
    # Alt+Enter during level 1 with --scale fit on a 1920 x 1080 screen: a normal 800 x 600
    # window, the picture following its size when resized, and back over the whole screen; the
    # level goes on throughout.
    start_xvfb 1920x1080
    start_game --scale fit
    to_menu
    xdotool mousemove 492 962 click 1  # "Nová hra", (140, 534) in the game
    expect_state prelevel1
    xdotool key Return
    expect_state level1
    # The crosshair scaled with the picture (1.8 times), its hot spot still its top-left pixel.
    xdotool mousemove 960 500
    sleep 0.3
    expect_eq "$("$CURSOR_PROBE" | cut -d' ' -f1-4)" "58 58 0 0" "the scaled crosshair"
    wid=$(xdotool search --name '^cinegard$' | head -n1)
    geometry() { xwininfo -id "$wid" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
    xdotool key alt+Return
    sleep 0.5
    expect_eq "$(geometry)" 800x600 "the window after Alt+Enter"
    xdotool windowsize "$wid" 1000 600
    sleep 0.5
    expect_eq "$(geometry)" 1000x600 "the resized window"
    # At (560, 240) on the screen: bars 100 px wide, the picture between them.
    shot "$WORK/resized.png"
    expect_eq "$(pixel "$WORK/resized.png" 565 540)" 000000 "the left bar"
    expect_eq "$(pixel "$WORK/resized.png" 1555 540)" 000000 "the right bar"
    [[ $(pixel "$WORK/resized.png" 1060 400) != 000000 ]] || fail "the picture in the window"
    xdotool key alt+Return
    sleep 0.5
    expect_eq "$(geometry)" 1920x1080 "the window after Alt+Enter again"
    expect_eq "$(last_state)" level1 "the level after Alt+Enter twice"
    expect_eq "$(grep -c '^state ' "$TRACE")" 4 "no state change"
    xdotool key Escape
    expect_state menu
    xdotool mousemove 1392 963 click 1  # "Koniec"
    expect_exit 0
    ;;

  scale-fit-replay)
    # A session played with --scale fit on a 1920 x 1080 screen is recorded in game coordinates:
    # every pointer position in the recording is the game pixel under the screen pixel, and the
    # recording replays (no window, one to one) to the live trace line for line.
    start_xvfb 1920x1080
    CINEGARD_SEED=5 start_game --scale fit --record "$WORK/scaled.rec"
    to_menu
    xdotool mousemove 492 962 click 1  # "Nová hra"
    expect_state prelevel1
    xdotool key Return
    expect_state level1
    expect_trace "clock " 15
    # The playfield (800 x 550, shown at 240..1679 x 0..989) takes the clicks on it, corners
    # included; the bars and the strip below it do not.
    playfield=("780 864" "960 200" "240 0" "1679 989" "1300 700")
    elsewhere=("239 500" "1680 500" "100 864" "1679 990" "960 1040")
    for p in "${playfield[0]}" "${elsewhere[0]}" "${playfield[1]}" "${elsewhere[1]}" \
      "${playfield[2]}" "${elsewhere[2]}" "${playfield[3]}" "${elsewhere[3]}" \
      "${playfield[4]}" "${elsewhere[4]}"; do
      xdotool mousemove $p click 1
      sleep 0.1
    done
    for _ in $(seq 100); do
      (($(grep -c '^shot ' "$TRACE") >= ${#playfield[@]})) && break
      sleep 0.05
    done
    expect_eq "$(grep '^shot ' "$TRACE" | cut -d' ' -f2-3 | tr '\n' ',')" \
      "$(for p in "${playfield[@]}"; do echo "$(fit_game $p)"; done | tr '\n' ',')" \
      "the shots, in game coordinates"
    xdotool key Escape
    expect_state menu
    xdotool mousemove 1392 963 click 1  # "Koniec"
    expect_exit 0
    # The button presses: each click's game pixel, in order.
    want=("492 962")
    for i in "${!playfield[@]}"; do want+=("${playfield[i]}" "${elsewhere[i]}"); done
    want+=("1392 963")
    expect_eq "$(awk '$1 == "down" { print $2, $3 }' "$WORK/scaled.rec" | tr '\n' ',')" \
      "$(for p in "${want[@]}"; do echo "$(fit_game $p)"; done | tr '\n' ',')" \
      "the presses recorded"
    # No pointer position outside what the screen maps to (-134..933 x 0..599).
    awk '$1 ~ /^(move|down|up|cursor)$/ && ($2 < -134 || $2 > 933 || $3 < 0 || $3 > 599)' \
      "$WORK/scaled.rec" >"$WORK/outside"
    [[ ! -s $WORK/outside ]] || fail "window pixels in the recording: $(head -n3 "$WORK/outside")"
    expect_gt "$(grep -c '^move ' "$WORK/scaled.rec")" 5 "moves recorded"
    "$WORK/cinegard" --replay "$WORK/scaled.rec" >"$WORK/replayed" 2>"$WORK/replay.err" ||
      fail "replay failed: $(cat "$WORK/replay.err")"
    diff "$TRACE" "$WORK/replayed" >&2 || fail "the replay's trace differs"
    ;;

  scale-fit-small)
    # --scale fit in a window smaller than the layout: the picture at half size, and the
    # password box in the middle of the window, where its OK button takes the click.
    start_xvfb
    start_game --window --scale fit
    to_menu
    wid=$(xdotool search --name '^cinegard$' | head -n1)
    xdotool windowsize "$wid" 400 300
    wait_placement "$wid" 400 300
    # A game pixel (gx, gy) shows at (x + gx / 2, y + gy / 2).
    xdotool mousemove $((x + 197)) $((y + 267)) click 1  # "Heslo"
    expect_state heslo
    sleep 0.5
    xdotool type --delay 80 Krab
    shot "$WORK/small-box.png"
    # The box (340 x 140 game pixels) is centred on the window: its title bar spans the
    # window's middle (115..284 x 115..127), not its top-left part.
    expect_gt "$(count_colour "$WORK/small-box.png" $((x + 120)) $((y + 117)) 160 8 0a246a)" 1000 \
      "the box's title bar in the window's middle"
    # OK at (310..389, 332..357) in the game.
    xdotool mousemove $((x + 175)) $((y + 172)) click 1
    expect_state prelevel5
    ;;

  scale-fit-shoot)
    # With --scale fit on 1920 x 1080, a click at the scaled position of a soldier hits him: the
    # soldier in the cinema's window of level 5 at (686, 290), whose hit box is 44 x 58, and in
    # level 1 a soldier passing (300, 480) on his way to the door.
    start_xvfb 1920x1080
    CINEGARD_SEED=11 start_game --scale fit
    to_menu
    # Level 5 first, while the aircraft is at its start: the window soldier shows 100 ticks
    # into the level, for 30 ticks, and this one chance comes before the level is lost.
    xdotool mousemove 949 961 click 1  # "Heslo"
    expect_state heslo
    sleep 0.5
    xdotool type --delay 80 Krab
    xdotool key Return
    expect_state prelevel5
    xdotool mousemove 1475 522 key Return
    expect_state level5
    expect_eq "$(fit_game 1475 522)" "686 290" "the window soldier's place"
    click_until_shot "686 290 window$" level5 || fail "the window soldier was not hit"
    xdotool key Escape
    expect_state menu
    xdotool mousemove 492 962 click 1  # "Nová hra"
    expect_state prelevel1
    xdotool mousemove 780 864 key Return
    expect_state level1
    expect_eq "$(fit_game 780 864)" "300 480" "the street point"
    click_until_shot "300 480 slot [0-9]* kind 1$" level1 || fail "no soldier was hit at (300, 480)"
    ;;

  alt-enter-openbox)
    # Under a window manager (openbox) on 1920 x 1080 with --scale fit: Alt+Enter during level 1
    # turns the full-screen window into a framed 800 x 600 one, back, and into a window again;
    # the picture is drawn at each new size (the bars, "PAUZA" over the covered street and the
    # labels where the mapping puts them) even though the level is paused, and the paused level
    # goes on afterwards with its street in view.
    start_xvfb 1920x1080
    start_wm
    CINEGARD_SEED=7 start_game --scale fit
    wid=$(xdotool search --name '^cinegard$' | head -n1)
    # street_at FILE X Y W H: the level's street fills the rectangle to its edges.
    street_at() {
      local f=$1 x=$2 y=$3 w=$4 h=$5
      for p in "$x $((y + h / 3))" "$((x + w - 1)) $((y + h / 3))" "$((x + w / 2)) $y"; do
        [[ $(pixel "$f" $p) != 000000 ]] || fail "no street at $p in $f"
      done
    }
    # picture_at FILE X Y W H [BAR]: checks that the screenshot shows the paused level's picture
    # in the rectangle: "PAUZA" in yellow on the covered street, the clock's and the soldiers'
    # white labels at their places, and black bars BAR pixels wide beside it.
    picture_at() {
      local f=$1 x=$2 y=$3 w=$4 h=$5 bar=${6:-0}
      # "PAUZA" at (280, 240), 240 x 70 in the game.
      expect_gt "$(count_colour "$f" $((x + 280 * w / 800)) $((y + 240 * h / 600)) \
        $((240 * w / 800)) $((70 * h / 600)) ffff00)" $((w / 8)) "PAUZA in $f"
      # "Čas:" at (16, 560), 90 x 27 in the game; "Vojakov:" at (590, 560), 126 x 27.
      expect_gt "$(count_colour "$f" $((x + 16 * w / 800)) $((y + 560 * h / 600)) \
        $((90 * w / 800)) $((27 * h / 600)) ffffff)" $((w / 20)) "the clock's label in $f"
      expect_gt "$(count_colour "$f" $((x + 590 * w / 800)) $((y + 560 * h / 600)) \
        $((126 * w / 800)) $((27 * h / 600)) ffffff)" $((w / 20)) "the soldiers' label in $f"
      if ((bar > 0)); then
        for p in "$((x - bar)) $((y + h / 3))" "$((x - 1)) $((y + h - 1))" \
          "$((x + w)) $((y + h / 3))" "$((x + w + bar - 1)) $y"; do
          expect_eq "$(pixel "$f" $p)" 000000 "the bar at $p in $f"
        done
      fi
    }
    read -r x y w h < <(window_placement "$wid")
    expect_eq "$x $y $w $h" "0 0 1920 1080" "the full-screen window"
    to_menu
    xdotool mousemove 492 962 click 1  # "Nová hra"
    expect_state prelevel1
    xdotool mousemove 960 400 key Return
    expect_state level1
    expect_trace "clock " 15
    xdotool key p
    expect_trace "pause on"
    clocks=$(grep -c '^clock ' "$TRACE")
    shot "$WORK/full1.png"
    picture_at "$WORK/full1.png" 240 0 1440 1080 240
    # A window with openbox's frame: its inside shows the picture at one to one.
    xdotool key alt+Return
    wait_placement "$wid" 800 600
    ((y > 0)) || fail "no title bar above the window at $x $y"
    shot "$WORK/window.png"
    picture_at "$WORK/window.png" "$x" "$y" 800 600
    # Resized to 1000 x 600: bars of 100 pixels beside the picture.
    xdotool windowsize "$wid" 1000 600
    wait_placement "$wid" 1000 600
    shot "$WORK/resized.png"
    picture_at "$WORK/resized.png" $((x + 100)) "$y" 800 600 100
    # Full screen again, at the screen's corner without the frame; then a window again, drawn
    # at its size.
    xdotool key alt+Return
    wait_placement "$wid" 1920 1080 0 0
    shot "$WORK/full2.png"
    picture_at "$WORK/full2.png" 240 0 1440 1080 240
    expect_eq "$(xprop -id "$wid" _NET_FRAME_EXTENTS | cut -d= -f2)" " 0, 0, 0, 0" \
      "the frame in full screen"
    xdotool key alt+Return
    wait_placement "$wid" 800 600
    shot "$WORK/window2.png"
    picture_at "$WORK/window2.png" "$x" "$y" 800 600
    # The level is where it was: still paused, its clock stopped, no state changed; P goes on.
    expect_eq "$(grep -c '^clock ' "$TRACE")" "$clocks" "clock lines while paused"
    expect_eq "$(grep -e '^state ' -e '^level ' -e '^pause ' "$TRACE" | tr '\n' ',')" \
      "state intro,state menu,state prelevel1,state level1,level 1 soldiers 30,pause on," \
      "the game's state"
    xdotool key p
    expect_trace "pause off"
    expect_clock_past "$clocks"
    shot "$WORK/resumed.png"
    street_at "$WORK/resumed.png" "$x" "$y" 800 550
    xdotool key Escape
    expect_state menu
    read -r x y w h < <(window_placement "$wid")
    xdotool mousemove $((x + 653)) $((y + 534)) click 1  # "Koniec" at one to one
    expect_exit 0
    ;;

  wayland)
    # A native Wayland client (SDL's wayland driver) of GNOME's compositor nested in a private
    # Xvfb, on a machine without a GPU, where SDL has no window surface of its own: the game
    # draws through the renderer SDL has, and keys typed into the compositor's window reach it.
    command -v mutter >/dev/null || fail "mutter is not installed (scripts/install-deps)"
    start_xvfb 1600x1200
    export XDG_RUNTIME_DIR=$WORK/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    dbus-run-session -- bash -c 'echo $$ >"$XDG_RUNTIME_DIR/mutter.pid"
      MUTTER_DEBUG_DUMMY_MODE_SPECS=1280x1024 exec mutter --nested --wayland \
        --wayland-display cinegard-e2e' >"$WORK/mutter.log" 2>&1 &
    for _ in $(seq 300); do
      [[ -S $XDG_RUNTIME_DIR/cinegard-e2e && -s $XDG_RUNTIME_DIR/mutter.pid ]] && break
      sleep 0.1
    done
    WM_PID=$(cat "$XDG_RUNTIME_DIR/mutter.pid" 2>/dev/null || true)
    [[ -S $XDG_RUNTIME_DIR/cinegard-e2e ]] || fail "mutter did not start: $(tail -5 "$WORK/mutter.log")"
    WAYLAND_DISPLAY=cinegard-e2e SDL_VIDEODRIVER=wayland CINEGARD_TRACE=$TRACE \
      "$WORK/cinegard" --scale fit >"$WORK/game.log" 2>&1 &
    GAME_PID=$!
    wait_trace "first-present" 20 || fail "the game drew nothing: $(cat "$WORK/game.log")"
    for _ in $(seq 50); do
      xdotool key Return
      [[ $(last_state) == menu ]] && break
      sleep 0.2
    done
    expect_state menu
    xdotool key Escape
    kill "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=
    expect_eq "$(cat "$WORK/game.log")" "" "the game's messages"
    ;;

  two-monitors)
    # Two monitors, the primary (1024 x 768) on the right of a 1280 x 1024 one: the game covers
    # the primary from its corner; Alt+Enter makes a window centred on the monitor the game is
    # on and full screen covers that monitor, also after the window was moved to the other one.
    mkdir "$WORK/xorg"
    status=0
    dummy_xorg_start "$WORK/xorg" || status=$?
    XVFB_PID=${DUMMY_XORG_PID:-}
    ((status == 0)) || fail "the dummy X server did not start: $(tail -5 "$WORK/xorg/server.out")"
    xrandr --output DUMMY1 --primary
    # The dummy driver reports DUMMY1 connected only once the outputs are probed again; SDL
    # leaves out outputs that are not connected.
    xrandr >/dev/null
    start_game
    wid=$(xdotool search --name '^cinegard$' | head -n1)
    wait_placement "$wid" 1024 768 1280 0  # the primary, from its corner
    to_menu
    xdotool key alt+Return
    wait_placement "$wid" 800 600 1392 84  # centred on the primary
    xdotool windowmove "$wid" 100 100
    wait_placement "$wid" 800 600 100 100  # moved to the left monitor
    xdotool key alt+Return
    wait_placement "$wid" 1280 1024 0 0  # full screen on the left monitor
    # The menu drawn at the monitor's corner, one to one.
    shot "$WORK/left.png"
    [[ $(pixel "$WORK/left.png" 400 300) != 000000 ]] || fail "the menu on the left monitor"
    xdotool key alt+Return
    wait_placement "$wid" 800 600 240 212  # centred on the left monitor
    expect_eq "$(grep '^state ' "$TRACE" | tr '\n' ',')" "state intro,state menu," "the game's state"
    xdotool key alt+Return
    wait_placement "$wid" 1280 1024 0 0
    xdotool mousemove 640 535 click 1  # "Koniec"
    expect_exit 0
    ;;

  *)
    fail "unknown case $case_name"
    ;;
esac
echo "PASS: $case_name"
