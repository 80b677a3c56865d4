#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test without a display.
# The tests labelled "postgres" run on a throwaway PostgreSQL server of their
# own (scripts/pg-server.sh), which is stopped and removed at the end, also
# when tests fail or the run is cut short.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup.sh
bash scripts/build.sh

pg_dir=
stop_server() {
  if [ -n "$pg_dir" ]; then
    bash "$root/scripts/pg-server.sh" stop "$pg_dir"
    pg_dir=
  fi
}
trap stop_server EXIT
trap 'exit 130' INT TERM
pg_dir=$(bash scripts/pg-server.sh start)
TULMIRA_TEST_PG=$(bash scripts/pg-server.sh uri "$pg_dir")
export TULMIRA_TEST_PG

export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure -j "$(nproc)"
