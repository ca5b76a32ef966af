#!/usr/bin/env bash
# Runs a test program as a user sees the program: on its own Xvfb screen of
# SCREEN pixels (1024x768 unless told) with a real window manager (openbox), which frames, places and
# activates the windows, in SHARDS shards side by side (GoogleTest's sharding).
#
# The program tells each step it takes by a line in the file TARVEL_WALK_TRACE
# names. A shard whose program has taken no step for STALL_SECONDS, or has not
# ended after SHARD_SECONDS, hangs: its last steps and the stacks of its threads
# are shown, it is stopped with its X server and window manager, and it runs once
# more. A shard that failed a check, or hung twice, is never run again.
#
#   under_window_manager.sh PROGRAM [ARGS...]
set -uo pipefail

SHARDS=${SHARDS:-5}
SCREEN=${SCREEN:-1024x768}
STALL_SECONDS=${STALL_SECONDS:-60}
SHARD_SECONDS=${SHARD_SECONDS:-360}

# Inside the X server xvfb-run started: the window manager, then the program.
if [ "${1:-}" = --inside ]; then
  shift
  ready=$1
  shift
  openbox --sm-disable --startup "touch $ready.wm" >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 200); do
    [ -e "$ready.wm" ] && break
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.05
  done
  if [ ! -e "$ready.wm" ]; then
    echo "under_window_manager: openbox did not start"
    kill "$wm" 2>/dev/null
    exit 125
  fi
  touch "$ready"
  # The X keyboard library copies names with strndup from buffers without an end
  # mark, which the strict string checks of AddressSanitizer take for an overflow.
  if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"; fi
  QT_QPA_PLATFORM=xcb "$@"
  status=$?
  kill "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
  exit $status
fi

for tool in xvfb-run openbox xauth; do
  if ! command -v "$tool" >/dev/null; then
    echo "under_window_manager: $tool is missing (scripts/setup installs it)"
    exit 1
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvel_wm.XXXXXX")
# Bash's own notices of the shards it stops ("Terminated") say nothing more.
exec 2>/dev/null
self=$(readlink -f "$0")
program=$(readlink -f "$1")
shift
args=("$@")
# Every shard and everything it starts is a process group of its own, stopped whole.
set -m

declare -A pid started startedAt tries
start_shard() {
  local i=$1
  tries[$i]=$((${tries[$i]:-0} + 1))
  local dir="$work/$i.${tries[$i]}"
  mkdir -p "$dir"
  # A server number of its own: other runs of the suite may start screens at the same time.
  local first=$((100 + (RANDOM * 32768 + RANDOM) % 30000))
  : >"$dir/trace"
  TMPDIR=$dir GTEST_TOTAL_SHARDS=$SHARDS GTEST_SHARD_INDEX=$i TARVEL_WALK_TRACE=$dir/trace \
    xvfb-run -n "$first" -a -s "-screen 0 ${SCREEN}x24 -nolisten tcp" \
    bash "$self" --inside "$dir/started" "$program" "${args[@]}" >"$dir/log" 2>&1 &
  pid[$i]=$!
  started[$i]=$SECONDS
  startedAt[$i]=$(date +%s)
}

# Seconds since the shard's program took its last step (or since its screen and
# window manager were up: on a loaded machine they may take a while to come, which
# only SHARD_SECONDS bounds).
idle() {
  local dir="$work/$1.${tries[$1]}" last up
  [ -e "$dir/started" ] || { echo 0; return; }
  up=$(stat -c %Y "$dir/started" 2>/dev/null || echo 0)
  last=$(stat -c %Y "$dir/trace" 2>/dev/null || echo 0)
  [ "$last" -lt "$up" ] && last=$up
  [ "$last" -lt "${startedAt[$1]}" ] && last=${startedAt[$1]}
  echo $(($(date +%s) - last))
}

# Its last steps and the stacks of the threads of its program, then the whole shard stopped.
stop_shard() {
  local i=$1 why=$2 group=${pid[$i]} dir="$work/$i.${tries[$i]}"
  local test
  test=$(pgrep -g "$group" -x "$(basename "$program" | cut -c1-15)" | head -1)
  {
    echo "under_window_manager: shard $i $why; its last steps:"
    tail -n 5 "$dir/trace"
    if [ -n "$test" ] && command -v gdb >/dev/null; then
      echo "where its threads wait:"
      timeout 60 gdb -p "$test" -batch -ex "thread apply all bt 25" 2>/dev/null | grep -E '^(#|Thread)'
    fi
  } >>"$dir/log" 2>&1
  kill -TERM -- -"$group"
  for _ in $(seq 50); do
    kill -0 -- -"$group" || break
    sleep 0.1
  done
  kill -KILL -- -"$group"
  wait "$group"
}

status=0
declare -A result
for ((i = 0; i < SHARDS; ++i)); do start_shard "$i"; done
while [ ${#pid[@]} -gt 0 ]; do
  sleep 0.5
  for i in "${!pid[@]}"; do
    dir="$work/$i.${tries[$i]}"
    if kill -0 "${pid[$i]}"; then
      if [ "$(idle "$i")" -ge "$STALL_SECONDS" ]; then
        stop_shard "$i" "has taken no step for $STALL_SECONDS s"
      elif [ $((SECONDS - started[$i])) -ge "$SHARD_SECONDS" ]; then
        stop_shard "$i" "has not ended after $SHARD_SECONDS s"
      else
        continue
      fi
      code=hung
    else
      wait "${pid[$i]}"
      code=$?
      # xvfb-run stops its server without waiting for it: the shard ends with it.
      for _ in $(seq 100); do
        kill -0 -- -"${pid[$i]}" || break
        sleep 0.1
      done
      # No X server or window manager came up: the walk never started.
      [ ! -e "$dir/started" ] && [ "$code" -ne 0 ] && code="no screen ($code)"
    fi
    echo "===== shard $i, run ${tries[$i]}: $code, $((SECONDS - started[$i])) s"
    cat "$dir/log"
    unset "pid[$i]"
    if [ "$code" = 0 ]; then
      result[$i]=0
    elif [ "$code" != hung ] && [ "${code#no screen}" = "$code" ]; then
      result[$i]=$code  # a check failed: never run again
    elif [ "${tries[$i]}" -lt 2 ]; then
      echo "===== shard $i runs once more"
      start_shard "$i"
    else
      result[$i]=$code
    fi
  done
done
for ((i = 0; i < SHARDS; ++i)); do
  if [ "${result[$i]}" != 0 ]; then
    echo "under_window_manager: shard $i: ${result[$i]}"
    status=1
  fi
done
rm -rf "$work"
exit $status
