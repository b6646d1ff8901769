# Helpers for the game's end-to-end tests: a private Xvfb, a copy of the game in a temporary
# folder, the game's trace, xdotool input and screenshot pixels. Sourced by e2e-game.sh and
# run-game.
CONVERT=/usr/bin/convert

# e2e_setup GAME IMAGES: copies the program and its pictures into a fresh folder ($WORK).
e2e_setup() {
  WORK=$(mktemp -d /tmp/cinegard-e2e.XXXXXX)
  cp "$1" "$WORK/cinegard"
  cp -r "$2" "$WORK/images"
  TRACE=$WORK/trace
  : >"$TRACE"
  XVFB_PID=
  WM_PID=
  GAME_PID=
  trap e2e_cleanup EXIT
}

e2e_cleanup() {
  if [[ -n ${GAME_PID:-} ]]; then kill "$GAME_PID" 2>/dev/null || true; fi
  if [[ -n ${WM_PID:-} ]]; then kill "$WM_PID" 2>/dev/null || true; fi
  if [[ -n ${XVFB_PID:-} ]]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  if [[ -z ${KEEP_WORK:-} ]]; then rm -rf "$WORK"; fi
}

# start_xvfb [WxH]: a server on a free display; sets DISPLAY.
start_xvfb() {
  local size=${1:-1024x768}
  local fdfile=$WORK/display
  : >"$fdfile"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fdfile" 2>/dev/null &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [[ -s $fdfile ]] && break
    sleep 0.05
  done
  [[ -s $fdfile ]] || fail "Xvfb did not start"
  export DISPLAY=:$(head -n1 "$fdfile")
}

# start_wm: openbox on the display, waited for until it manages the screen.
start_wm() {
  XDG_CONFIG_HOME=$WORK/wm-config XDG_CACHE_HOME=$WORK/wm-cache openbox --sm-disable \
    >"$WORK/wm.log" 2>&1 &
  WM_PID=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  fail "openbox did not start: $(cat "$WORK/wm.log")"
}

# window_placement WID: "X Y W H" of the window's inside on the screen.
window_placement() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}

# wait_placement WID W H [X Y]: waits until the window's inside is W x H (at X, Y); leaves its
# placement in x, y, w and h.
wait_placement() {
  local wid=$1
  shift
  for _ in $(seq 50); do
    read -r x y w h < <(window_placement "$wid")
    [[ "$w $h" == "$1 $2" && ($# -lt 4 || "$x $y" == "$3 $4") ]] && return 0
    sleep 0.1
  done
  fail "the window is ${w}x$h at $x,$y, expected $1x$2${3:+ at $3,$4}"
}

# start_game [ARGS...]: runs the copied program with the trace on and waits for its window.
start_game() {
  CINEGARD_TRACE=$TRACE "$WORK/cinegard" "$@" >"$WORK/game.log" 2>&1 &
  GAME_PID=$!
  wait_trace "first-present" 15 || wait_trace "message" 1 || fail "the game did not show its window"
  local wid
  wid=$(timeout 10 xdotool search --sync --name '^cinegard$' | head -n1)
  timeout 10 xdotool windowfocus --sync "$wid" 2>/dev/null || true
  sleep 0.2
}

# expect_exit STATUS: waits for the game to end and checks its exit status.
expect_exit() {
  local status=0
  wait "$GAME_PID" || status=$?
  GAME_PID=
  expect_eq "$status" "$1" "exit status"
}

fail() {
  echo "FAIL: $*" >&2
  if [[ -f ${TRACE:-/nonexistent} ]]; then
    echo "--- trace:" >&2
    cat "$TRACE" >&2
  fi
  exit 1
}

# wait_trace PATTERN [SECONDS]: waits until a trace line starts with PATTERN.
wait_trace() {
  local pattern=$1 limit=${2:-10}
  local steps=$((limit * 20))
  for _ in $(seq "$steps"); do
    grep -q "^$pattern" "$TRACE" && return 0
    sleep 0.05
  done
  return 1
}

expect_trace() { wait_trace "$1" "${2:-10}" || fail "no trace line '$1'"; }

# The last state the trace recorded.
last_state() { grep '^state ' "$TRACE" | tail -n1 | cut -d' ' -f2-; }

expect_state() {
  local want=$1
  for _ in $(seq 100); do
    [[ $(last_state) == "$want" ]] && return 0
    sleep 0.05
  done
  fail "state is '$(last_state)', expected '$want'"
}

shot() {
  sleep 0.3  # let the last frame reach the screen
  import -window root "$1"
  if [[ -n ${E2E_SHOTS:-} ]]; then
    mkdir -p "$E2E_SHOTS"
    cp "$1" "$E2E_SHOTS/"
  fi
}

# pixel FILE X Y: the pixel's colour as RRGGBB.
pixel() { $CONVERT "$1" -crop "1x1+$2+$3" -depth 8 -format '%[hex:p{0,0}]' info:; }

# count_colour FILE X Y W H RRGGBB: pixels of exactly that colour in the rectangle.
count_colour() {
  $CONVERT "$1" -crop "${4}x${5}+$2+$3" +repage -fill black +opaque "#$6" -fill white \
    -opaque "#$6" -format '%[fx:int(mean*w*h+0.5)]' info:
}

# brightness FILE X Y W H: the rectangle's mean brightness, 0 (all black) to 1000 (all white).
brightness() {
  $CONVERT "$1" -crop "${4}x${5}+$2+$3" +repage -format '%[fx:int(mean*1000)]' info:
}

# ink_box FILE X Y W H: "left width" of the non-black content of the rectangle (window x).
ink_box() {
  local geometry
  geometry=$($CONVERT "$1" -crop "${4}x${5}+$2+$3" +repage -fuzz 10% -trim -format '%X %w' info:)
  local off=${geometry%% *}
  echo "$(($2 + ${off#+})) ${geometry##* }"
}

# shot_until FILE X Y W H RRGGBB MIN: takes screenshots until more than MIN pixels of the
# rectangle have the colour (for up to 5 s), for changes that leave no trace line.
shot_until() {
  local f=$1 n
  for _ in $(seq 25); do
    shot "$f"
    n=$(count_colour "$f" "$2" "$3" "$4" "$5" "$6")
    ((n > $7)) && return 0
    sleep 0.2
  done
}

expect_eq() { [[ $1 == "$2" ]] || fail "$3: got '$1', expected '$2'"; }
expect_gt() { (($1 > $2)) || fail "$3: got $1, expected more than $2"; }

# Clicks "Heslo" in the menu and waits until its password box has opened.
open_password_box() {
  xdotool mousemove 394 534 click 1
  expect_state heslo
  sleep 0.5
}
