#!/usr/bin/env bash
# Installs what is needed, builds the Debug configuration and runs every test,
# then builds the same code with AddressSanitizer and UndefinedBehaviorSanitizer
# (build/asan) and runs every test again: any sanitizer report fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build build/debug
(cd build/debug && ctest --output-on-failure --parallel "$(nproc)")

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARQ_SANITIZE=ON -DTARQ_BUILD_BENCHMARKS=OFF
cmake --build build/asan
# Stop at the first report, with the stack of where undefined behaviour happened.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cd build/asan
exec ctest --output-on-failure --parallel "$(nproc)"
