#!/usr/bin/env bash
# The runtime directory on a file system too small for the music (a 2 MB
# tmpfs): the clip is written there, the music goes to the cache directory
# instead, and no box is shown; at the end both files go. The game runs
# from a read-only directory, as an installed game does. Mounting needs
# root: without it the test is skipped (status 77).
source "$(dirname "$0")/common.sh"
media=$(cd "$(dirname "$0")/../../assets/media" && pwd)
mounts=()
finish_mounts() {
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null; done
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount "${mounts[i]}" 2>/dev/null; done
  finish
}
trap finish_mounts EXIT

mkdir -p "$dir/exe" "$dir/runtime" "$dir/home"
if ! mount -t tmpfs -o size=64m tmpfs "$dir/exe" 2>/dev/null; then
  echo "skipped: mounting a tmpfs needs root"
  exit 77
fi
mounts+=("$dir/exe")
cp "$program" "$dir/exe/lumora"
mount -o remount,ro "$dir/exe" || { echo "FAIL: could not make the game's directory read-only"; exit 1; }
mount -t tmpfs -o size=2m,mode=0700 tmpfs "$dir/runtime" || { echo "FAIL: no tmpfs for the runtime directory"; exit 1; }
mounts+=("$dir/runtime")

(cd "$dir" && exec env HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" XDG_CACHE_HOME= \
  XDG_CONFIG_HOME= XDG_DATA_HOME= "$dir/exe/lumora") 2>"$dir/game.log" &
game=$!
pids+=("$game")
clip=$dir/runtime/lumora/v_temp.wmv
music=$dir/home/.cache/lumora/a_temp.wma
# (A box would be said in the same step as the write that failed.)
wait_for 30 cmp -s "$music" "$media/music.wma" || fail "the music is not whole in the cache directory"
wait_for 30 cmp -s "$clip" "$media/clip1.wmv" || fail "the clip is not whole in the runtime directory"
[ ! -e "$dir/runtime/lumora/a_temp.wma" ] || fail "a part of the music was left in the runtime directory"
[ ! -e "$dir/home/.cache/lumora/v_temp.wmv" ] || fail "the clip was written to the cache too"
grep "lumora: box:" "$dir/game.log" && fail "a box was shown"

kill -TERM "$game"
gone_within "$game" 2 || fail "the game did not end on SIGTERM"
[ ! -e "$clip" ] && [ ! -e "$music" ] || fail "buffers left after the end"
[ "$failed" -eq 0 ] && echo "ok   a full runtime directory"
exit $failed
