#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test without a display.
# The tests labelled "postgres" run on a throwaway PostgreSQL server of their
# own (scripts/pg-server.sh), which is stopped and removed at the end, also
# when tests fail or the run is cut short.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd build
bash ../scripts/pg-server.sh run TULMIRA_TEST_PG ctest --output-on-failure -j "$(nproc)"
