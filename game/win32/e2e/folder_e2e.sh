#!/usr/bin/env bash
# End to end: the Windows game installed in a folder whose name holds a letter outside the
# Western code page (C:\Hry\Ľubo\), started from another current folder, with its trace and its
# recording in a folder "Ján" under names holding "Ľ"; while it runs, another program changes
# the display's mode and the game's window follows. Then the recording replays to the same
# trace. All of it in a 1024 x 768 Wine virtual desktop on a private Xvfb.
#   folder_e2e.sh BIN_DIR DISPLAY_PROBE_EXE
# E2E_SHOTS=<folder> keeps the screenshots.
source "$(dirname "$0")/../../../scripts/wine-e2e-lib.sh"
bin=$1
display_probe=$2
trap 'e2e_cleanup' EXIT
start_xvfb 1024x768
shots=${E2E_SHOTS:-$E2E_TMP/shots}
mkdir -p "$shots"
# Wine turns the Unix arguments into Windows text by the locale: UTF-8.
export LC_ALL=C.UTF-8

home="$WINEPREFIX/drive_c/Hry/Ľubo"
mkdir -p "$home/images" "$WINEPREFIX/drive_c/Users/Ján"
cp "$bin/cinegard.exe" "$home/"
cp "$bin"/images/* "$home/images/"
trace="$WINEPREFIX/drive_c/Users/Ján/Ľ trace.txt"
export PROBE_OUT="$E2E_TMP/display.out"
state() { tr -d '\r' 2>/dev/null <"$PROBE_OUT" || true; }
wait_state() {
  local i
  for i in $(seq 300); do
    [[ "$(state)" =~ $1 ]] && return 0
    sleep 0.1
  done
  fail "$2: expected /$1/, got '$(state)'"
}

# Another current folder: the temporary one (Z:\tmp\...), not the program's.
cd "$E2E_TMP"
CINEGARD_TRACE='C:\Users\Ján\Ľ trace.txt' CINEGARD_SEED=5 \
  "$WINE_RUN" explorer /desktop=e2e,1024x768 "$display_probe" 'C:\Hry\Ľubo\cinegard.exe' \
  --record 'C:\Users\Ján\Ľ rec.txt' >"$E2E_TMP/game.log" 2>&1 &
wait_line "$trace" '^first-present ' 60
xdotool key Return
wait_line "$trace" '^state menu$'
wait_state "^window 1024x768 at 0,0 screen 1024x768" "the window over the screen"
shot "$shots/win-game-menu-1024.png"

# Another program switches the display: the window covers the new screen, then the old again.
echo 800x600 >"$PROBE_OUT.switch"
wait_state "^window 800x600 at 0,0 screen 800x600" "the window after a switch to 800 x 600"
shot "$shots/win-game-menu-800.png"
echo 1024x768 >"$PROBE_OUT.switch"
wait_state "^window 1024x768 at 0,0 screen 1024x768" "the window after the switch back"

# "Koniec" ends the game; the recording in C:\Users\Ján replays to the same trace.
xdotool mousemove 653 533 click 1
wait_line "$trace" '^exit 0$'
wait_state "^ended 0" "the game's end"
"$WINE_RUN" 'C:\Hry\Ľubo\cinegard.exe' --replay 'C:\Users\Ján\Ľ rec.txt' \
  >"$E2E_TMP/replay.txt" || fail "the replay failed"
cmp "$trace" "$E2E_TMP/replay.txt" || fail "the replay gives another trace"
echo "folder e2e under Wine: started from another folder in C:\\Hry\\Ľubo, followed a display" \
  "change, $(wc -l <"$trace") trace lines replayed alike from C:\\Users\\Ján"
