#!/usr/bin/env bash
# Installs what is needed, builds the Debug configuration and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build build/debug
cd build/debug
exec ctest --output-on-failure --parallel "$(nproc)"
