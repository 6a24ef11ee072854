#!/usr/bin/env bash
# Starts or stops a throwaway PostgreSQL cluster for the tests.
#   pg-test-cluster.sh start <dir>   prints "host:port:user:database"
#   pg-test-cluster.sh stop <dir>
set -euo pipefail

action=$1
dir=$2
bindir=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$action" in
  start)
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$dir"
    as_owner "$bindir/initdb" -D "$dir/data" -A trust -U morva -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1
    # A free port can be taken by another run before the server binds it: try again.
    for attempt in 1 2 3 4 5; do
      port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()')
      as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
        -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
        start >/dev/null && break
      [ "$attempt" -eq 5 ] && { cat "$dir/server.log" >&2; exit 1; }
    done
    "$bindir/psql" -h 127.0.0.1 -p "$port" -U morva -d postgres -qc "CREATE DATABASE morva_test" >/dev/null
    "$bindir/psql" -h 127.0.0.1 -p "$port" -U morva -d morva_test -qc "CREATE EXTENSION IF NOT EXISTS citext; CREATE EXTENSION IF NOT EXISTS pg_trgm" >/dev/null
    echo "127.0.0.1:$port:morva:morva_test"
    ;;
  stop)
    [ -d "$dir/data" ] && as_owner "$bindir/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    ;;
esac
