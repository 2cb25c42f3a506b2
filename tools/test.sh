#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test headless. A private CUPS server
# with a PDF queue runs for the printer tests and is stopped again at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh
root=$PWD
if cups_env=$(bash tools/cups-test-server.sh start); then
  eval "$cups_env"
  trap 'bash "$root/tools/cups-test-server.sh" stop' EXIT
else
  echo "No private CUPS server: the real-printer tests are skipped." >&2
fi
cd build

# CTest (below) runs every test in a process of its own. First each executable runs all its
# tests in one process in a shuffled order, so a test that leaves state behind for the next
# one shows. VL_TEST_SEED repeats an order; the seed is printed either way.
seed=${VL_TEST_SEED:-$((RANDOM % 99999 + 1))}
echo "Shuffled runs with seed $seed (VL_TEST_SEED=$seed repeats them)"
shuffled_failed=0
for executable in tests/*_tests; do
  [ -x "$executable" ] || continue
  if ! QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE="$root/resources/fonts/fonts.conf" LC_ALL=C.UTF-8 \
      "$executable" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 \
      >"$executable.shuffled.log" 2>&1; then
    echo "$executable failed in the shuffled run with seed $seed:" >&2
    cat "$executable.shuffled.log" >&2
    shuffled_failed=1
  else
    echo "$executable: $(grep -E '^\[  PASSED  \]' "$executable.shuffled.log" || true)"
  fi
done

ctest --output-on-failure -j "$(nproc)" --timeout 300
exit "$shuffled_failed"
