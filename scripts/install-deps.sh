#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need.
# Packages that are already installed are skipped.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config git
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-serialport-dev qt6-translations-l10n
  libusb-1.0-0-dev libpng-dev libjpeg-dev zlib1g-dev libgif-dev
  libcups2-dev libcupsimage2-dev cups cups-filters
  clang libclang-rt-dev xvfb xauth iproute2 util-linux
  fonts-noto-cjk
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

# Root runs apt-get itself: a Debian installed with a root password has no sudo.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "Missing packages: ${missing[*]}. Run this script as root to install them." >&2
    exit 1
  fi
}
echo "Installing: ${missing[*]}"
as_root env DEBIAN_FRONTEND=noninteractive apt-get update
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
