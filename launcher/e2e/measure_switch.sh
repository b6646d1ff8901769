#!/usr/bin/env bash
# Measures what a waited run costs around the program under a private Xvfb: the wall time of
# `Modset MODSET=800x600 true` (list, guardian, switch, program, switch back), 10 runs, against
# `Modset true` (no switch, no guardian). Prints the figures; asserts nothing.
#   measure_switch.sh <path to Modset>
source "$(dirname "$0")/xvfb_env.sh"
MODSET_BIN=${1:?path to Modset}
start_xvfb
ms() { echo $(( $(date +%s%N) / 1000000 )); }
run10() {
  local t0 t1
  t0=$(ms)
  for _ in 1 2 3 4 5 6 7 8 9 10; do "$MODSET_BIN" "$@" >/dev/null 2>&1 || true; done
  t1=$(ms)
  echo $(( (t1 - t0) / 10 ))
}
echo "Modset MODSET=800x600 true: $(run10 MODSET=800x600 true) ms a run (switch, guardian, switch back)"
echo "Modset true:                $(run10 true) ms a run (no display work but the list)"
[ "$(root_size)" = "1024x768" ] || fail "not switched back"
