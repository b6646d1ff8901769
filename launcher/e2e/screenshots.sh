#!/usr/bin/env bash
# Takes the documentation screenshots of the dialog and the error box under a private Xvfb.
#   screenshots.sh <path to Modset> <output folder>
source "$(dirname "$0")/xvfb_env.sh"
MODSET_BIN=${1:?path to Modset}
OUT=${2:?output folder}
start_xvfb
"$MODSET_BIN" & pid=$!
wait_window "Modset - Set Resolution" >/dev/null
sleep 0.5
import -window root "$E2E_TMP/root.png"
/usr/bin/convert "$E2E_TMP/root.png" -crop 313x123+278+126 +repage "$OUT/modset-dialog.png"
kill "$pid"; wait "$pid" 2>/dev/null || true
"$MODSET_BIN" MODSET=800X600 x & pid=$!
box=$(wait_window Modset)
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$box")"
import -window root "$E2E_TMP/root.png"
/usr/bin/convert "$E2E_TMP/root.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$OUT/modset-error-box.png"
kill "$pid"; wait "$pid" 2>/dev/null || true
echo "wrote $OUT/modset-dialog.png and $OUT/modset-error-box.png"
