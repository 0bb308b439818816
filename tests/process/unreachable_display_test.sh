#!/usr/bin/env bash
# A display that is named but cannot be opened: the game says so in one
# line and ends with status 1 (no abort), and writes nothing. Under X
# (DISPLAY naming a server that is not there) and under Wayland
# (WAYLAND_DISPLAY naming a socket that is not there).
source "$(dirname "$0")/common.sh"
runtime=$(mktemp -d "${TMPDIR:-/tmp}/lumora-runtime-XXXXXX")
trap 'rm -rf "$runtime"; finish' EXIT
chmod 700 "$runtime"

# try NAME EXPECTED_LINE ENV...: the game started with ENV.
try() {
  local name=$1 line=$2
  shift 2
  (cd "$dir" && exec env "$@" XDG_RUNTIME_DIR="$runtime" ./lumora) >"$dir/$name.out" 2>"$dir/$name.err"
  local status=$?
  [ "$status" -eq 1 ] || fail "$name: status $status, not 1"
  [ "$(cat "$dir/$name.err")" = "$line" ] ||
    fail "$name: it said \"$(head -c 2000 "$dir/$name.err")\", not only \"$line\""
  [ ! -s "$dir/$name.out" ] || fail "$name: something on standard output"
  rm -f "$dir/$name.out" "$dir/$name.err"
  local left
  left=$(ls -A "$dir" | grep -vx lumora)
  [ -z "$left" ] || fail "$name: files written: $left"
  [ -z "$(ls -A "$runtime")" ] || fail "$name: files written in the runtime directory"
}

try x "lumora: cannot open the display :239" DISPLAY=:239 WAYLAND_DISPLAY= QT_QPA_PLATFORM=xcb
try wayland "lumora: cannot open the display lumora-no-such-display" \
  DISPLAY= WAYLAND_DISPLAY=lumora-no-such-display QT_QPA_PLATFORM=wayland
[ "$failed" -eq 0 ] && echo "ok   unreachable display"
exit $failed
