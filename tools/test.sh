#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test headless. A private CUPS server
# with a PDF queue runs for the printer tests and is stopped again at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
# Warnings fail the build here, so that none lands. Exported, so that the smoke test's build
# through tools/run.sh keeps the same flags.
export VL_WARNINGS_AS_ERRORS=ON
bash tools/build.sh
root=$PWD
if cups_env=$(bash tools/cups-test-server.sh start); then
  eval "$cups_env"
  trap 'bash "$root/tools/cups-test-server.sh" stop' EXIT
else
  echo "No private CUPS server: the real-printer tests are skipped." >&2
fi
cd build

# CTest runs each test executable twice, in C.UTF-8 and in de_DE.UTF-8 (a "," for the decimal
# separator: what depends on the locale unasked shows there), each time all its tests in one
# process in a shuffled order, so a test that leaves state behind for the next one fails; every
# executable takes the same seed.
export VL_TEST_SEED=${VL_TEST_SEED:-$((RANDOM % 99999 + 1))}
echo "Tests run shuffled with seed $VL_TEST_SEED (VL_TEST_SEED=$VL_TEST_SEED repeats the order)"
ctest --output-on-failure -j "$(nproc)"
