#!/usr/bin/env bash
# Two copies of the game in one directory. The second says what it cannot
# do ("Problem with audio buffer" at its start, "Problem with movie buffer"
# at its first clip, "Problem deleting buffers ..." at its Exit) and ends;
# the first copy's buffer files are the same files with the same bytes while
# the second runs and after it has ended, and go when the first ends.
source "$(dirname "$0")/common.sh"

start "$dir/first.log"
first=$started
wait_for 30 test -f "$dir/v_temp.wmv" -a -f "$dir/a_temp.wma" || fail "the first copy wrote no buffers"
sleep 0.5  # the clip's file is whole once it is there; a moment for the player to open it
video=$(identity "$dir/v_temp.wmv")
audio=$(identity "$dir/a_temp.wma")
same() {
  [ "$(identity "$dir/v_temp.wmv")" = "$video" ] || fail "$1: the first copy's video buffer changed"
  [ "$(identity "$dir/a_temp.wma")" = "$audio" ] || fail "$1: the first copy's music buffer changed"
}

start "$dir/second.log"
second=$started
for box in "Problem with audio buffer" "Problem with movie buffer"; do
  if wait_for 30 has_line "$dir/second.log" "lumora: box: $box" && wait_for 10 box_open "$second"; then
    same "with \"$box\" open"
    press "$second" Return
    wait_for 5 box_closed "$second" || fail "\"$box\" did not close on Enter"
  else
    fail "the second copy did not show \"$box\""
  fi
done
same "after the second copy's first clip"
press "$second" Delete
box="Problem deleting buffers (another session of the game is open)"
if wait_for 10 has_line "$dir/second.log" "lumora: box: $box" && wait_for 10 box_open "$second"; then
  press "$second" Return
else
  fail "the second copy did not show \"$box\""
fi
if gone_within "$second" 5; then
  wait "$second"
  status=$?
  [ "$status" -eq 0 ] || fail "the second copy ended with status $status"
else
  fail "the second copy did not end after its Exit"
fi
same "after the second copy ended"
kill -0 "$first" 2>/dev/null || fail "the first copy is no longer running"
[ "$(grep -c "lumora: box:" "$dir/first.log")" -eq 0 ] || fail "the first copy showed a box"

kill -TERM "$first"
gone_within "$first" 1 || fail "the first copy did not end on SIGTERM"
[ -e "$dir/v_temp.wmv" ] || [ -e "$dir/a_temp.wma" ] && fail "the first copy left its buffers"
[ "$failed" -eq 0 ] && echo "ok   two copies"
exit $failed
