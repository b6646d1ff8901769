#!/usr/bin/env bash
# End to end: the Windows Modset under Wine, inside a 1024 x 768 Wine virtual desktop (where
# Wine offers and switches several display sizes) on a private Xvfb.
#   modset_e2e.sh BIN_DIR PROBE_EXE
# E2E_SHOTS=<folder> keeps the screenshots.
source "$(dirname "$0")/../../../scripts/wine-e2e-lib.sh"
bin=$1
probe=$2
trap 'e2e_cleanup' EXIT
start_xvfb 1280x1024
shots=${E2E_SHOTS:-$E2E_TMP/shots}
mkdir -p "$shots"
export PROBE_OUT="$E2E_TMP/probe.out"
nl=$'\n'
expect_eq() { [ "$2" = "$3" ] || fail "$1: expected '$3', got '$2'"; }
probe_record() { tr -d '\r' <"$PROBE_OUT" 2>/dev/null || true; }
winprobe=$(winepath -w "$probe")

# 1. The size switches for the probe, which gets its arguments intact; afterwards the size is
#    back (a second probe, started after Modset ended, sees it).
rm -f "$PROBE_OUT"
batch="$E2E_TMP/run.bat"
printf '@start /wait "" "%s" MODSET=800x600 %s a "b c"\r\n@%s after\r\n' \
  "$(winepath -w "$bin/Modset.exe")" "$winprobe" "$winprobe" >"$batch"
timeout 60 "$WINE_RUN" explorer /desktop=e2e,1024x768 cmd /c "$(winepath -w "$batch")" ||
  fail "Modset did not end"
expect_eq "switch, run, restore" "$(probe_record)" \
  "size 800x600${nl}arg <a>${nl}arg <b c>${nl}size 1024x768${nl}arg <after>"

# 2. A program path with blanks, next to a program that an unquoted path would start instead.
spaced="$E2E_TMP/my probe"
mkdir -p "$spaced"
cp "$probe" "$spaced/probe.exe"
cp "$probe" "$E2E_TMP/my.exe"
rm -f "$PROBE_OUT"
timeout 60 "$WINE_RUN" explorer /desktop=e2e,1024x768 "$bin/Modset.exe" "$(winepath -w "$spaced/probe.exe")" "x y" MODSET=2 ||
  fail "Modset did not end"
size2=$(probe_record | head -1)
expect_eq "path with blanks" "$(probe_record | tail -n +2)" "arg <x y>"
[ "$size2" != "size 1024x768" ] || fail "line 2 of the list did not switch the size"

# 3. A value that does not convert: the error box, then the dialog with the list; nothing runs.
rm -f "$PROBE_OUT"
"$WINE_RUN" explorer /desktop=e2e,1024x768 "$bin/Modset.exe" MODSET=800X600 "$winprobe" >/dev/null 2>&1 &
modset=$!
sleep 4
shot "$shots/win-modset-error-box.png"
xdotool key Return
sleep 2
shot "$shots/win-modset-dialog.png"
# Alt+C is "&Close".
xdotool key alt+c
for _ in $(seq 100); do kill -0 "$modset" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$modset" 2>/dev/null; then
  kill "$modset"
  fail "the error box or the dialog did not close with Enter and Alt+C"
fi
[ ! -e "$PROBE_OUT" ] || fail "the probe ran after a conversion error"
echo "modset e2e under Wine: switch and restore, quoting, error box then dialog"
