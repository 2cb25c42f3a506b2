#!/usr/bin/env bash
# Configures and builds the project into build/ (Ninja, RelWithDebInfo). Arguments go to CMake's
# configure step (tools/test.sh gives -DVL_WARNINGS_AS_ERRORS=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j "$(nproc)"
