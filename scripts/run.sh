#!/usr/bin/env bash
# Installs what is missing, builds the program, makes the ready empty database
# beside it on the first run (an existing one is kept), and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh && bash scripts/build.sh Tulmira BuatDatabase assets
build/BuatDatabase
exec build/Tulmira "$@"
