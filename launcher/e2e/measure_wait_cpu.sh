#!/usr/bin/env bash
# Measures the CPU time Modset uses while it waits for a 10-second program under a private Xvfb:
# /proc/<pid>/schedstat (nanoseconds on the CPU) sampled 1 s after the start and again just
# before the program ends. Prints the figures; asserts nothing.
#   measure_wait_cpu.sh <path to Modset>
source "$(dirname "$0")/xvfb_env.sh"
MODSET_BIN=${1:?path to Modset}
start_xvfb
cpu_ns() { awk '{print $1}' "/proc/$1/schedstat"; }
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

"$MODSET_BIN" MODSET=800x600 sleep 10 &
pid=$!
sleep 1
[ "$(root_size)" = "800x600" ] || fail "not switched"
start_ns=$(cpu_ns "$pid")
sleep 8.5
end_ns=$(cpu_ns "$pid")
end_ticks=$(ticks "$pid")
wait "$pid"
[ "$(root_size)" = "1024x768" ] || fail "not switched back"
echo "CPU while waiting (8.5 s window): $(( (end_ns - start_ns) / 1000 )) us"
echo "CPU from start to the end of the wait: $(( end_ns / 1000 )) us (utime+stime ticks: $end_ticks)"
