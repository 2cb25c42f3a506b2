#!/usr/bin/env bash
# Installs every system package the project needs on Debian 12. Safe to run again:
# apt-get skips what is already there, and the package lists are refreshed only when stale.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git lld
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libsqlite3-dev libqt6opengl6-dev libgl-dev
  libjpeg62-turbo-dev
  libuemf-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fontconfig fonts-liberation2 fonts-arphic-uming
  xvfb xauth xdotool x11-utils openbox python3
  cups cups-client printer-driver-cups-pdf poppler-utils
  locales
)

sudo_cmd=()
if [ "$(id -u)" != 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  stamp=/var/lib/apt/periodic/update-success-stamp
  lists=$(find /var/lib/apt/lists -maxdepth 1 -name '*Packages*' 2>/dev/null | head -n 1)
  if [ -z "$lists" ] || [ ! -e "$stamp" ] || [ -n "$(find "$stamp" -mmin +360 2>/dev/null)" ]; then
    "${sudo_cmd[@]}" apt-get update
  fi
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The tests run a second time in a German locale (a "," for the decimal separator, "." for the
# group mark): make it when the system lacks it.
test_locale=de_DE.UTF-8
if ! locale -a 2>/dev/null | grep -qix "${test_locale%.UTF-8}.utf8"; then
  if grep -qE "^# *$test_locale UTF-8" /etc/locale.gen; then
    "${sudo_cmd[@]}" sed -i -E "s/^# *($test_locale UTF-8)/\1/" /etc/locale.gen
  elif ! grep -qE "^$test_locale UTF-8" /etc/locale.gen; then
    echo "$test_locale UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${sudo_cmd[@]}" locale-gen
fi
