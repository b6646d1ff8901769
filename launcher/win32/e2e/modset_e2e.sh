#!/usr/bin/env bash
# End to end: the Windows Modset under Wine, inside a 1024 x 768 Wine virtual desktop (where
# Wine offers and switches several display sizes) on a private Xvfb.
#   modset_e2e.sh BIN_DIR PROBE_EXE FOCUS_PROBE_EXE READ_MANIFEST_EXE
# E2E_SHOTS=<folder> keeps the screenshots.
source "$(dirname "$0")/../../../scripts/wine-e2e-lib.sh"
bin=$1
probe=$2
focus_probe=$3
read_manifest=$4
trap 'e2e_cleanup' EXIT
# Wine turns the Unix arguments into Windows text by the locale: UTF-8.
export LC_ALL=C.UTF-8
start_xvfb 1280x1024
shots=${E2E_SHOTS:-$E2E_TMP/shots}
mkdir -p "$shots"
export PROBE_OUT="$E2E_TMP/probe.out"
nl=$'\n'
expect_eq() { [ "$2" = "$3" ] || fail "$1: expected '$3', got '$2'"; }
probe_record() { tr -d '\r' 2>/dev/null <"$PROBE_OUT" || true; }
# The focus probe starts Modset and keeps FOCUS_OUT holding one line about the dialog.
export FOCUS_OUT="$E2E_TMP/focus.out"
focus_state() { tr -d '\r' 2>/dev/null <"$FOCUS_OUT" || true; }
# with_focus_probe ARGS...: Modset started by the focus probe, in the background.
with_focus_probe() {
  rm -f "$FOCUS_OUT" "$FOCUS_OUT".*
  PROBE_OUT=$FOCUS_OUT "$WINE_RUN" explorer /desktop=e2e,1024x768 "$focus_probe" "$@" \
    >/dev/null 2>&1 &
}
# wait_state REGEX WHAT: waits (the machine may be slow) until the dialog's state matches.
wait_state() {
  local state i
  for i in $(seq 300); do
    state=$(focus_state)
    if [[ "$state" =~ $1 ]]; then return 0; fi
    sleep 0.1
  done
  fail "${2:-state}: expected /$1/, got '$state'"
}
# wait_end WHAT: waits until Modset has ended.
wait_end() { wait_state "^ended" "$1"; }
winprobe=$(winepath -w "$probe")

# 0. --version and --help print to standard output when there is one.
expect_eq "--version" "$("$WINE_RUN" "$bin/Modset.exe" --version 2>/dev/null | tr -d '\r')" \
  "Modset 1.0.0"
"$WINE_RUN" "$bin/Modset.exe" --help 2>/dev/null | grep -q '^Usage: Modset ' || fail "--help"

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
with_focus_probe "$(winepath -w "$bin/Modset.exe")" MODSET=800X600 "$winprobe"
wait_state "shown=0 fg=#32770" "the conversion error box"
shot "$shots/win-modset-error-box.png"
xdotool key Return
wait_state "active=1 focus=ListBox .*shown=1" "the dialog after the error box"
shot "$shots/win-modset-dialog.png"
# Alt+C is "&Close".
xdotool key alt+c
wait_end "the error box or the dialog did not close with Enter and Alt+C"
[ ! -e "$PROBE_OUT" ] || fail "the probe ran after a conversion error"

# 4. A batch file runs through cmd.exe with its arguments quoted for cmd: none of &, |, ^ acts,
#    even in the script's path; it echoes its arguments and passes them on to the probe.
rm -f "$PROBE_OUT"
dir="$E2E_TMP/R&D tools"
mkdir -p "$dir"
echoed="$E2E_TMP/echo.out"
printf '@>>"%s" echo batch %%*\r\n@"%s" %%*\r\n' "$(winepath -w "$echoed")" "$winprobe" >"$dir/echo.bat"
printf '@start /wait "" "%s" MODSET=800x600 "%s" "R&D" "a|b" "x^y" "b c" plain\r\n' \
  "$(winepath -w "$bin/Modset.exe")" "$(winepath -w "$dir/echo.bat")" >"$batch"
