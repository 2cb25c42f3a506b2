#!/usr/bin/env bash
# Sets up the machine, builds the program and starts it. The program finds its envelope
# templates itself (in the user's data folder, copied there from the build on first start),
# so it runs from any folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh"
export FONTCONFIG_FILE="$root/resources/fonts/fonts.conf"
exec "$root/build/shell/tessoline"
