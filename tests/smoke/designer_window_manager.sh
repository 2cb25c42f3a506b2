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
command -v xdotool >/dev/null || { echo "xdotool is not installed (tools/setup.sh installs it)" >&2; exit 1; }
source "$root/tests/smoke/openbox_session.sh"

VL_WINDOW_MANAGER_TESTS=1 QT_QPA_PLATFORM=xcb FONTCONFIG_FILE="$root/resources/fonts/fonts.conf" \
  "$program" --gtest_filter='DesignerUnderWindowManager.*'
