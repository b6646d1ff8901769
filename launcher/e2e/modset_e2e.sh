#!/usr/bin/env bash
# End-to-end cases of the real Modset under a private Xvfb with the sizes 1280x1024 (Xvfb's own),
# 640x480, 800x600 and 1024x768; the desktop starts at 1024x768.
#   modset_e2e.sh <case>     with MODSET_BIN and PROBE_BIN set
source "$(dirname "$0")/xvfb_env.sh"
: "${MODSET_BIN:?}" "${PROBE_BIN:?}"
case_name=$1
export PROBE_OUT="$E2E_TMP/probe.out"
MODSET_PID=""
stop_modset() { if [ -n "$MODSET_PID" ]; then kill "$MODSET_PID" 2>/dev/null || true; fi; }
trap 'stop_modset; e2e_cleanup' EXIT

expect_eq() { [ "$2" = "$3" ] || fail "$1: expected '$3', got '$2'"; }
probe_record() { cat "$PROBE_OUT" 2>/dev/null || true; }
wait_probe_file() {
  local n=0
  until [ -s "$PROBE_OUT" ]; do sleep 0.05; n=$((n + 1)); [ $n -lt 200 ] || fail "probe never ran"; done
}
# Runs Modset to its end (with a time limit) and prints its exit status.
run_modset() {
  local status=0
  timeout 20 "$MODSET_BIN" "$@" >"$E2E_TMP/modset.log" 2>&1 || status=$?
  echo "$status"
}
click_at() { xdotool mousemove "$1" "$2" click 1; sleep 0.3; }
# Clicks OK at the bottom centre of a message box.
click_ok() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  click_at $((X + WIDTH / 2)) $((Y + HEIGHT - 20))
}

start_xvfb
nl=$'\n'
# The dialog (313 x 123) opens at 278, 126, as designed; dialog_origin reads where it is.
DX=278
DY=126
# stand_in_apps VIEWER BROWSER: xdg-open (which reads these settings) opens text files with
# VIEWER and web addresses with BROWSER, whatever viewer and browser the machine has installed
# (an installed Chromium would otherwise take the addresses).
stand_in_apps() {
  mkdir -p "$E2E_TMP/config" "$E2E_TMP/data/applications"
  printf '[Default Applications]\ntext/plain=modset-test-viewer.desktop\n%s\n%s\n' \
    x-scheme-handler/http=modset-test-browser.desktop \
    x-scheme-handler/https=modset-test-browser.desktop > "$E2E_TMP/config/mimeapps.list"
  printf '[Desktop Entry]\nType=Application\nName=Viewer\nExec=%s %%f\nMimeType=text/plain;\n' \
    "$1" > "$E2E_TMP/data/applications/modset-test-viewer.desktop"
  printf '[Desktop Entry]\nType=Application\nName=Browser\nExec=%s %%u\n%s\n' "$2" \
    'MimeType=x-scheme-handler/http;x-scheme-handler/https;' \
    > "$E2E_TMP/data/applications/modset-test-browser.desktop"
  export BROWSER="$2" XDG_CONFIG_HOME="$E2E_TMP/config" XDG_DATA_HOME="$E2E_TMP/data"
}
dialog_origin() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  DX=$X
  DY=$Y
}

