#!/usr/bin/env bash
# The settings and statistics files are named pipes: the game never waits on
# them. Its window is up within the time limit, it says once on standard
# error that each cannot be read, a toggle of Silent leaves both pipes as
# they are, and Del ends it as usual.
source "$(dirname "$0")/common.sh"

mkfifo "$dir/vpsetting.cfg" "$dir/statistics.cfg"
start "$dir/game.log"
game=$started
has_window() { [ -n "$(main_window_of "$1")" ]; }
wait_for 30 has_window "$game" || fail "no window within 30 s: the start waited on a pipe"
window=$(main_window_of "$game")
if [ -n "$window" ]; then
  for f in vpsetting.cfg statistics.cfg; do
    wait_for 10 has_line "$dir/game.log" "$f cannot be read" || fail "nothing said of $f"
  done
  press "$game" F6  # Silent, which writes the settings
  press "$game" Delete
  gone_within "$game" 10 || fail "the game did not end after Del"
fi
for f in vpsetting.cfg statistics.cfg; do
  [ -p "$dir/$f" ] || fail "$f is no longer a named pipe"
  [ "$(grep -c "$f cannot be read" "$dir/game.log")" -eq 1 ] ||
    fail "the game did not say once that $f cannot be read"
done
[ -e "$dir/v_temp.wmv" ] || [ -e "$dir/a_temp.wma" ] && fail "the game left its buffers"
[ "$failed" -eq 0 ] && echo "ok   odd files"
exit $failed
