# Helpers shared by the Windows end-to-end scripts: a private Xvfb, the project's Wine prefix
# with a server kept running for the test, and waiting for lines in a file.
#   source scripts/wine-e2e-lib.sh; start_xvfb WIDTHxHEIGHT
set -euo pipefail
WINE_RUN="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/cmake/wine-run"
export WINEPREFIX=${WINEPREFIX:-$HOME/.cache/cinegard-wine}
export WINEDEBUG=-all
E2E_TMP=$(mktemp -d)
XVFB_PID=""
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
e2e_cleanup() {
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
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
      done
      fail "Xvfb :$n did not start"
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
shot() { import -window root "$1"; }
# pixel PNG X Y: the colour there, as ImageMagick writes it (srgb(r,g,b)).
pixel() { /usr/bin/convert "$1" -format "%[pixel:p{$2,$3}]" info:; }
