#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests of the database layer.
#
#   scripts/pg_cluster.sh start DIR   creates DIR/data (initdb) and starts the
#                                     server; prints the socket folder (DIR)
#   scripts/pg_cluster.sh stop DIR    stops it and removes DIR
#
# The server listens on no TCP port, only on a Unix socket in DIR, and runs as
# an unprivileged user (initdb refuses root): the caller's user, or "nobody"
# when run as root. Its database role is "kontora", trusted on the socket
# only (kontora_pw and kontora_move, when a test makes them, by
# password); the test database is "kontora". Fails (status 1) when the server does
# not start.
set -euo pipefail

cmd=${1:-}
dir=${2:-}
if [[ -z "$cmd" || -z "$dir" ]]; then
    echo "Aufruf: $0 start|stop VERZEICHNIS" >&2
    exit 2
fi

bindir=""
for d in /usr/lib/postgresql/*/bin /usr/local/bin; do
    if [[ -x "$d/pg_ctl" && -x "$d/initdb" && -x "$d/createdb" ]]; then bindir=$d; break; fi
done
if [[ -z "$bindir" ]]; then
    echo "PostgreSQL (initdb, pg_ctl) ist nicht installiert" >&2
    exit 1
fi

as_owner() {
    if [[ $(id -u) -eq 0 ]]; then runuser -u nobody -- "$@"; else "$@"; fi
}

case "$cmd" in
start)
    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd)
    if [[ $(id -u) -eq 0 ]]; then chown nobody "$dir"; fi
    chmod 700 "$dir"
    as_owner "$bindir/initdb" -D "$dir/data" -U kontora --auth=trust --encoding=UTF8 --locale=C.UTF-8 \
        >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
    # Local socket connections only: no TCP listener at all. The roles
    # kontora_pw and kontora_move log in by password, for the tests of asking
    # for one (two roles, as two test programs may run at once).
    printf 'local all kontora_pw,kontora_move scram-sha-256\nlocal all all trust\n' >"$dir/data/pg_hba.conf"
    if [[ $(id -u) -eq 0 ]]; then chown nobody "$dir/data/pg_hba.conf"; fi
    as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-c listen_addresses='' -c unix_socket_directories='$dir' -c fsync=off" start >/dev/null ||
        { cat "$dir/server.log" >&2; exit 1; }
    as_owner "$bindir/createdb" -h "$dir" -U kontora kontora || { cat "$dir/server.log" >&2; exit 1; }
    echo "$dir"
    ;;
stop)
    if [[ -d "$dir/data" ]]; then
        as_owner "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null || true
    fi
    # Only a folder this script made is removed.
    if [[ -f "$dir/data/PG_VERSION" || -f "$dir/initdb.log" ]]; then rm -rf "$dir"; fi
    ;;
*)
    echo "Aufruf: $0 start|stop VERZEICHNIS" >&2
    exit 2
    ;;
esac
