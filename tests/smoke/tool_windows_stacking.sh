#!/usr/bin/env bash
# The designer's tool windows stay above it under a real window manager: with openbox on Xvfb,
# the designer maximised, the object inspector and the DB fields window are above the designer
# in the X server's stacking order after clicks on the page and on the objects toolbar (openbox
# raises a window on the second click into it), after menus closed with Escape and with a click
# (the window is activated again then), after Escape on a selection and after a modal dialog
# closed. Each check waits for the X server to have handled every request before it, never
# for a time. Needs Xvfb, openbox, xdotool and xprop (tools/setup.sh).
# Usage: tool_windows_stacking.sh [PROGRAM]; PROGRAM defaults to build/shell/tessoline.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
program=$(realpath "${1:-$root/build/shell/tessoline}")

if [ -z "${VL_STACKING_IN_XVFB:-}" ]; then
  export VL_STACKING_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$program"
fi
source "$root/tests/smoke/openbox_session.sh"
log=$(mktemp)
temporaries+=("$log")
cd "$home"

FONTCONFIG_FILE="$root/resources/fonts/fonts.conf" "$program" >"$log" 2>&1 &
pids+=($!)
app=$!

fail() {
  echo "$1" >&2
  echo "stacking, bottom to top: $(xprop -root _NET_CLIENT_LIST_STACKING)" >&2
  cat "$log" >&2
  exit 1
}

wait_for_window() {
  local pattern=$1 id
  for _ in $(seq 1 600); do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    kill -0 "$app" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# The place of a window in the stacking order, bottom first; -1 when it is not listed.
stack_place() {
  local wanted=$1 index=0 id
  for id in $(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | grep -o '0x[0-9a-f]*' || true); do
    if [ $((id)) -eq "$wanted" ]; then echo "$index"; return; fi
    index=$((index + 1))
  done
  echo -1
}

# Waits until the stacking order has stayed the same for half a second: the program and the
# window manager have dealt with the input before it then, however slowly the machine runs.
settle() {
  local last="" now same=0
  for _ in $(seq 1 200); do
    now=$(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null || true)
    if [ "$now" = "$last" ]; then
      same=$((same + 1))
      [ "$same" -ge 5 ] && return 0
    else
      same=0
      last=$now
    fi
    sleep 0.1
  done
}

expect_tools_above() {
  local when=$1 designer_at inspector_at fields_at
  settle
  designer_at=$(stack_place "$designer")
  inspector_at=$(stack_place "$inspector")
  fields_at=$(stack_place "$fields")
  [ "$inspector_at" -gt "$designer_at" ] || fail "after $when the object inspector is below the designer"
  [ "$fields_at" -gt "$designer_at" ] || fail "after $when the DB fields window is below the designer"
  echo "after $when: designer $designer_at, inspector $inspector_at, fields $fields_at (bottom first)"
}

# A menu is a window of the program that the window manager does not manage (override
# redirect); the X server maps it when the menu opens and unmaps it when it closes.
menu_shown() {
  local id
  for id in $(xdotool search --onlyvisible --classname tessoline 2>/dev/null || true); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
  done
  return 1
}

wait_for_menu() {
  local want=$1
  for _ in $(seq 1 300); do
    if [ "$want" = open ] && menu_shown; then return 0; fi
    if [ "$want" = closed ] && ! menu_shown; then return 0; fi
    sleep 0.1
  done
  fail "the menu was not $want"
}

launcher=$(wait_for_window 'Corvane') || fail "the launcher did not open"
eval "$(xdotool getwindowgeometry --shell "$launcher")"
# The design picture: 140 x 130 at 47,48 of the launcher's client area.
xdotool mousemove $((X + 47 + 70)) $((Y + 48 + 65)) click 1
designer=$(wait_for_window '^Designer') || fail "the design picture opened no designer"
inspector=$(wait_for_window '^Object inspector') || fail "the designer opened no object inspector"
fields=$(wait_for_window '^Insert data field') || fail "the designer opened no DB fields window"
expect_tools_above "the designer opened"

# The page, well right of the tool windows: two clicks, the second one raises the designer.
xdotool mousemove --window "$designer" 700 500 click 1
expect_tools_above "the first click on the page"
xdotool mousemove --window "$designer" 720 520 click 1
expect_tools_above "the second click on the page"
# The objects toolbar on the left: the text button, then the select button.
xdotool mousemove --window "$designer" 12 120 click 1
expect_tools_above "a click on the objects toolbar"
xdotool mousemove --window "$designer" 12 96 click 1
expect_tools_above "another click on the objects toolbar"
# The menu bar: a menu opened, and closed by a click on its title.
xdotool mousemove --window "$designer" 15 10 click 1
wait_for_menu open
xdotool mousemove --window "$designer" 15 10 click 1
wait_for_menu closed
expect_tools_above "a menu closed with a click"
# The File and the Edit menu, each closed with Escape.
xdotool mousemove --window "$designer" 15 10 click 1
wait_for_menu open
xdotool key Escape
wait_for_menu closed
expect_tools_above "the File menu closed with Escape"
xdotool mousemove --window "$designer" 48 10 click 1
wait_for_menu open
xdotool key Escape
wait_for_menu closed
expect_tools_above "the Edit menu closed with Escape"
# File > New, while nothing has changed (no question first): a modal dialog over the designer,
# above the tool windows while it is open, closed with Escape.
xdotool mousemove --window "$designer" 15 10 click 1
wait_for_menu open
xdotool mousemove --window "$designer" 44 31 click 1
dialog=$(wait_for_window '^New report') || fail "File > New opened no new-report dialog"
settle
[ "$(stack_place "$dialog")" -gt "$(stack_place "$inspector")" ] || fail "the new-report dialog is below the object inspector"
xdotool key Escape
for _ in $(seq 1 100); do
  xdotool search --onlyvisible --name '^New report' >/dev/null 2>&1 || break
  sleep 0.1
done
expect_tools_above "the new-report dialog closed"
# A line drawn on the page is selected; Escape clears the selection.
xdotool mousemove --window "$designer" 12 216 click 1
xdotool mousemove --window "$designer" 600 400 mousedown 1 mousemove --window "$designer" 800 400 \
  mousemove --window "$designer" 820 420 mouseup 1
expect_tools_above "a line drawn"
xdotool key Escape
expect_tools_above "Escape on a selection"
echo "the tool windows stayed above the designer"
