# Sourced by the end-to-end scripts: starts a private Xvfb on a free display (1280 x 1024 at most),
# adds 640x480, 800x600 and 1024x768 through xrandr and switches to 1024 x 768. Everything started
# here is killed on exit.
set -euo pipefail
# The private X server is the whole desktop, even when the tests run inside a Wayland session.
unset WAYLAND_DISPLAY

E2E_TMP=$(mktemp -d /tmp/modset-e2e.XXXXXX)
XVFB_PID=""
e2e_cleanup() {
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

start_xvfb() {
  exec 9>"$E2E_TMP/displayfd"
  Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>"$E2E_TMP/xvfb.log" &
  XVFB_PID=$!
  exec 9>&-
  local n=0
  until [ -s "$E2E_TMP/displayfd" ]; do
    sleep 0.05; n=$((n + 1)); [ $n -lt 200 ] || fail "Xvfb did not start"
  done
  export DISPLAY=":$(head -n1 "$E2E_TMP/displayfd" | tr -d '[:space:]')"
  for size in "640 480" "800 600" "1024 768"; do
    set -- $size
    local name="${1}x${2}"
    # shellcheck disable=SC2046
    xrandr --newmode "$name" $(cvt "$1" "$2" 60 | sed -n 's/Modeline "[^"]*"//p')
    xrandr --addmode screen "$name"
  done
  xrandr -s 1024x768
  [ "$(root_size)" = "1024x768" ] || fail "could not set up 1024x768"
}

root_size() {
  xwininfo -root | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w "x" h}'
}

# Waits until a top-level window with this exact name exists; prints its id.
wait_window() {
  local name=$1 n=0 id=""
  while :; do
    id=$(xdotool search --name "^${name}\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1; n=$((n + 1)); [ $n -lt 100 ] || fail "no window named '$name'"
  done
}
