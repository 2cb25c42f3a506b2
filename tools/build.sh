#!/usr/bin/env bash
# Configures and builds the project into build/ (Ninja, RelWithDebInfo).
#
#   tools/build.sh [-DNAME=VALUE...] [TARGET...]
#
# Arguments that start with "-" go to CMake's configure step; the others name the targets to
# build, everything when none is named (tools/run.sh names only the program's).
#
# Warnings are errors only when VL_WARNINGS_AS_ERRORS=ON is in the environment. The option is
# given on every configure, so a test run's choice does not stay in build/ for the developer's
# next build; tools/test.sh exports it, so that the smoke test, which builds through
# tools/run.sh, keeps the test run's flags and compiles nothing again.
set -euo pipefail
cd "$(dirname "$0")/.."
configure=(-DVL_WARNINGS_AS_ERRORS="${VL_WARNINGS_AS_ERRORS:-OFF}")
targets=()
for argument in "$@"; do
  case $argument in
    -*) configure+=("$argument") ;;
    *) targets+=(--target "$argument") ;;
  esac
done
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${configure[@]}" >/dev/null
cmake --build build -j "$(nproc)" "${targets[@]}"