# Retries when Wine failed to start the chain at all (seen on a loaded machine: nothing echoed),
# with what Wine and the programs said shown each time.
for attempt in 1 2 3; do
  rm -f "$echoed" "$PROBE_OUT"
  # The last programs' Wine server ends first: a chain started while it shuts down may not run.
  wineserver -w 2>/dev/null || true
  timeout 60 "$WINE_RUN" explorer /desktop=e2e,1024x768 cmd /c "$(winepath -w "$batch")" \
    >"$E2E_TMP/batch.log" 2>&1 || fail "Modset did not end: $(cat "$E2E_TMP/batch.log")"
  [ -s "$echoed" ] && break
  echo "modset e2e: nothing ran (attempt $attempt): $(cat "$E2E_TMP/batch.log")" >&2
  sleep 1
done
expect_eq "batch file's arguments as cmd.exe gave them" "$(tr -d '\r' <"$echoed")" \
  'batch "R&D" "a|b" "x^y" "b c" plain'
expect_eq "batch file's arguments passed on" "$(probe_record)" \
  "size 800x600${nl}arg <R&D>${nl}arg <a|b>${nl}arg <x^y>${nl}arg <b c>${nl}arg <plain>"
# An argument with % cannot reach a batch file unexpanded: refused with one line, nothing runs.
rm -f "$PROBE_OUT" "$echoed"
refuse() {
  status=0
  timeout 60 "$WINE_RUN" "$bin/Modset.exe" "$(winepath -w "$dir/echo.bat")" ok "100%" \
    2>"$E2E_TMP/refused.err" || status=$?
}
refuse
# Once in a while Wine itself fails to start a program on a loaded machine (127, its own line
# filtered): one more try.
if [ "$status" = 127 ] && ! grep -q Modset "$E2E_TMP/refused.err"; then refuse; fi
[ "$status" = 126 ] || fail "status of a refused batch file: $status; $(cat "$E2E_TMP/refused.err")"
# (Wine's wrapper filters standard error in a process of its own, which may write after it ends.)
wait_line "$E2E_TMP/refused.err" \
  "argument 2 holds % or a line break, which cmd.exe cannot pass to a batch file safely" 10
[ ! -e "$echoed" ] && [ ! -e "$PROBE_OUT" ] || fail "the batch file ran with a % argument"

# A name without its extension that stands for a batch file also runs through cmd.exe with cmd's
# quoting: the & in an argument starts nothing else. (Windows' shell start would find go.bat and
# hand cmd the & unquoted, which runs the probe; Wine's finds no file for the name at all.)
bare="$E2E_TMP/bare"
mkdir -p "$bare"
printf '@>>"%s" echo bare %%*\r\n' "$(winepath -w "$echoed")" >"$bare/go.bat"
rm -f "$PROBE_OUT" "$echoed"
wineserver -w 2>/dev/null || true
status=0
timeout 60 "$WINE_RUN" "$bin/Modset.exe" "$(winepath -w "$bare/go")" "x&$winprobe" \
  2>"$E2E_TMP/bare.err" || status=$?
[ "$status" = 0 ] || fail "status of the extensionless batch file: $status; $(cat "$E2E_TMP/bare.err")"
wait_line "$echoed" "^bare " 30
# Every program of the prefix ended: the probe had its chance to run.
wineserver -w 2>/dev/null || true
expect_eq "extensionless batch file's arguments" "$(tr -d '\r' <"$echoed")" "bare \"x&$winprobe\""
[ ! -e "$PROBE_OUT" ] || fail "the & in an argument of an extensionless batch file ran the probe"

# Started with no console, a program that cannot start: the desktop is switched back first, and
# only then does the box with the reason wait for OK.
with_focus_probe "$(winepath -w "$bin/Modset.exe")" MODSET=800x600 'C:\no\such\program.exe'
wait_state "fg=#32770 " "the box of a program that cannot start"
# Under Wine a switch reaches the desktop a moment late: the size the box stays at counts.
sleep 2
wait_state "fg=#32770 desktop=1024x768$" "the desktop's size while the box is shown"
shot "$shots/win-modset-start-failure-box.png"
xdotool key Return
wait_state "^ended 127" "Modset after the box of a program that cannot start"

