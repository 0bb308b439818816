#!/usr/bin/env bash
# The developer tools' exit codes for bad command lines, unreadable input and
# unwritable output: one row per case, the status it must end with, and a
# line on standard error whenever it is not 0.
#
#   tools/exit-codes.sh LUMORA_EVAL LUMORA_SIM
set -uo pipefail
eval_tool=$1
sim_tool=$2
hand="AH KS QD JC 10S"
failed=0

# check NAME STATUS COMMAND: runs COMMAND in bash with the tools in $eval_tool
# and $sim_tool.
check() {
  local name=$1 want=$2 command=$3 errors status
  errors=$(eval_tool=$eval_tool sim_tool=$sim_tool hand=$hand bash -c "$command" 2>&1 >/dev/null)
  status=$?
  if [ "$status" -ne "$want" ]; then
    echo "FAIL $name: status $status, expected $want (stderr: $errors)"
    failed=1
  elif [ "$want" -ne 0 ] && [ "$(printf '%s\n' "$errors" | grep -c .)" -lt 1 ]; then
    echo "FAIL $name: status $status but nothing on standard error"
    failed=1
  else
    echo "ok   $name: $status"
  fi
}

check eval.reads_a_hand          0 'echo "$hand" | "$eval_tool" >/dev/null'
check eval.bad_line              1 'echo "AH AH" | "$eval_tool" >/dev/null'
check eval.unknown_option        2 '"$eval_tool" --frobnicate </dev/null'
check eval.output_to_full_disk   3 'echo "$hand" | "$eval_tool" >/dev/full'
check eval.output_closed         3 'echo "$hand" | "$eval_tool" >&-'
check eval.input_is_a_directory  3 '"$eval_tool" </ >/dev/null'
check eval.input_closed          3 '"$eval_tool" <&- >/dev/null'
check eval.empty_input           0 '"$eval_tool" </dev/null'

check sim.plays                  0 '"$sim_tool" --games 1 --seed 1 >/dev/null'
check sim.largest_seed           0 '"$sim_tool" --games 1 --seed 18446744073709551615 >/dev/null'
check sim.games_beyond_int       2 '"$sim_tool" --games 4294967297 --seed 1'
check sim.games_beyond_64_bits   2 '"$sim_tool" --games 99999999999999999999 --seed 1'
check sim.games_zero             2 '"$sim_tool" --games 0 --seed 1'
check sim.games_negative         2 '"$sim_tool" --games -1 --seed 1'
check sim.games_with_sign        2 '"$sim_tool" --games +3 --seed 1'
check sim.games_not_a_number     2 '"$sim_tool" --games 3x --seed 1'
check sim.seed_beyond_64_bits    2 '"$sim_tool" --games 1 --seed 18446744073709551616'
check sim.seed_negative          2 '"$sim_tool" --games 1 --seed -1'
check sim.seed_missing           2 '"$sim_tool" --games 1'
check sim.unknown_option         2 '"$sim_tool" --games 1 --seed 1 --fast'
check sim.output_to_full_disk    3 '"$sim_tool" --games 1 --seed 1 >/dev/full'
check sim.output_closed          3 '"$sim_tool" --games 1 --seed 1 >&-'
exit $failed
