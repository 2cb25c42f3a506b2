# Sourced by the window-manager tests once they run inside Xvfb: a user of their own (no stored
# places, so tool windows open where a new user sees them) and openbox managing the display.
# `pids` lists the processes ended on exit and `temporaries` the files removed then; a test adds
# its own to them. Returns once openbox has taken the display.
command -v openbox >/dev/null || { echo "openbox is not installed (tools/setup.sh installs it)" >&2; exit 1; }

home=$(mktemp -d)
pids=()
temporaries=("$home")
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "${temporaries[@]}"
}
trap cleanup EXIT
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config

# On a busy machine the display may turn a client away at first, and openbox ends then: it is
# started again until it has taken the display, and the test fails when it never does.
for _ in $(seq 1 300); do
  xprop -root >/dev/null 2>&1 && break
  sleep 0.1
done
wm_ready=
for _ in 1 2 3 4 5; do
  openbox >/dev/null 2>&1 &
  openbox_pid=$!
  pids+=("$openbox_pid")
  for _ in $(seq 1 300); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      wm_ready=1
      break
    fi
    kill -0 "$openbox_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$wm_ready" ] && break
  kill "$openbox_pid" 2>/dev/null || true
  sleep 0.5
done
[ -n "$wm_ready" ] || { echo "openbox did not take the display" >&2; exit 1; }
