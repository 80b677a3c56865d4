#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of the tests): opening and
# repairing the database, filling and filtering the big lists, saves on big
# books, the login's password work. The books of 100,000 and 1,000,000 rows
# per table are made on the first run and kept beside the benchmark program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ ! -f build-bench/build.ninja ]; then
  cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTULMIRA_TESTS=OFF -DTULMIRA_BENCH=ON
fi
cmake --build build-bench
export QT_QPA_PLATFORM=offscreen
for b in build-bench/bench/*Bench; do
  "$b" "$@"
done
