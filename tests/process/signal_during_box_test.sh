#!/usr/bin/env bash
# A signal while a message box is open, for each box the program can show on
# its own: the program is gone within a second, and of the buffer files only
# what could not be removed (a directory planted in a buffer's place) is left.
source "$(dirname "$0")/common.sh"

# case NAME SIGNAL BOX PLANTED: PLANTED is the buffer with a directory in its
# place before the start, or "exit" for one planted after the start (then the
# box is the Exit command's, opened by Del).
run_case() {
  local name=$1 sig=$2 box=$3 planted=$4 log="$dir/$1.log"
  rm -rf "$dir/v_temp.wmv" "$dir/a_temp.wma"
  [ "$planted" = exit ] || mkdir "$dir/$planted"
  start "$log"
  local pid=$started
  if [ "$planted" = exit ]; then
    wait_for 30 test -f "$dir/v_temp.wmv" || { fail "$name: no video buffer"; return; }
    rm -f "$dir/v_temp.wmv" && mkdir "$dir/v_temp.wmv"
    wait_for 10 test -n "$(main_window_of "$pid")"
    press "$pid" Delete
  fi
  if ! wait_for 30 has_line "$log" "lumora: box: $box" || ! wait_for 10 box_open "$pid"; then
    fail "$name: the box \"$box\" did not open"
    return
  fi
  [ "$planted" = v_temp.wmv ] && ! [ -f "$dir/a_temp.wma" ] && fail "$name: no music buffer"
  kill "-$sig" "$pid"
  if ! gone_within "$pid" 1; then
    fail "$name: still running a second after SIG$sig"
    return
  fi
  for f in v_temp.wmv a_temp.wma; do
    if [ -e "$dir/$f" ] && ! [ -d "$dir/$f" ]; then fail "$name: $f left behind"; fi
  done
  local held=v_temp.wmv
  [ "$planted" = a_temp.wma ] && held=a_temp.wma
  [ -d "$dir/$held" ] || fail "$name: the directory at $held was removed"
  has_line "$log" "lumora: Problem deleting buffers (another session of the game is open)" ||
    fail "$name: the failed removal was not reported on standard error"
  [ "$(grep -c "lumora: box:" "$log")" -eq 1 ] || fail "$name: another box opened on the way out"
  echo "ok   $name"
}

run_case audio_box_at_the_start TERM "Problem with audio buffer" a_temp.wma
run_case movie_box_at_the_first_clip HUP "Problem with movie buffer" v_temp.wmv
run_case the_exit_commands_box INT "Problem deleting buffers (another session of the game is open)" exit
exit $failed
