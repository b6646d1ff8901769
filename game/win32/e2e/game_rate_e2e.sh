#!/usr/bin/env bash
# End to end: the window timers keep time on a fast display. The Windows game under Wine on a
# private Xvfb switched to a fast mode (a cvt modeline, 144 Hz unless told): in level 1 the clock's
# lines come 1.00 s apart (within 5%), while the game ticks a frame per refresh. The game is
# ended by the trap.
#   game_rate_e2e.sh BIN_DIR [HZ]
source "$(dirname "$0")/../../../scripts/wine-e2e-lib.sh"
bin=$1
hz=${2:-144}
GAME_PID=""
STAMP_PID=""
trap '[ -z "$GAME_PID" ] || kill "$GAME_PID" 2>/dev/null || true
      [ -z "$STAMP_PID" ] || kill "$STAMP_PID" 2>/dev/null || true; e2e_cleanup' EXIT
start_xvfb 800x600
mode="800x600_$hz"
# shellcheck disable=SC2046 # the modeline's numbers are separate arguments
xrandr --newmode "$mode" $(cvt 800 600 "$hz" | sed -n 's/^Modeline "[^"]*"//p')
xrandr --addmode screen "$mode"
xrandr --output screen --mode "$mode"
xrandr --current | grep -q "\*" || fail "the $hz Hz mode is not current"
trace="$E2E_TMP/trace.txt"
stamped="$E2E_TMP/stamped.txt"
: >"$trace"
# Each trace line with the time it was written (the game flushes every line).
tail -n +1 -F "$trace" 2>/dev/null | while IFS= read -r line; do
  printf '%s %s\n' "$EPOCHREALTIME" "$line"
done >"$stamped" &
STAMP_PID=$!

CINEGARD_TRACE="$(winepath -w "$trace")" CINEGARD_SEED=5 "$WINE_RUN" "$bin/cinegard.exe" \
  >"$E2E_TMP/game.log" 2>&1 &
GAME_PID=$!
wait_line "$trace" '^first-present ' 60
xdotool key Return
wait_line "$trace" '^state menu$'
xdotool mousemove 140 533 click 1
wait_line "$trace" '^state prelevel1$'
xdotool key Return
wait_line "$trace" '^level 1 soldiers '
# The clock's seconds, with the pointer at rest away from the targets (at a fast rate the
# soldiers move faster, as in the original, and their penalties may end the level early).
xdotool mousemove 790 10
count=0
for _ in $(seq 200); do
  count=$(grep -c '^clock ' "$trace" || true)
  [ "$count" -ge 7 ] && break
  grep -q '^state lose$' "$trace" && break
  sleep 0.1
done
sleep 0.2
awk '$2 == "clock" { if (last != "") print $1 - last; last = $1 }' "$stamped" | head -6 \
  >"$E2E_TMP/gaps.txt"
echo "seconds between clock lines at $hz Hz: $(tr '\n' ' ' <"$E2E_TMP/gaps.txt")"
# Three gaps, or one when the level was lost before (the fast soldiers' penalties can end it in
# a few seconds at 240 Hz; the restarted timers of old gave no clock line at all there).
need=3
grep -q '^state lose$' "$trace" && need=1
[ "$(wc -l <"$E2E_TMP/gaps.txt")" -ge "$need" ] || fail "only $count clock lines at $hz Hz"
awk '$1 < 0.95 || $1 > 1.05 { bad = 1 } END { exit bad }' "$E2E_TMP/gaps.txt" ||
  fail "the clock does not keep time at $hz Hz"
echo "game rate e2e under Wine: the clock keeps time at $hz Hz"
