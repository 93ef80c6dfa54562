#!/usr/bin/env bash
# A PostgreSQL primary and a streaming standby of its own on the loopback, for the failover
# suite (tst_troca_de_principal):
#
#   principal_e_espera.sh iniciar DIR    # prints "PRIMARY_PORT STANDBY_PORT"
#   principal_e_espera.sh promover DIR   # the standby becomes a primary
#   principal_e_espera.sh parar-principal DIR
#   principal_e_espera.sh parar DIR      # stops both and removes DIR
#
# The standby is a pg_basebackup -R of the primary; once it streams, the primary's commits wait
# until the standby has applied them (synchronous_commit=remote_apply), so that a promotion
# loses nothing that was committed. Trust authentication on 127.0.0.1 only; every wait is
# bounded. Runs the server binaries as the postgres user (needs root, or sudo).
set -euo pipefail

raiz=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd -P)
# die; as_root, free_port and PG_BIN, as the suites' own servers use them.
# shellcheck source=scripts/common.sh
source "$raiz/scripts/common.sh"
# shellcheck source=scripts/servers.sh
source "$raiz/scripts/servers.sh"

readonly LIMITE=60 # seconds for any one step

as_postgres() { as_root timeout "$LIMITE" runuser -u postgres -- "$@"; }
psql_em() { as_postgres "$PG_BIN/psql" -X -q -t -A -h 127.0.0.1 -p "$1" -U postgres -d postgres -c "$2"; }

iniciar() {
  local dir=$1 principal espera tries
  [[ -x $PG_BIN/pg_ctl ]] || die "$PG_BIN/pg_ctl is missing; install postgresql-15"
  as_root install -d -m 700 -o postgres -g postgres "$dir"
  principal=$(free_port $((5600 + RANDOM % 200)))
  as_postgres "$PG_BIN/initdb" -D "$dir/principal" -U postgres --auth=trust -E UTF8 \
    --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; die "initdb failed"; }
  as_root tee -a "$dir/principal/postgresql.conf" >/dev/null <<CONF
listen_addresses = '127.0.0.1'
port = $principal
unix_socket_directories = '$dir'
fsync = off
full_page_writes = off
CONF
  as_postgres "$PG_BIN/pg_ctl" -D "$dir/principal" -l "$dir/principal.log" -w -t "$LIMITE" start \
    >/dev/null || { cat "$dir/principal.log" >&2; die "the primary did not start"; }
  espera=$(free_port $((principal + 1)))
  as_postgres "$PG_BIN/pg_basebackup" -h 127.0.0.1 -p "$principal" -U postgres \
    -D "$dir/espera" -R -X stream >/dev/null || die "pg_basebackup failed"
  as_root tee -a "$dir/espera/postgresql.conf" >/dev/null <<CONF
port = $espera
synchronous_standby_names = ''
CONF
  as_postgres "$PG_BIN/pg_ctl" -D "$dir/espera" -l "$dir/espera.log" -w -t "$LIMITE" start \
    >/dev/null || { cat "$dir/espera.log" >&2; die "the standby did not start"; }
  for ((tries = 0; tries < LIMITE * 5; tries++)); do
    [[ $(psql_em "$principal" "SELECT count(*) FROM pg_stat_replication WHERE state = 'streaming'") == 1 ]] && break
    sleep 0.2
  done
  ((tries < LIMITE * 5)) || die "the standby does not stream"
  psql_em "$principal" "ALTER SYSTEM SET synchronous_standby_names = '*'" >/dev/null
  psql_em "$principal" "ALTER SYSTEM SET synchronous_commit = 'remote_apply'" >/dev/null
  psql_em "$principal" "SELECT pg_reload_conf()" >/dev/null
  echo "$principal $espera"
}

parar_servidor() {
  [[ -f $1/postmaster.pid ]] || return 0
  as_postgres "$PG_BIN/pg_ctl" -D "$1" -m fast -w -t "$LIMITE" stop >/dev/null 2>&1 ||
    as_postgres "$PG_BIN/pg_ctl" -D "$1" -m immediate -w -t "$LIMITE" stop >/dev/null 2>&1 || true
}

(($# == 2)) || die "usage: $0 iniciar|promover|parar-principal|parar DIR"
dir=$2
case $1 in
  iniciar) iniciar "$dir" ;;
  promover) as_postgres "$PG_BIN/pg_ctl" -D "$dir/espera" -w -t "$LIMITE" promote >/dev/null ;;
  parar-principal) parar_servidor "$dir/principal" ;;
  parar)
    parar_servidor "$dir/principal"
    parar_servidor "$dir/espera"
    as_root rm -rf "$dir"
    ;;
  *) die "unknown step $1" ;;
esac
