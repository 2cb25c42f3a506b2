#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (leak checks
# included) in build-sanitize and runs the whole suite there: every test executable, and the
# program itself in the smoke test, with the private CUPS server for the printer tests. Not
# part of CI: it takes about twice a normal build and run. Run it before closing work that
# touches the engine.
#
# Each executable runs its tests in one process and goes on after a finding, so one run shows
# every finding (the test's name comes before it); any finding fails the executable, and the
# findings are summed up at the end with their first frames.
#
#   tools/sanitize.sh [JOBS] [CTEST-ARGS...]      default jobs: 4
#
# Leaks reported inside third-party libraries (fontconfig, Qt's platform plugins, CUPS) are
# suppressed by tools/lsan.supp, and a string check inside the X keyboard library by
# tools/asan.supp; the project's own findings are not.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${1:-4}
shift || true
case $jobs in
  '' | *[!0-9]*) echo "usage: $0 [jobs] [ctest-args...]" >&2; exit 2 ;;
esac

bash tools/setup.sh
flags="-fsanitize=address,undefined -fsanitize-recover=address,undefined -fno-omit-frame-pointer"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DVL_TEST_TIMEOUT=1800 >/dev/null
cmake --build build-sanitize -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:halt_on_error=0:suppressions=$root/tools/asan.supp
export LSAN_OPTIONS=suppressions=$root/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=0
export VL_TEST_BRIEF=0
# The smoke test starts the sanitized program, not a normal build of it.
export VL_SMOKE_PROGRAM=$root/build-sanitize/shell/tessoline

if cups_env=$(bash tools/cups-test-server.sh start); then
  eval "$cups_env"
  trap 'bash "$root/tools/cups-test-server.sh" stop' EXIT
else
  echo "No private CUPS server: the real-printer tests are skipped." >&2
fi
cd build-sanitize
# Sanitized tests run two to five times slower (the build sets a longer timeout): fewer at once.
status=0
ctest --output-on-failure -j "$jobs" "$@" || status=$?

# Every finding: the test it came from and its first frames.
log=Testing/Temporary/LastTest.log
if [ -f "$log" ] && grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log"; then
  echo "== Sanitizer findings"
  awk '
    /^\[ RUN      \]/ { test = $NF }
    /^[0-9]+\/[0-9]+ Test: / { test = $NF }
    /ERROR: (Address|Leak)Sanitizer|runtime error:/ { print "-- " test ": " $0; frames = 4; next }
    frames > 0 && /^ +#[0-9]+ / { print "   " $0; frames-- }
  ' "$log"
  status=1
fi
exit "$status"
