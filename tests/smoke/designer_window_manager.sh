#!/usr/bin/env bash
# The designer's window-manager tests of designer_tests (DesignerUnderWindowManager.*) under
# openbox on Xvfb: where a new user's tool windows open, and what the X server shows of the
# designer after a preview closed. Needs Xvfb, openbox and xdotool (tools/setup.sh).
# Usage: designer_window_manager.sh [DESIGNER_TESTS]; defaults to build/tests/designer_tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
program=$(realpath "${1:-$root/build/tests/designer_tests}")

if [ -z "${VL_WINDOW_MANAGER_IN_XVFB:-}" ]; then
  export VL_WINDOW_MANAGER_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 ${VL_SCREEN_SIZE:-1024x768}x24" bash "$0" "$program"
fi
command -v openbox >/dev/null || { echo "openbox is not installed (tools/setup.sh installs it)" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "xdotool is not installed (tools/setup.sh installs it)" >&2; exit 1; }

home=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$home"
}
trap cleanup EXIT
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config

openbox >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

VL_WINDOW_MANAGER_TESTS=1 QT_QPA_PLATFORM=xcb FONTCONFIG_FILE="$root/resources/fonts/fonts.conf" \
  "$program" --gtest_filter='DesignerUnderWindowManager.*'
