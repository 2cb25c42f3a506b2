#!/usr/bin/env bash
# Sets up the machine, builds the program and starts it from its run folder (build/run,
# where the build places the envelope templates).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh
export FONTCONFIG_FILE="$PWD/resources/fonts/fonts.conf"
mkdir -p build/run
cd build/run
exec ../shell/tessoline
