#!/usr/bin/env bash
# Runs rastertotarq and CUPS's own rastertolabel on the same 100-page job of
# 4 x 6 in labels at 203 dpi and reports pages per second, their ratio and
# peak memory. Builds the Release configuration of both programs first.
#
#   bench/filter-bench.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARQ_BUILD_TESTS=OFF > /dev/null
cmake --build build/release --target rastertotarq tarq_filter_benchmark
exec build/release/program/tarq_filter_benchmark build/release/program/rastertotarq ppd/tql4-203.ppd "${1:-5}"