# 5. The keyboard stays with the dialog: a message box (Help without Modset.txt beside Modset)
#    closed with Enter leaves the dialog active, and Alt+C closes it; another window activated
#    and the dialog again: the list has the focus back and the arrow keys move its selection.
alone="$E2E_TMP/alone"
mkdir -p "$alone"
cp "$bin/Modset.exe" "$alone/"
with_focus_probe "$(winepath -w "$alone/Modset.exe")"
wait_state "^state active=1 focus=ListBox .*shown=1" "the dialog at the start"
xdotool key alt+h
wait_state "^state active=0 .*fg=#32770" "the help box"
shot "$shots/win-modset-help-box.png"
xdotool key Return
wait_state "^state active=1 " "the dialog after the box"
xdotool key alt+c
wait_end "Alt+C did not close the dialog after the message box"

with_focus_probe "$(winepath -w "$bin/Modset.exe")"
wait_state "^state active=1 focus=ListBox .*shown=1" "the dialog at the start"
before=$(focus_state)
sel=${before#*sel=}
sel=${sel%% *}
touch "$FOCUS_OUT.steal"
for _ in $(seq 300); do [ -e "$FOCUS_OUT.stolen" ] && break; sleep 0.1; done
[[ "$(tr -d '\r' <"$FOCUS_OUT.stolen")" =~ ^"state active=0 " ]] ||
  fail "the other window was not activated"
# The line written before the other window came is stale: wait for a new one.
rm -f "$FOCUS_OUT"
wait_state "^state active=1 focus=ListBox sel=$sel " "focus after the dialog was activated again"
if [ "$sel" -gt 0 ]; then key=Up want=$((sel - 1)); else key=Down want=1; fi
xdotool key "$key"
wait_state "^state active=1 focus=ListBox sel=$want " "the arrow key after activation"
xdotool key alt+c
wait_end "Alt+C did not close the dialog after its activation"

# 6. Aware of the dots per inch: the manifest declares per-monitor version 2 (with the older
#    form before it), and at 144 dots per inch the size saved and restored is the mode's.
manifest=$("$WINE_RUN" "$read_manifest" "$(winepath -w "$bin/Modset.exe")" | tr -d '\r')
grep -q '<dpiAwareness[^>]*>PerMonitorV2, PerMonitor</dpiAwareness>' <<<"$manifest" ||
  fail "the manifest does not declare PerMonitorV2: $manifest"
grep -q '<dpiAware[^>]*>true/pm</dpiAware>' <<<"$manifest" || fail "no dpiAware fallback"
"$WINE_RUN" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
wineserver -k 2>/dev/null || true
rm -f "$PROBE_OUT"
printf '@start /wait "" "%s" MODSET=800x600 %s a\r\n@%s after\r\n' \
  "$(winepath -w "$bin/Modset.exe")" "$winprobe" "$winprobe" >"$batch"
PROBE_DPI=1 timeout 60 "$WINE_RUN" explorer /desktop=e2e,1024x768 cmd /c "$(winepath -w "$batch")" ||
  fail "Modset did not end"
expect_eq "switch and restore at 144 dots per inch" "$(probe_record)" \
  "size 800x600${nl}dpi 144${nl}arg <a>${nl}size 1024x768${nl}dpi 144${nl}arg <after>"
with_focus_probe "$(winepath -w "$bin/Modset.exe")"
wait_state "^state active=1 focus=ListBox .*shown=1" "the dialog at 144 dots per inch"
shot "$shots/win-modset-dialog-144dpi.png"
xdotool key alt+c
wait_end "the dialog at 144 dots per inch did not close"

# 7. From a folder with a letter outside the Western code page, Help finds Modset.txt and opens
#    it in Notepad (the narrow calls would look in C:\Hry\Lubo and show a box instead).
home="$WINEPREFIX/drive_c/Hry/Ľubo"
mkdir -p "$home"
cp "$bin/Modset.exe" "$bin/Modset.txt" "$home/"
with_focus_probe 'C:\Hry\Ľubo\Modset.exe'
wait_state "^state active=1 focus=ListBox .*shown=1" "the dialog from C:\Hry\Ľubo"
xdotool key alt+h
wait_state "fg=Notepad " "Help from C:\Hry\Ľubo"
shot "$shots/win-modset-help-notepad.png"
echo "modset e2e under Wine: switch and restore, quoting, error box then dialog, batch files," \
  "the keyboard after boxes and activation, 144 dots per inch, Help from C:\Hry\Ľubo," \
  "a start failure's box after the switch back"
