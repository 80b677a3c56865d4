#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests: a fresh cluster in a temporary
# folder, reached only through a Unix socket there (no TCP), run as the
# `postgres` user the package makes (the server refuses root).
#   pg-server.sh start              starts one; prints its folder
#   pg-server.sh stop FOLDER        stops it and removes the folder
#   pg-server.sh uri FOLDER         the address of its maintenance database
#   pg-server.sh run VAR CMD ARG..  starts one, runs CMD with its address in
#                                   the variable VAR, and stops and removes
#                                   it when CMD ends, fails or is cut short;
#                                   answers CMD's exit status
# For a test that makes its own server misbehave (never the shared one):
#   pg-server.sh halt FOLDER        stops it (every session ended, what was
#                                   committed kept), keeping its folder
#   pg-server.sh resume FOLDER      starts a halted one again
#   pg-server.sh restart FOLDER     restarts it, ending every session
#   pg-server.sh freeze FOLDER      stops its processes (SIGSTOP): a server
#                                   that hangs, holding its connections
#   pg-server.sh thaw FOLDER        lets them go on (SIGCONT)
# The `postgres` role logs in without a password; every other role needs its
# own, so the tests can try a wrong one. Nothing is written to disk at once
# (fsync off) unless TULMIRA_PG_DURABLE=1: the data does not outlive the run.
# TULMIRA_PG_PORT=N makes `start` listen on 127.0.0.1 port N as well (the
# same roles and passwords as on the socket).
set -euo pipefail
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
self=$(readlink -f "$0")
as_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }

case "${1:-}" in
  start)
    dir=$(mktemp -d /tmp/tulmira-pg.XXXXXX)
    # A start that fails half-way leaves no server or folder behind.
    trap 'as_pg "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true; rm -rf "$dir"' ERR
    chmod 755 "$dir"
    if [ "$(id -u)" -eq 0 ]; then chown postgres "$dir"; fi
    # Databases made on it take the "C" locale: case-blind keys then fold
    # A-Z alone, as on the file (a UTF-8 character type folds every
    # alphabet, and the program refuses such a database).
    as_pg "$bin/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C >/dev/null
    printf 'local all postgres trust\nlocal all all scram-sha-256\n' | as_pg tee "$dir/data/pg_hba.conf" >/dev/null
    tcp="-c listen_addresses=''"
    if [ -n "${TULMIRA_PG_PORT:-}" ]; then
      printf 'host all postgres 127.0.0.1/32 trust\nhost all all 127.0.0.1/32 scram-sha-256\n' |
        as_pg tee -a "$dir/data/pg_hba.conf" >/dev/null
      tcp="-c listen_addresses=127.0.0.1 -p $TULMIRA_PG_PORT"
    fi
    # TULMIRA_PG_DURABLE=1 keeps every commit on disk, as a real server
    # does (for the benchmarks).
    fast="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
    if [ "${TULMIRA_PG_DURABLE:-}" = 1 ]; then fast=; fi
    # Kept for resume: a halted server comes back as it was.
    echo "-k $dir $tcp $fast -c max_connections=300" > "$dir/options"
    as_pg "$bin/pg_ctl" -D "$dir/data" -l "$dir/log" -w -o "$(cat "$dir/options")" start >/dev/null
    trap - ERR
    echo "$dir"
    ;;
  stop)
    dir=${2:?folder}
    case "$dir" in /tmp/tulmira-pg.*) ;; *) echo "not a test server folder: $dir" >&2; exit 1 ;; esac
    if [ -d "$dir/data" ]; then
      as_pg "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    ;;
  uri)
    dir=${2:?folder}
    echo "postgresql://postgres@${dir//\//%2F}/postgres"
    ;;
  halt|resume|restart|freeze|thaw)
    dir=${2:?folder}
    case "$dir" in /tmp/tulmira-pg.*) ;; *) echo "not a test server folder: $dir" >&2; exit 1 ;; esac
    case "$1" in
      halt) as_pg "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null ;;
      resume) as_pg "$bin/pg_ctl" -D "$dir/data" -l "$dir/log" -w -o "$(cat "$dir/options")" start >/dev/null ;;
      restart) as_pg "$bin/pg_ctl" -D "$dir/data" -l "$dir/log" -m fast -w -o "$(cat "$dir/options")" restart >/dev/null ;;
      freeze|thaw)
        signal=STOP
        if [ "$1" = thaw ]; then signal=CONT; fi
        postmaster=$(head -1 "$dir/data/postmaster.pid")
        # The postmaster first, so it starts no process the signal misses.
        kill -s "$signal" "$postmaster"
        pkill --signal "$signal" -P "$postmaster" || true
        ;;
    esac
    ;;
  run)
    var=${2:?variable}
    shift 2
    dir=
    trap '[ -z "$dir" ] || bash "$self" stop "$dir"' EXIT
    trap 'exit 130' INT TERM
    dir=$(bash "$self" start)
    export "$var=$(bash "$self" uri "$dir")"
    status=0
    "$@" || status=$?
    exit "$status"
    ;;
  *)
    echo "usage: $0 start | stop FOLDER | uri FOLDER | run VAR COMMAND [ARG...] |" \
      "halt FOLDER | resume FOLDER | restart FOLDER | freeze FOLDER | thaw FOLDER" >&2
    exit 2
    ;;
esac
