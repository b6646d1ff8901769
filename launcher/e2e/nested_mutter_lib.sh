# Sourced by end-to-end scripts that need GNOME's compositor: mutter nested in the X display that
# is current (DISPLAY), with monitors of three modes (1280x1024, 1024x768, 800x600; one, or as
# many as MUTTER_DEBUG_NUM_DUMMY_MONITORS says), on the session bus the caller runs on
# (dbus-run-session) and in the caller's XDG_RUNTIME_DIR (0700). Sets MUTTER_PID and
# MUTTER_WAYLAND (its Wayland socket's name); the caller kills MUTTER_PID.

# Polls (every 0.2 s, up to a minute: the machine may be loaded) until a command succeeds.
poll() {
  local what=$1 n=0
  shift
  until "$@"; do
    sleep 0.2; n=$((n + 1)); [ $n -lt 300 ] || fail "timed out waiting for $what"
  done
}

# The monitor's current mode as mutter tells it, "WxH".
mutter_mode() {
  gdbus call --session --dest org.gnome.Mutter.DisplayConfig \
    --object-path /org/gnome/Mutter/DisplayConfig \
    --method org.gnome.Mutter.DisplayConfig.GetCurrentState 2>/dev/null |
    grep -oE "\('[0-9]+x[0-9]+@[^']*', [0-9]+, [0-9]+, [0-9.]+, [0-9.]+, \[[^]]*\], \{'is-current': <true>" |
    grep -oE "^\('[0-9]+x[0-9]+" | tr -d "('" || true
}

# start_nested_mutter LOGFILE [READY]: returns once mutter answers on the bus (and the command
# READY succeeds; by default: its one monitor is at 1280x1024).
start_nested_mutter() {
  MUTTER_WAYLAND="modset-e2e-$$"
  MUTTER_LOG=$1
  MUTTER_READY=${2:-mutter_at_start}
  MUTTER_DEBUG_DUMMY_MODE_SPECS="1280x1024:1024x768:800x600" \
    mutter --nested --wayland --wayland-display "$MUTTER_WAYLAND" >"$MUTTER_LOG" 2>&1 &
  MUTTER_PID=$!
  mutter_at_start() { [ "$(mutter_mode)" = 1280x1024 ]; }
  mutter_answers() {
    kill -0 "$MUTTER_PID" 2>/dev/null || fail "mutter ended: $(tail -5 "$MUTTER_LOG")"
    "$MUTTER_READY"
  }
  poll "mutter's display configuration" mutter_answers
}

# Prints "DISPLAY XAUTHORITY" of mutter's Xwayland (named in its log once it has started).
mutter_xwayland() {
  local display
  xwayland_named() { grep -q "Using public X11 display" "$MUTTER_LOG"; }
  poll "mutter's Xwayland" xwayland_named
  display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$MUTTER_LOG" | head -n1)
  echo "$display $(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* | head -n1)"
}
