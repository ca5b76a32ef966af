#!/usr/bin/env bash
# scripts/run without any display stops at once with its reason, before the
# set-up (which installs packages) and the build.
set -uo pipefail
run_script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts"
cp "$run_script" "$work/scripts/run"
# Stands for the set-up: leaves a mark if it is ever reached.
printf '#!/usr/bin/env bash\ntouch "%s/setup-ran"\nexit 1\n' "$work" > "$work/scripts/setup"
chmod +x "$work/scripts/run" "$work/scripts/setup"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM bash "$work/scripts/run" >"$work/out" 2>"$work/err" || status=$?
fail=0
if [ "$status" -eq 0 ]; then echo "scripts/run succeeded without a display"; fail=1; fi
if [ -e "$work/setup-ran" ]; then echo "scripts/run went on to the set-up without a display"; fail=1; fi
# The virtual display is not there yet: the message says what installs it.
if ! grep -q "Xvfb" "$work/err" || ! grep -qi "desktop session" "$work/err" || ! grep -q "scripts/setup" "$work/err"; then
  echo "the message does not say what is needed:"; cat "$work/err"; fail=1
fi

# With a display named, the check lets the script go on (to the stand-in set-up here).
rm -f "$work/setup-ran"
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:99 bash "$work/scripts/run" >/dev/null 2>&1
if [ ! -e "$work/setup-ran" ]; then echo "scripts/run stopped although a display is named"; fail=1; fi
exit $fail
