#!/usr/bin/env bash
# A copy started where there is no D-Bus session bus (no address in the
# environment, none at $XDG_RUNTIME_DIR/bus) plays, and when it has ended
# no bus started for it is left running: no dbus-launch or dbus-daemon on
# this display that was not there before.
source "$(dirname "$0")/common.sh"

# The D-Bus processes of this display, by their ids.
buses_here() {
  local p
  for p in $(pgrep -x dbus-daemon; pgrep -x dbus-launch); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "DISPLAY=$DISPLAY" && echo "$p"
  done | sort
}

runtime=$(mktemp -d "${TMPDIR:-/tmp}/lumora-runtime-XXXXXX")
chmod 700 "$runtime"
before=$(buses_here)
(cd "$dir" && exec env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$runtime" \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ./lumora) 2>"$dir/game.log" &
game=$!
pids+=("$game")
wait_for 30 test -f "$dir/v_temp.wmv" || fail "the game did not start"
wait_for 10 test -n "$(main_window_of "$game")" || fail "the game showed no window"
press "$game" Escape
if gone_within "$game" 10; then
  wait "$game"
else
  fail "the game did not end on Esc"
fi
left=$(comm -13 <(echo "$before") <(buses_here) | grep .)
if [ -n "$left" ]; then
  fail "a session bus was left running: $(ps -o pid=,args= -p "$(echo $left | tr ' ' ,)")"
  kill $left 2>/dev/null
fi
rm -rf "$runtime"
[ "$failed" -eq 0 ] && echo "ok   no session bus left behind"
exit $failed
