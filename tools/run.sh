#!/usr/bin/env bash
# Sets up the machine, builds the program and starts it. The program finds its envelope
# templates itself (in the user's data folder, copied there from the build on first start),
# so it runs from any folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
# Only the program and the envelope templates the build writes beside it (build/shell/Vlf, what
# the first start copies): the tests and benchmarks are half the build, and tools/test.sh's.
bash "$root/tools/build.sh" tessoline envelopes
export FONTCONFIG_FILE="$root/resources/fonts/fonts.conf"
exec "$root/build/shell/tessoline"
