#!/usr/bin/env bash
# The runner of the screen walk on stand-in programs: a shard that passes runs once;
# one that fails a check runs once and fails the run; one that hangs (takes no step)
# is stopped and runs once more; one that hangs twice fails the run. Every shard
# runs on a screen with a window manager, and leaves no X server behind.
set -uo pipefail
runner=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The stand-in: tells its screen, then behaves as $work/mode says for its shard and run.
cat >"$work/program" <<'EOF'
#!/usr/bin/env bash
work=$(dirname "$0")
shard=$GTEST_SHARD_INDEX
runs=$(($(cat "$work/runs.$shard" 2>/dev/null || echo 0) + 1))
echo "$runs" >"$work/runs.$shard"
echo "step 1" >>"$TARVEL_WALK_TRACE"
echo "$DISPLAY" >>"$work/displays"
if command -v xprop >/dev/null; then
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window || echo "no window manager" >>"$work/errors"
fi
case "$(sed -n "$((shard + 1))p" "$work/mode")" in
  pass) exit 0 ;;
  fail) exit 1 ;;
  hang-once) [ "$runs" -eq 1 ] && sleep 600; exit 0 ;;
  hang) sleep 600 ;;
esac
EOF
chmod +x "$work/program"

fail=0
# A stand-in that passes takes its step at once, but on a loaded machine its start and the
# seconds the runner reads from file times may still take a few: the stall must be well above that.
stall=15
# expect MODES... -- STATUS RUNS...: runs the runner with one shard per mode.
expect() {
  local modes=() want runs=()
  while [ "$1" != -- ]; do modes+=("$1"); shift; done
  shift
  want=$1
  shift
  runs=("$@")
  printf '%s\n' "${modes[@]}" >"$work/mode"
  rm -f "$work"/runs.* "$work/displays" "$work/errors"
  SHARDS=${#modes[@]} STALL_SECONDS=$stall SHARD_SECONDS=120 bash "$runner" "$work/program" >"$work/out" 2>&1
  local status=$?
  if [ "$status" -ne "$want" ]; then
    echo "${modes[*]}: the runner ended with $status, not $want"
    cat "$work/out"
    fail=1
  fi
  for i in "${!modes[@]}"; do
    local got
    got=$(cat "$work/runs.$i" 2>/dev/null || echo 0)
    if [ "$got" -ne "${runs[$i]}" ]; then
      echo "${modes[*]}: shard $i ran $got times, not ${runs[$i]}"
      fail=1
    fi
  done
  if [ -s "$work/errors" ]; then
    echo "${modes[*]}: $(sort -u "$work/errors")"
    fail=1
  fi
  # Each screen is gone with its shard.
  while read -r display; do
    if [ -e "/tmp/.X${display#:}-lock" ]; then
      echo "${modes[*]}: the X server of $display is still there"
      fail=1
    fi
  done <"$work/displays"
}

expect pass pass -- 0 1 1
expect pass fail -- 1 1 1
expect hang-once pass -- 0 2 1
expect hang pass -- 1 2 1
grep -q "has taken no step" "$work/out" || { echo "a hung shard is not told"; fail=1; }
exit $fail
