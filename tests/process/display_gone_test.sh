#!/usr/bin/env bash
# The end of the session as the program meets it when the X server goes
# away: the program ends within a second and leaves no buffer file. The
# program runs on an X server of this test's own, which the test ends.
source "$(dirname "$0")/common.sh"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" 2>/dev/null &
xvfb=$!
pids+=("$xvfb")
wait_for 10 test -s "$dir/display" || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=:$(head -1 "$dir/display")

start "$dir/game.log"
game=$started
wait_for 30 test -f "$dir/v_temp.wmv" -a -f "$dir/a_temp.wma" || fail "no buffers were written"
kill -TERM "$xvfb"
gone_within "$game" 1 || fail "still running a second after its display went away"
for f in v_temp.wmv a_temp.wma; do [ -e "$dir/$f" ] && fail "$f left behind"; done
[ "$failed" -eq 0 ] && echo "ok   display gone"
exit $failed
