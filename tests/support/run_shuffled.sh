#!/usr/bin/env bash
# Runs one test executable as CTest does: all its tests in one process, in a shuffled order, so
# a test that leaves state behind for the next one fails. The seed is printed; VL_TEST_SEED=n
# repeats an order. Only failures are shown, unless VL_TEST_BRIEF=0 (every test's name, so a
# sanitizer's report can be told to its test).
#
#   run_shuffled.sh EXECUTABLE [GTEST-ARGS...]
set -euo pipefail
executable=$1
shift
seed=${VL_TEST_SEED:-$((RANDOM % 99999 + 1))}
echo "$(basename "$executable"): shuffled with seed $seed (VL_TEST_SEED=$seed repeats it)"
exec "$executable" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief="${VL_TEST_BRIEF:-1}" "$@"
