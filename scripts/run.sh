#!/usr/bin/env bash
# Installs what is needed, builds the Release configuration and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARQ_BUILD_TESTS=OFF -DTARQ_BUILD_BENCHMARKS=OFF
cmake --build build/release

program=build/release/program/TarqUtilityLabel
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display is available (DISPLAY and WAYLAND_DISPLAY are unset)."
  echo "Start it on a desktop, or under a virtual display: xvfb-run -a $program"
  exit 1
fi
exec "$program" "$@"
