#!/usr/bin/env bash
# Smoke run of the whole program under Xvfb: start it with the README's command, press the
# launcher's first template button, see the preview of the envelope, close it, click the design
# picture, see the designer, close it (it asks nothing) and the launcher and expect a clean exit.
# Run by CTest; needs Xvfb, xdotool and python3 (tools/setup.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

if [ -z "${VL_SMOKE_IN_XVFB:-}" ]; then
  export VL_SMOKE_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

log=$(mktemp)
data_home=$(mktemp -d)
trap 'rm -f "$log"; rm -rf "$data_home"' EXIT
# A fresh user data folder for the templates, and another current folder, as a desktop icon
# would start the program.
export XDG_DATA_HOME=$data_home
cd "$data_home"
# VL_SMOKE_PROGRAM names a program already built, started in place of tools/run.sh (which sets
# up the machine and builds first).
if [ -n "${VL_SMOKE_PROGRAM:-}" ]; then
  FONTCONFIG_FILE="$root/resources/fonts/fonts.conf" "$VL_SMOKE_PROGRAM" >"$log" 2>&1 &
else
  bash "$root/tools/run.sh" >"$log" 2>&1 &
fi
program=$!

# Waits until a window whose name matches the pattern exists; prints its id.
wait_for_window() {
  local pattern=$1 id
  for _ in $(seq 1 600); do
    id=$(xdotool search --name "$pattern" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    kill -0 "$program" 2>/dev/null || { echo "the program ended early:" >&2; cat "$log" >&2; return 1; }
    sleep 0.2
  done
  echo "no window named '$pattern' appeared" >&2
  return 1
}

fail() {
  echo "$1" >&2
  kill "$program" 2>/dev/null || true
  exit 1
}

launcher=$(wait_for_window 'Corvane') || fail "the launcher did not open"
eval "$(xdotool getwindowgeometry --shell "$launcher")"
# The first template button: 105 x 41 at 224,32 of the launcher's client area.
xdotool mousemove $((X + 224 + 50)) $((Y + 32 + 20)) click 1

preview=$(wait_for_window '^Preview') || fail "the first template button opened no preview"
eval "$(xdotool getwindowgeometry --shell "$preview")"
[ "$WIDTH" -gt 100 ] && [ "$HEIGHT" -gt 100 ] || fail "the preview window is ${WIDTH}x${HEIGHT}"
echo "preview of the envelope: window $preview, ${WIDTH}x${HEIGHT}"

python3 "$root/tests/smoke/x11_close.py" "$preview"
for _ in $(seq 1 50); do
  xdotool search --name '^Preview' >/dev/null 2>&1 || break
  sleep 0.2
done
xdotool search --name '^Preview' >/dev/null 2>&1 && fail "the preview did not close"

# The design picture: 140 x 130 at 47,48 of the launcher's client area.
eval "$(xdotool getwindowgeometry --shell "$launcher")"
xdotool mousemove $((X + 47 + 70)) $((Y + 48 + 65)) click 1
designer=$(wait_for_window '^Designer') || fail "the design picture opened no designer"
eval "$(xdotool getwindowgeometry --shell "$designer")"
[ "$WIDTH" -gt 100 ] && [ "$HEIGHT" -gt 100 ] || fail "the designer window is ${WIDTH}x${HEIGHT}"
echo "designer: window $designer, ${WIDTH}x${HEIGHT}"
python3 "$root/tests/smoke/x11_close.py" "$designer"
for _ in $(seq 1 50); do
  xdotool search --name '^Designer' >/dev/null 2>&1 || break
  sleep 0.2
done
# Closing an unchanged template asks nothing: no message box is left open in its place. The
# designer hides its tool windows before itself; a window still mapped is given a moment, as
# the X server may answer a query between two unmaps, but a question box never goes alone.
left_open() {
  local id name
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null || true); do
    [ "$id" = "$launcher" ] && continue
    name=$(xdotool getwindowname "$id" 2>/dev/null || true)
    case "$name" in Designer*) continue ;; esac
    [ -n "$name" ] && { echo "$name"; return 0; }
  done
  return 0
}
leftover=$(left_open)
for _ in $(seq 1 25); do
  [ -z "$leftover" ] && break
  sleep 0.2
  leftover=$(left_open)
done
[ -n "$leftover" ] && fail "closing the designer left the window '$leftover' open"
xdotool search --name '^Designer' >/dev/null 2>&1 && fail "the designer did not close"
kill -0 "$program" 2>/dev/null || fail "the program ended with the designer"

python3 "$root/tests/smoke/x11_close.py" "$launcher"
for _ in $(seq 1 100); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$program" 2>/dev/null && fail "the program did not end after its window closed"
wait "$program" || fail "the program ended with status $?"
echo "the program ended cleanly"
