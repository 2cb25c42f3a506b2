#!/usr/bin/env bash
# Builds the fuzz targets (the file readers, and the preparation of fuzzed templates) with
# clang's libFuzzer (address and undefined-behaviour checks) in build-fuzz and runs each over
# its corpus for a fixed time. Not part of CI.
#
#   tools/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]     default 60 s, every *_fuzz target
#
# VL_FUZZ_JOBS limits the build's parallel jobs (the build's own default otherwise). Inputs stay
# under 64 KB; vld_scale_fuzz turns each into a dictionary of up to 200,000 entries, which a
# file of that size could not hold.
#
# Findings are written to build-fuzz/findings/<target>/ (crash-*, timeout-*, oom-*); new inputs
# the fuzzer found interesting go to build-fuzz/corpus/<target>/, never into the checked-in
# seeds. The script stops with status 1 when any target reported a finding.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=${1:-60}
shift || true
case $seconds in
  '' | *[!0-9]*) echo "usage: $0 [seconds-per-target] [target...]" >&2; exit 2 ;;
esac

# clang with libFuzzer's runtime (on Debian 12 the fuzzer, ASan and UBSan runtimes are in
# libclang-rt-14-dev), plus what the normal build needs.
bash tools/setup.sh
packages=(clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" != 0 ]; then sudo_cmd=(sudo); fi
  # The normal set-up may have found everything in place and left the package lists unread.
  if [ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*Packages*' 2>/dev/null | head -n 1)" ]; then
    "${sudo_cmd[@]}" apt-get update
  fi
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVL_FUZZ=ON \
  -DVL_WARNINGS_AS_ERRORS=ON -DVL_BUILD_TESTS=OFF -DVL_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for source in tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
jobs=()
if [ -n "${VL_FUZZ_JOBS:-}" ]; then jobs=(-j "$VL_FUZZ_JOBS"); fi
cmake --build build-fuzz "${jobs[@]}" --target "${targets[@]}"

export QT_QPA_PLATFORM=offscreen
export FONTCONFIG_FILE=$root/resources/fonts/fonts.conf
export ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The file extensions of each target's inputs, for replaying the inputs found before.
declare -A extension=([vlp_fuzz]=vlp [template_fuzz]=vlf [prepare_fuzz]=vlf [vlt_fuzz]=vlt [vld_fuzz]=vld
  [designer_open_fuzz]=vlf [metafile_fuzz]="emf wmf")
# Targets that also start from another target's seeds: preparation and the designer take the
# templates.
declare -A moreSeedsOf=([prepare_fuzz]=template [designer_open_fuzz]=template)
# The metafile target reads a recipe whose last byte picks the mode; a found metafile is kept
# as the plain file (METAFILE_FUZZ_WRITE in the target writes the ones it builds), and a 0
# byte after it replays it as it is.
declare -A rawModeByte=([metafile_fuzz]=1)

failed=()
for target in "${targets[@]}"; do
  name=${target%_fuzz}
  seeds=$root/tests/fuzz/corpus/$name
  more=()
  if [ -n "${moreSeedsOf[$target]:-}" ]; then more=("$root/tests/fuzz/corpus/${moreSeedsOf[$target]}"); fi
  mkdir -p "$seeds"
  work=$root/build-fuzz/corpus/$name
  findings=$root/build-fuzz/findings/$name
  mkdir -p "$work" "$findings"
  # Inputs that once found a fault (tests/engine/fuzz_findings) run first under the sanitizers.
  shopt -s nullglob
  found=()
  for ext in ${extension[$target]:-none}; do found+=("$root"/tests/engine/fuzz_findings/*."$ext"); done
  shopt -u nullglob
  if [ ${#found[@]} -gt 0 ] && [ -n "${rawModeByte[$target]:-}" ]; then
    rm -rf "$findings/replay-inputs"
    mkdir -p "$findings/replay-inputs"
    raw=()
    for f in "${found[@]}"; do
      { cat "$f"; printf '\0'; } >"$findings/replay-inputs/$(basename "$f")"
      raw+=("$findings/replay-inputs/$(basename "$f")")
    done
    found=("${raw[@]}")
  fi
  if [ ${#found[@]} -gt 0 ] &&
    ! "build-fuzz/$target" -timeout=30 -rss_limit_mb=4096 "${found[@]}" >"$findings/replay.txt" 2>&1; then
    failed+=("$target")
    echo "== $target: an earlier finding fails again, see $findings/replay.txt"
    continue
  fi
  echo "== $target: ${seconds} s over $seeds"
  if ! "build-fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=65536 \
      -artifact_prefix="$findings/" -print_final_stats=1 "$work" "$seeds" "${more[@]}" \
      >"$findings/log.txt" 2>&1; then
    failed+=("$target")
    echo "   finding: see $findings/log.txt"
    grep -m 3 -E 'ERROR|runtime error|SUMMARY' "$findings/log.txt" | sed 's/^/   /' || true
  else
    grep -E 'stat::number_of_executed_units' "$findings/log.txt" | sed 's/^/   /' || true
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Findings in: ${failed[*]}" >&2
  exit 1
fi
echo "No findings."
