# Helpers shared by the Windows end-to-end scripts: a private Xvfb, a private Wine prefix (a
# linked copy of the project's, so its Wine server and desktop process belong to this test and
# this display alone), and waiting for lines in a file.
#   source scripts/wine-e2e-lib.sh; start_xvfb WIDTHxHEIGHT
set -euo pipefail
WINE_RUN="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/cmake/wine-run"
export WINEDEBUG=-all
# Under scripts/test-windows, in its folder, which it clears of Wine servers when it ends.
E2E_TMP=$(mktemp -d -p "${CINEGARD_WINE_TMP:-${TMPDIR:-/tmp}}")
XVFB_PID=""
shared_prefix=${WINEPREFIX:-$HOME/.cache/cinegard-wine}
WINEPREFIX=$shared_prefix DISPLAY= "$WINE_RUN" cmd /c exit 0 >/dev/null 2>&1 || true
# Hard links for Wine's files; real copies of the registry, which the server rewrites.
cp -al "$shared_prefix" "$E2E_TMP/prefix"
rm -f "$E2E_TMP"/prefix/*.reg
cp -a "$shared_prefix"/*.reg "$E2E_TMP/prefix/"
export WINEPREFIX=$E2E_TMP/prefix
# with_game: for a script that runs the game in the background as $GAME_PID: the game is ended
# before the clean-up; screenshots go to $shots (E2E_SHOTS=<folder> keeps them).
with_game() {
  GAME_PID=""
  trap '[ -z "$GAME_PID" ] || kill "$GAME_PID" 2>/dev/null || true; e2e_cleanup' EXIT
  shots=${E2E_SHOTS:-$E2E_TMP/shots}
  mkdir -p "$shots"
}
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
e2e_cleanup() {
  # The server and every Wine process of the private prefix end before the prefix is removed.
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$E2E_TMP"
}
start_xvfb() {
  local n
  for n in $(seq 140 199); do
    if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then
      Xvfb ":$n" -screen 0 "${1}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
      XVFB_PID=$!
      export DISPLAY=":$n"
      local i
      for i in $(seq 50); do
        # Ours only when its lock names our server: a test started at the same moment may have
        # taken the number first (ours then ends), and its server would answer as well.
        if xdpyinfo >/dev/null 2>&1; then
          [ "$(tr -d ' \n' </tmp/.X$n-lock 2>/dev/null)" = "$XVFB_PID" ] && return 0
          break
        fi
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
      done
      kill "$XVFB_PID" 2>/dev/null || true
      wait "$XVFB_PID" 2>/dev/null || true
      XVFB_PID=""
    fi
  done
  fail "no free display number"
}
# wait_line FILE REGEX [SECONDS]: waits until a line of FILE matches.
wait_line() {
  local file=$1 re=$2 limit=${3:-30} i
  for i in $(seq $((limit * 10))); do
    grep -qE "$re" "$file" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "--- $file:" >&2
  cat "$file" >&2 2>/dev/null || true
  fail "no line matching '$re' in $(basename "$file") after ${limit}s"
}
# back_to_menu: Escape in a level, and a new "state menu" in $trace.
back_to_menu() {
  local menus
  menus=$(grep -c '^state menu$' "$trace" || true)
  xdotool key Escape
  for _ in $(seq 300); do
    [ "$(grep -c '^state menu$' "$trace")" -gt "$menus" ] && return 0
    sleep 0.1
  done
  fail "Escape did not lead back to the menu"
}
shot() { import -window root "$1"; }
# pixel PNG X Y: the colour there, as ImageMagick writes it (srgb(r,g,b)).
pixel() { /usr/bin/convert "$1" -format "%[pixel:p{$2,$3}]" info:; }
# black PNG X Y, lit PNG X Y: a bar's pixel, a pixel of the picture.
black() {
  [ "$(pixel "$1" "$2" "$3")" = "srgb(0,0,0)" ] || fail "not black at ($2, $3) in $(basename "$1")"
}
lit() {
  [ "$(pixel "$1" "$2" "$3")" != "srgb(0,0,0)" ] || fail "no picture at ($2, $3): $(basename "$1")"
}
# expect_geometry REGEX WHAT: waits until the client area of the window $wid, WIDTHxHEIGHT+X+Y,
# matches; its corner in $gx, $gy.
expect_geometry() {
  local g="" WIDTH HEIGHT X Y SCREEN WINDOW
  for _ in $(seq 30); do
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    g="${WIDTH}x${HEIGHT}+${X}+${Y}"
    gx=$X
    gy=$Y
    [[ $g =~ ^$1$ ]] && return 0
    sleep 0.1
  done
  fail "the window is $g, not $1 ($2)"
}
# expect_shot COUNT "X Y": waits for a shot line after the COUNT there were in $trace, and
# checks that the last one is at the game's (X, Y).
last_shot() { grep '^shot ' "$trace" | tail -n 1; }
expect_shot() {
  local before=$1 want=$2
  for _ in $(seq 50); do
    [ "$(grep -c '^shot ' "$trace")" -gt "$before" ] && break
    sleep 0.1
  done
  last_shot | grep -qE "^shot $want " || fail "the last shot is '$(last_shot)', not at ($want)"
}
# scaled_shots X Y X10 BAR_X: in a level, clicks at the screen's (X, Y), the game's (400, 300),
# on a bar at (BAR_X, Y), and at (X10, Y), the game's (410, 300): a shot at each of the two game
# places, none from the bar.
scaled_shots() {
  local n
  n=$(grep -c '^shot ' "$trace" || true)
  xdotool mousemove "$1" "$2" click 1
  expect_shot "$n" "400 300"
  n=$(grep -c '^shot ' "$trace")
  xdotool mousemove "$4" "$2" click 1
  sleep 0.3
  xdotool mousemove "$3" "$2" click 1
  expect_shot "$n" "410 300"
  [ "$(grep -c '^shot ' "$trace")" = $((n + 1)) ] || fail "a click on the bar shot"
}
# quit_game X Y: "Koniec" clicked at the screen's (X, Y) in the menu; the game, started in the
# background as $GAME_PID, ends with status 0.
quit_game() {
  xdotool mousemove "$1" "$2" click 1
  wait_line "$trace" '^exit 0$'
  wait "$GAME_PID" || fail "the game ended with status $?"
  GAME_PID=""
}
# cursor_probe: builds the probe of the X server's cursor (screenshots leave it out) and prints
# its path; the probe prints "width height hot-x hot-y serial".
cursor_probe() {
  local src
  src="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/game/e2e/cursor_probe.cpp"
  g++ -o "$E2E_TMP/cursor_probe" "$src" -lX11 -lXfixes || fail "cannot build the cursor probe"
  echo "$E2E_TMP/cursor_probe"
}

# Clicks "Heslo" in the menu (at 390, 533, or at X Y on the screen: open_password_box X Y) and
# waits for the native password box; its window id in $box. Needs $trace, the game's trace file.
open_password_box() {
  xdotool mousemove "${1:-390}" "${2:-533}" click 1
  wait_line "$trace" '^state heslo$'
  box=""
  for _ in $(seq 100); do
    box=$(xdotool search --name '^Zu zuvi !$' 2>/dev/null | head -1 || true)
    [ -n "$box" ] && break
    sleep 0.1
  done
  [ -n "$box" ] || fail "the password box did not open"
  sleep 0.5
}
