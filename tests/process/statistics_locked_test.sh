#!/usr/bin/env bash
# Another program holds the statistics file's lock for 20 s while hands are
# played (a backup tool, a sync client, a second copy stuck on a network
# file system): the window answers every ping within 100 ms, the ticks keep
# their pace, and once the lock is let go the file holds every hand the
# game counted, and holds it still after the game has ended.
source "$(dirname "$0")/common.sh"
ping_tool=$(dirname "$program")/tools/window-ping/lumora-window-ping
stats=$dir/statistics.cfg
lock_seconds=20
worst_allowed_ms=100

# hands_in FILE: the hands_played count the file holds.
hands_in() { sed -n 's/^hands_played=//p' "$1" 2>/dev/null | tr -d '\r'; }
# The game's own count, as it last said it: "hands counted: N (tick T, S s)".
echoes() { grep "lumora: hands counted:" "$dir/game.log"; }
last_count() { echoes | tail -1 | sed 's/.*counted: \([0-9]*\).*/\1/'; }

start "$dir/game.log"
game=$started
wait_for 30 bash -c "[ -n \"\$(xdotool search --onlyvisible --pid $game --name '^Lumora\$' 2>/dev/null)\" ]" ||
  fail "no window"
window=$(main_window_of "$game")
wait_for 30 test -s "$stats" || fail "the first hand was not written to $stats"

flock -x "$stats" sleep "$lock_seconds" &
locker=$!
pids+=("$locker")
sleep 0.2
locked_at=$(date +%s%N)
ends_at=$((locked_at + lock_seconds * 1000000000 - 500000000))
worst=0
pings=0
keys=(1 Return)
k=0
before=$(echoes | wc -l)
# Play by keys meanwhile (1 bets 5, calls and marks a card; Enter changes
# the cards and closes a box) and ask the window, as a window manager would,
# whether it still answers.
while [ "$(date +%s%N)" -lt "$ends_at" ]; do
  ms=$("$ping_tool" "$window" 2000) || { fail "the window did not answer a ping within 2 s"; break; }
  pings=$((pings + 1))
  worst=$(awk -v a="$ms" -v b="$worst" 'BEGIN { print (a > b ? a : b) }')
  press "$game" "${keys[k % 2]}"
  k=$((k + 1))
  sleep 0.15
done
echo "pings while locked: $pings, the worst answer $worst ms"
awk -v w="$worst" -v most="$worst_allowed_ms" 'BEGIN { exit !(w <= most) }' ||
  fail "the window took $worst ms to answer (more than $worst_allowed_ms)"
[ "$(hands_in "$stats")" -lt "$(last_count)" ] || fail "no hand was counted while the file was locked"

# The ticks' pace, 4 a second, from the last hand counted before the lock
# to the last one counted while it was held.
pace=$(echoes | tail -n +"$before" | awk '
  { match($0, /tick [0-9]+, [0-9.]+ s/); split(substr($0, RSTART, RLENGTH), f, /[ ,]+/)
    t[NR] = f[2]; s[NR] = f[3] }
  END { if (NR < 2) print "none"; else printf "%.2f\n", (t[NR] - t[1]) / (s[NR] - s[1]) }')
echo "ticks a second over the hands played while locked: $pace"
awk -v p="$pace" 'BEGIN { exit !(p != "none" && p >= 3.6) }' || fail "the ticks lost their pace ($pace a second)"

wait "$locker" 2>/dev/null
counted=$(last_count)
wait_for 5 bash -c "[ \"\$(sed -n 's/^hands_played=//p' '$stats')\" = '$counted' ]" ||
  fail "after the lock: the file holds $(hands_in "$stats") hands, the game counted $counted"
echo "hands counted by the game: $counted; in the file after the lock: $(hands_in "$stats")"

press "$game" Delete
gone_within "$game" 5 || fail "the game did not end on Del"
counted=$(last_count)
[ "$(hands_in "$stats")" = "$counted" ] ||
  fail "after the end: the file holds $(hands_in "$stats") hands, the game counted $counted"
[ "$failed" -eq 0 ] && echo "ok   statistics locked by another program"
exit $failed