case "$case_name" in
  size_and_program)
    expect_eq status "$(run_modset MODSET=800x600 "$PROBE_BIN" a "b c")" 0
    expect_eq probe "$(probe_record)" "size 800x600${nl}arg <a>${nl}arg <b c>"
    expect_eq "size after" "$(root_size)" 1024x768
    ;;
  list_number_after_program)
    # Line 2 of the list is 640 x 480 (line 1 is Xvfb's own 1280 x 1024).
    expect_eq status "$(run_modset "$PROBE_BIN" -window modset=2)" 0
    expect_eq probe "$(probe_record)" "size 640x480${nl}arg <-window>"
    expect_eq "size after" "$(root_size)" 1024x768
    ;;
  size_alone_stays)
    xrandr -s 800x600
    expect_eq status "$(run_modset MODSET=1024x768)" 0
    expect_eq "size after" "$(root_size)" 1024x768
    xrandr -s 1024x768
    expect_eq status "$(run_modset MODSET=640x480)" 0
    expect_eq "size after" "$(root_size)" 640x480
    ;;
  no_switch_starts_detached)
    expect_eq status "$(run_modset MODSET=0 "$PROBE_BIN" x)" 0
    wait_probe_file
    expect_eq probe "$(probe_record)" "size 1024x768${nl}arg <x>"
    expect_eq "size after" "$(root_size)" 1024x768
    ;;
  error_box_then_dialog)
    "$MODSET_BIN" MODSET=800X600 "$PROBE_BIN" & MODSET_PID=$!
    box=$(wait_window Modset)
    click_ok "$box"
    wait_window "Modset - Set Resolution" >/dev/null
    [ ! -e "$PROBE_OUT" ] || fail "the program was started"
    expect_eq "size" "$(root_size)" 1024x768
    kill -0 "$MODSET_PID" || fail "Modset ended instead of showing the dialog"
    ;;
  dialog_set_resolution)
    "$MODSET_BIN" & MODSET_PID=$!
    dialog=$(wait_window "Modset - Set Resolution")
    expect_eq "icon name" "$(xprop -id "$dialog" WM_ICON_NAME)" 'WM_ICON_NAME(STRING) = "Modset"'
    sleep 0.3
    # Line 3 (800 x 600): list at client (12, 12), 2-pixel frame, 13-pixel lines.
    click_at $((DX + 60)) $((DY + 14 + 2 * 13 + 6))
    click_at $((DX + 212 + 42)) $((DY + 20 + 10))
    expect_eq "size after Set Resolution" "$(root_size)" 800x600
    # Enter applies nothing (no default button); Alt+S applies the selected line again.
    click_at $((DX + 60)) $((DY + 14 + 1 * 13 + 6))
    xdotool key Return; sleep 0.3
    expect_eq "size after Enter" "$(root_size)" 800x600
    xdotool key alt+s; sleep 0.3
    expect_eq "size after Alt+S" "$(root_size)" 640x480
    # Alt+C closes the dialog and leaves the size.
    xdotool mousemove $((DX + 100)) $((DY + 50)) key alt+c
    n=0; while kill -0 "$MODSET_PID" 2>/dev/null; do sleep 0.1; n=$((n + 1)); [ $n -lt 50 ] || fail "Alt+C did not close"; done
    wait "$MODSET_PID" || fail "Modset ended with an error"
    MODSET_PID=""
    expect_eq "size after close" "$(root_size)" 640x480
    ;;
  dialog_tab_order)
    "$MODSET_BIN" & MODSET_PID=$!
    wait_window "Modset - Set Resolution" >/dev/null
    sleep 0.3
    # Focus the list on line 3 (800 x 600); Tab reaches Set Resolution, Space presses it.
    click_at $((DX + 60)) $((DY + 14 + 2 * 13 + 6))
    xdotool key Tab space; sleep 0.3
    expect_eq "list -> Set Resolution" "$(root_size)" 800x600
    # Three more Tabs (Close, Help) lead back to the list; Up picks line 2 (640 x 480).
    xdotool key Tab Tab Tab Up Tab space; sleep 0.3
    expect_eq "Set -> Close -> Help -> list" "$(root_size)" 640x480
    # From Set Resolution, the next Tab is Close.
    xdotool key Tab space
    n=0; while kill -0 "$MODSET_PID" 2>/dev/null; do sleep 0.1; n=$((n + 1)); [ $n -lt 50 ] || fail "Tab after Set did not reach Close"; done
    MODSET_PID=""
    ;;
  dialog_enter_and_space)
    "$MODSET_BIN" & MODSET_PID=$!
    dialog=$(wait_window "Modset - Set Resolution")
    # Task list class and fixed size: WM_CLASS, equal minimum and maximum size, Motif hints
    # without maximize and resize (functions move, minimize, close).
    expect_eq class "$(xprop -id "$dialog" WM_CLASS)" 'WM_CLASS(STRING) = "Modset", "Modset"'
    hints=$(xprop -id "$dialog" WM_NORMAL_HINTS)
    [[ $hints == *"minimum size: 313 by 123"* && $hints == *"maximum size: 313 by 123"* ]] \
      || fail "size hints: $hints"
    expect_eq motif "$(xprop -id "$dialog" _MOTIF_WM_HINTS)" \
      '_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x2c, 0x3a, 0x0, 0x0'
    sleep 0.3
    # Enter in the list does nothing; Enter on the focused Set Resolution presses it.
    click_at $((DX + 60)) $((DY + 14 + 2 * 13 + 6))
    xdotool key Return; sleep 0.3
    expect_eq "size after Enter in the list" "$(root_size)" 1024x768
    xdotool key Tab Return; sleep 0.3
    expect_eq "size after Enter on Set Resolution" "$(root_size)" 800x600
    # Space on the focused Help button presses it: no help text here, so its box shows.
    cp "$MODSET_BIN" "$E2E_TMP/Modset"
    kill "$MODSET_PID"; wait "$MODSET_PID" 2>/dev/null || true
    "$E2E_TMP/Modset" & MODSET_PID=$!
    # At its designed place on the monitor at its new size.
    dialog_origin "$(wait_window "Modset - Set Resolution")"
    expect_eq "dialog at 800x600" "$DX,$DY" "278,126"
    sleep 0.3
    click_at $((DX + 60)) $((DY + 14 + 6))
    xdotool key Tab Tab Tab space
    box=$(wait_window Modset)
    # Enter on the box's OK closes it.
    xdotool key Return; sleep 0.3
    ! xdotool search --name '^Modset$' >/dev/null 2>&1 || fail "Enter did not close the box"
    ;;
  help_installed_layout)
    # <prefix>/bin/Modset finds its help text in <prefix>/share/modset/.
    opener="$E2E_TMP/opener"
    printf '#!/bin/sh\nprintf "<%%s>\\n" "$1" >> "%s"\n' "$E2E_TMP/opened" > "$opener"
    chmod +x "$opener"
    mkdir -p "$E2E_TMP/config" "$E2E_TMP/data/applications" "$E2E_TMP/prefix/bin" \
      "$E2E_TMP/prefix/share/modset"
    printf '[Default Applications]\ntext/plain=modset-test-viewer.desktop\n' > "$E2E_TMP/config/mimeapps.list"
    printf '[Desktop Entry]\nType=Application\nName=Viewer\nExec=%s %%f\nMimeType=text/plain;\n' \
      "$opener" > "$E2E_TMP/data/applications/modset-test-viewer.desktop"
    export XDG_CONFIG_HOME="$E2E_TMP/config" XDG_DATA_HOME="$E2E_TMP/data"
    cp "$MODSET_BIN" "$E2E_TMP/prefix/bin/Modset"
    cp "$(dirname "$MODSET_BIN")/Modset.txt" "$E2E_TMP/prefix/share/modset/"
    "$E2E_TMP/prefix/bin/Modset" & MODSET_PID=$!
    wait_window "Modset - Set Resolution" >/dev/null
    sleep 0.3
    click_at $((DX + 212 + 42)) $((DY + 44 + 10))
    n=0; until [ -s "$E2E_TMP/opened" ]; do sleep 0.1; n=$((n + 1)); [ $n -lt 50 ] || fail "help not opened"; done
    expect_eq opened "$(cat "$E2E_TMP/opened")" "<$E2E_TMP/prefix/share/modset/Modset.txt>"
    ;;
  help_version_no_display)
    out=$("$MODSET_BIN" --help) || fail "--help status"
    [[ $out == "Usage: Modset [MODSET=<size>|MODSET=<line>] [program [arguments...]]"* ]] || fail "usage: $out"
    [[ $out == *"Modset MODSET=800x600 cinegard"* ]] || fail "no example: $out"
    expect_eq version "$("$MODSET_BIN" --version)" "Modset 1.0.0"
    # Without a display, starting a program works; a size asks for X and ends with status 1.
    status=0; env -u DISPLAY -u WAYLAND_DISPLAY "$MODSET_BIN" "$PROBE_BIN" x >"$E2E_TMP/modset.log" 2>&1 || status=$?
    expect_eq "status without display" "$status" 0
    wait_probe_file
    expect_eq probe "$(probe_record)" "size none${nl}arg <x>"
    for args in "MODSET=800x600 $PROBE_BIN" ""; do
      status=0
      # shellcheck disable=SC2086
      env -u DISPLAY "$MODSET_BIN" $args >"$E2E_TMP/modset.log" 2>&1 || status=$?
      expect_eq "status of '$args' without display" "$status" 1
      [[ $(cat "$E2E_TMP/modset.log") == "Modset needs an X display with RandR"* ]] \
        || fail "message: $(cat "$E2E_TMP/modset.log")"
    done
    ;;
  no_randr)
    # A second server without the extension: the list says so, the program runs all the same.
    kill "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null || true; XVFB_PID=""
    exec 9>"$E2E_TMP/displayfd2"
    Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp -noreset -extension RANDR 2>/dev/null &
    XVFB_PID=$!
    exec 9>&-
    n=0; until [ -s "$E2E_TMP/displayfd2" ]; do sleep 0.05; n=$((n + 1)); [ $n -lt 200 ] || fail "Xvfb"; done
    export DISPLAY=":$(head -n1 "$E2E_TMP/displayfd2" | tr -d '[:space:]')"
    expect_eq status "$(PROBE_MODE=exit1 run_modset MODSET=800x600 "$PROBE_BIN")" 1
    expect_eq stderr "$(cat "$E2E_TMP/modset.log")" \
      "Modset: this display cannot change its size; starting $PROBE_BIN without a switch"
    expect_eq probe "$(probe_record)" "size 1024x768"
    ;;
  sigterm_during_failure_box)
    # 1600x1200 is not offered: the failure box opens; SIGTERM closes it, the program is not
    # started, and Modset ends by the signal.
    "$MODSET_BIN" MODSET=1600x1200 "$PROBE_BIN" & MODSET_PID=$!
    wait_window Modset >/dev/null
    kill -TERM "$MODSET_PID"
    n=0; while kill -0 "$MODSET_PID" 2>/dev/null; do sleep 0.1; n=$((n + 1)); [ $n -lt 50 ] || fail "Modset waits for a click"; done
    status=0; wait "$MODSET_PID" || status=$?
    MODSET_PID=""
    expect_eq "Modset status" "$status" 143
    [ ! -e "$PROBE_OUT" ] || fail "the program was started"
    expect_eq "size" "$(root_size)" 1024x768
    ;;
  restore_exit0 | restore_exit1 | restore_crash)
    # Modset ends with the program's status: 128 + 6 when abort() ended it.
    mode=${case_name#restore_}
    case $mode in exit0) want=0 ;; exit1) want=1 ;; crash) want=134 ;; esac
    expect_eq status "$(PROBE_MODE=$mode run_modset MODSET=800x600 "$PROBE_BIN")" "$want"
    expect_eq probe "$(probe_record)" "size 800x600"
    expect_eq "size after" "$(root_size)" 1024x768
    ;;
  restore_missing_program)
    expect_eq status "$(run_modset MODSET=800x600 "$E2E_TMP/no-such-program" a)" 127
    expect_eq stderr "$(cat "$E2E_TMP/modset.log")" "Modset: $E2E_TMP/no-such-program: no such file"
    expect_eq "size after" "$(root_size)" 1024x768
    # A file that is not a program: 126, and the switch back all the same.
    echo text > "$E2E_TMP/notes.txt"
    expect_eq status "$(run_modset MODSET=800x600 "$E2E_TMP/notes.txt")" 126
    expect_eq stderr "$(cat "$E2E_TMP/modset.log")" "Modset: $E2E_TMP/notes.txt: not an executable program"
    expect_eq "size after" "$(root_size)" 1024x768
    ;;
  restore_sigterm)
    PROBE_MODE=wait PROBE_READY="$E2E_TMP/ready" "$MODSET_BIN" MODSET=800x600 "$PROBE_BIN" &
    MODSET_PID=$!
    n=0; until [ -e "$E2E_TMP/ready" ]; do sleep 0.05; n=$((n + 1)); [ $n -lt 200 ] || fail "probe not ready"; done
    expect_eq "size while running" "$(root_size)" 800x600
    kill -TERM "$MODSET_PID"
    status=0; wait "$MODSET_PID" || status=$?
    MODSET_PID=""
    expect_eq "Modset status (killed by SIGTERM)" "$status" 143
    expect_eq probe "$(probe_record)" "size 800x600${nl}signal 15"
    expect_eq "size after" "$(root_size)" 1024x768
    ;;
  restore_sigint_ends_by_it)
    # A calling script must see the interrupt: Modset restores the size, then ends by SIGINT.
    # (perl starts it with SIGINT at its default action, which a shell's background job lacks,
    # and reports how it ended.)
    PROBE_MODE=wait PROBE_READY="$E2E_TMP/ready" perl -e '$SIG{INT} = "DEFAULT";
      system(@ARGV); printf "exit %d signal %d\n", $? >> 8, $? & 127' \
      "$MODSET_BIN" MODSET=800x600 "$PROBE_BIN" > "$E2E_TMP/ended" &
    perl_pid=$!
    n=0; until [ -e "$E2E_TMP/ready" ]; do sleep 0.05; n=$((n + 1)); [ $n -lt 200 ] || fail "probe not ready"; done
    MODSET_PID=$(pgrep -P "$perl_pid" -x Modset)
    expect_eq "size while running" "$(root_size)" 800x600
    kill -INT "$MODSET_PID"
    wait "$perl_pid"
    MODSET_PID=""
    expect_eq "how Modset ended" "$(cat "$E2E_TMP/ended")" "exit 0 signal 2"
    expect_eq probe "$(probe_record)" "size 800x600${nl}signal 2"
    expect_eq "size after" "$(root_size)" 1024x768
    ;;
  ignored_sigchld_keeps_status)
    status=0
    PROBE_MODE=exit1 timeout 20 perl -e '$SIG{CHLD} = "IGNORE"; exec @ARGV' \
      "$MODSET_BIN" MODSET=800x600 "$PROBE_BIN" || status=$?
    expect_eq "status under an ignored SIGCHLD" "$status" 1
    expect_eq "size after" "$(root_size)" 1024x768
    ;;
  misspelt_program_without_size)
    expect_eq status "$(run_modset modset-no-such-program-name)" 127
    expect_eq message "$(cat "$E2E_TMP/modset.log")" \
      "Modset: modset-no-such-program-name: program not found in $(dirname "$MODSET_BIN")/ or PATH"
    ;;
  help_and_web_link)
    # A logging viewer and browser stand in for the desktop's (xdg-open reads these settings).
    opener="$E2E_TMP/opener"
    printf '#!/bin/sh\nfor a in "$@"; do printf "<%%s>" "$a"; done >> "%s"\necho >> "%s"\n' \
      "$E2E_TMP/opened" "$E2E_TMP/opened" > "$opener"
    chmod +x "$opener"
    mkdir -p "$E2E_TMP/my tools"
    stand_in_apps "$opener" "$opener"
    # The launcher in a folder whose name holds a blank, with its help text beside it.
    cp "$MODSET_BIN" "$E2E_TMP/my tools/Modset"
    cp "$(dirname "$MODSET_BIN")/Modset.txt" "$E2E_TMP/my tools/"
    "$E2E_TMP/my tools/Modset" & MODSET_PID=$!
    wait_window "Modset - Set Resolution" >/dev/null
    sleep 0.3
    click_at $((DX + 212 + 42)) $((DY + 44 + 10))
    # The end of the host name, past the label's designed 83 pixels, is part of the link.
    click_at $((DX + 148 + 110)) $((DY + 108 + 6))
    n=0; until [ "$(wc -l < "$E2E_TMP/opened" 2>/dev/null || echo 0)" -ge 2 ]; do
      sleep 0.1; n=$((n + 1)); [ $n -lt 50 ] || fail "opened: $(cat "$E2E_TMP/opened" 2>/dev/null)"
    done
    expect_eq opened "$(sort "$E2E_TMP/opened")" "<$E2E_TMP/my tools/Modset.txt>${nl}<http://www.quorvane.example>"
    ! xdotool search --name '^Modset$' >/dev/null 2>&1 || fail "a message box appeared"
    # Without the help text, and with a browser that fails, each click shows a box.
    rm "$E2E_TMP/my tools/Modset.txt"
    click_at $((DX + 212 + 42)) $((DY + 44 + 10))
    click_ok "$(wait_window Modset)"
    ! xdotool search --name '^Modset$' >/dev/null 2>&1 || fail "the box did not close"
    kill "$MODSET_PID"; wait "$MODSET_PID" 2>/dev/null || true
    stand_in_apps "$opener" false
    "$E2E_TMP/my tools/Modset" & MODSET_PID=$!
    wait_window "Modset - Set Resolution" >/dev/null
    sleep 0.3
    click_at $((DX + 148 + 10)) $((DY + 108 + 6))
    wait_window Modset >/dev/null
    ;;
  web_link_does_not_block)
    # A browser that stays in the foreground (xdg-open waits for it): the dialog keeps working.
    slow="$E2E_TMP/slow-browser"
    printf '#!/bin/sh\nsleep 4\necho browser >> "%s"\n' "$E2E_TMP/opened" > "$slow"
    chmod +x "$slow"
    mkdir -p "$E2E_TMP/t"
    cp "$MODSET_BIN" "$E2E_TMP/t/Modset"
    stand_in_apps "$slow" "$slow"
    "$E2E_TMP/t/Modset" & MODSET_PID=$!
    wait_window "Modset - Set Resolution" >/dev/null
    sleep 0.3
    click_at $((DX + 148 + 10)) $((DY + 108 + 6))
    # Help without its text file shows its box at once, while the browser still runs.
    click_at $((DX + 212 + 42)) $((DY + 44 + 10))
    box=$(wait_window Modset)
    [ ! -e "$E2E_TMP/opened" ] || fail "the dialog waited for the browser"
    click_ok "$box"
    # The browser's later success shows nothing; a zombie is not left behind.
    n=0; until [ -e "$E2E_TMP/opened" ]; do sleep 0.1; n=$((n + 1)); [ $n -lt 100 ] || fail "browser never ran"; done
    sleep 0.5
    ! xdotool search --name '^Modset$' >/dev/null 2>&1 || fail "a message box appeared"
    ! ps -o stat= --ppid "$MODSET_PID" | grep -q Z || fail "zombie left"
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
echo "PASS: $case_name"
