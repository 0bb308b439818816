# Helpers for the tests that run the real program: each copy runs from a
# directory of its own test, where it keeps its buffer files, and prints the
# text of every message box on standard error (LUMORA_ECHO_MESSAGES).
set -uo pipefail
export QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="qt.multimedia*=false" LUMORA_ECHO_MESSAGES=1

program=$1
dir=$(mktemp -d "${TMPDIR:-/tmp}/lumora-process-XXXXXX")
cp "$program" "$dir/lumora"
pids=()
failed=0

finish() {
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null; done
  rm -rf "$dir"
}
trap finish EXIT

fail() {
  echo "FAIL: $*"
  failed=1
}

# start LOG: starts a copy writing to LOG; its id is in $started.
start() {
  (cd "$dir" && exec ./lumora) 2>"$1" &
  started=$!
  pids+=("$started")
}

# wait_for SECONDS COMMAND...: true once COMMAND succeeds.
wait_for() {
  local tenths=$(($1 * 10))
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

has_line() { grep -qF -- "$2" "$1" 2>/dev/null; }

# The message boxes of a copy: its visible windows that belong to another.
boxes_of() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -q "window id" && echo "$w"
  done
}
box_open() { [ -n "$(boxes_of "$1")" ]; }
box_closed() { [ -z "$(boxes_of "$1")" ]; }

main_window_of() {
  xdotool search --all --onlyvisible --pid "$1" --name '^Lumora$' 2>/dev/null | head -1
}

# press PID KEY: the key in the copy's box if one is open, else its window.
press() {
  local w
  w=$(boxes_of "$1" | tail -1)
  [ -n "$w" ] || w=$(main_window_of "$1")
  xdotool windowfocus --sync "$w" key "$2" 2>/dev/null
}

# gone_within PID SECONDS: true when the process has ended by then.
gone_within() {
  wait_for "$2" bash -c "! kill -0 $1 2>/dev/null"
}

# A file as another program sees it: its inode and a digest of its bytes.
identity() { echo "$(stat -c %i "$1" 2>/dev/null) $(sha256sum <"$1" 2>/dev/null)"; }
