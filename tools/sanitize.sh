#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (leak checks
# included) in build-sanitize and runs the whole suite there, with the private CUPS server
# for the printer tests. Not part of CI: it takes about twice a normal build and run. Run it
# before closing work that touches the engine.
#
#   tools/sanitize.sh [JOBS] [CTEST-ARGS...]      default jobs: 4
#
# Leaks reported inside third-party libraries (fontconfig, Qt's platform plugins, CUPS) are
# suppressed by tools/lsan.supp; the project's own leaks are not.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${1:-4}
shift || true
case $jobs in
  '' | *[!0-9]*) echo "usage: $0 [jobs] [ctest-args...]" >&2; exit 2 ;;
esac

bash tools/setup.sh
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-sanitize -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$root/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

if cups_env=$(bash tools/cups-test-server.sh start); then
  eval "$cups_env"
  trap 'bash "$root/tools/cups-test-server.sh" stop' EXIT
else
  echo "No private CUPS server: the real-printer tests are skipped." >&2
fi
cd build-sanitize
# Sanitized tests run two to five times slower: a longer timeout, and fewer at once.
ctest --output-on-failure -j "$jobs" --timeout 900 "$@"
