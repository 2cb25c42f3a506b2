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

openbox >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
