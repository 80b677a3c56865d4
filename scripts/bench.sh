#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of the tests): opening and
# repairing the database, filling and filtering the big lists, saves on big
# books, the login's password work, and on a throwaway PostgreSQL server a
# receipt save and the big lists (ServerBench). Each paired figure is
# printed with its bare database work and their ratio. The books of the
# benchmarks hold 10,000, 100,000 and 1,000,000 rows per table; the big one
# takes minutes to make and is kept in build-bench/books for the next run.
# TULMIRA_BENCH_ROWS chooses other sizes ("10000,100000" is what the
# programs in build-bench/bench/ run by themselves); arguments go to every
# program (e.g. --benchmark_filter=Refresh). The lists (DaftarBench) run a
# second time on books of short rows (TULMIRA_BENCH_SHORT=1, kept beside the
# others), as a shop's own books hold; TULMIRA_BENCH_SHORT=0 leaves that out.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ ! -f build-bench/build.ninja ]; then
  cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTULMIRA_TESTS=OFF -DTULMIRA_BENCH=ON
fi
cmake --build build-bench -j4
export QT_QPA_PLATFORM=offscreen
# The server's figures with every commit on disk, as the file's are.
export TULMIRA_PG_DURABLE=1
export TULMIRA_BENCH_ROWS="${TULMIRA_BENCH_ROWS:-10000,100000,1000000}"
export TULMIRA_BENCH_BOOKS="${TULMIRA_BENCH_BOOKS:-$PWD/build-bench/books}"
pendek="${TULMIRA_BENCH_SHORT:-1}"
unset TULMIRA_BENCH_SHORT
for b in build-bench/bench/*Bench; do
  bash scripts/pg-server.sh run TULMIRA_BENCH_PG "$b" "$@"
done
if [ "$pendek" = 1 ]; then
  TULMIRA_BENCH_SHORT=1 build-bench/bench/DaftarBench "$@"
fi
