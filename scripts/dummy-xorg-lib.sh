# A real X server with the dummy driver for tests that need several monitors (Xvfb has one
# output): DUMMY0 1280x1024 (primary) on the left and DUMMY1 1024x768 to its right, a
# 2304 x 1024 desktop. Sourced by the Modset layout tests and the game's e2e tests.

# dummy_xorg_start DIR: writes the configuration into DIR, starts Xorg on a free display and
# sets the two monitors; sets DISPLAY and DUMMY_XORG_PID. Fails if the server did not start or
# the monitors could not be set (the server's output in DIR/server.out, its log in
# DIR/xorg.log).
dummy_xorg_start() {
  local dir=$1
  mkdir -p "$dir/conf.d"
  cat >"$dir/xorg.conf" <<'CONF'
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 2560 1024
  EndSubSection
EndSection
CONF
  : >"$dir/displayfd"
  Xorg -config "$dir/xorg.conf" -configdir "$dir/conf.d" -noreset -nolisten tcp \
    -logfile "$dir/xorg.log" -displayfd 9 9>"$dir/displayfd" >"$dir/server.out" 2>&1 &
  DUMMY_XORG_PID=$!
  local n=0
  until [ -s "$dir/displayfd" ]; do
    sleep 0.1
    n=$((n + 1))
    [ $n -lt 150 ] || return 1
  done
  export DISPLAY=":$(head -n1 "$dir/displayfd" | tr -d '[:space:]')"
  xrandr --output DUMMY0 --mode 1280x1024 --primary &&
    xrandr --addmode DUMMY1 1024x768 &&
    xrandr --output DUMMY1 --mode 1024x768 --right-of DUMMY0
}
