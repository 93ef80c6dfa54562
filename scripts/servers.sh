#!/usr/bin/env bash
# shellcheck shell=bash
# Throwaway database servers for the test suites: a Firebird 3 server and a PostgreSQL 15
# cluster, private to this checkout, listening on 127.0.0.1 only, started without systemd.
#
#   eval "$(scripts/servers.sh start)"   installs what is missing, starts both (stopping what an
#                                        earlier run left) and prints the settings to export
#   scripts/servers.sh stop              stops both and removes everything they wrote
#
# test.sh sources this file and calls start_servers and stop_servers around ctest. The suites
# read the settings from two environment variables:
#   RECMOV_TEST_FIREBIRD="host=127.0.0.1 port=N user=SYSDBA password=P folder=DIR"
#   RECMOV_TEST_POSTGRESQL="host=127.0.0.1 port=N user=postgres password=P"
# (folder: where the server keeps the test databases). Both servers live in SERVERS_DIR
# (default: a folder under /tmp named after this checkout), take the first free ports from
# 3050 and 5433, and get a fresh random password at each start. Needs root, or sudo.

readonly SERVER_PACKAGES=(firebird3.0-server postgresql-15)
readonly PG_BIN=/usr/lib/postgresql/15/bin
readonly FB_SECURITY_DB=/var/lib/firebird/3.0/system/security3.fdb
SERVERS_DIR=${SERVERS_DIR:-${TMPDIR:-/tmp}/recmov-servers-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P | cksum | cut -d' ' -f1)}

as_root() {
  if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

# Whether something listens on the loopback port.
port_open() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# The first port from $1 on that nothing listens on.
free_port() {
  local port
  for ((port = $1; port < $1 + 100; port++)); do
    port_open "$port" || { echo "$port"; return 0; }
  done
  die "no free port from $1 to $(($1 + 99))"
}

new_password() {
  od -An -tx1 -N12 /dev/urandom | tr -d ' \n'
}

# Waits until the server of process $1 listens on port $2; fails, showing log $3, when the
# process ends first or after 60 s.
wait_for_port() {
  local pid=$1 port=$2 log=$3 tries
  for ((tries = 0; tries < 300; tries++)); do
    port_open "$port" && return 0
    alive "$pid" || break
    sleep 0.2
  done
  cat "$log" >&2
  die "the server (process $pid) did not come up on 127.0.0.1:$port"
}

install_servers() {
  if [[ $(dpkg-query -W -f='${db:Status-Status}' firebird3.0-server 2>/dev/null) != installed ]]; then
    # Only answers the package's question; each start sets the test server's own password.
    echo "firebird3.0-server shared/firebird/sysdba_password/first_install password masterkey" |
      as_root debconf-set-selections
  fi
  install_missing "${SERVER_PACKAGES[@]}"
}

start_firebird() {
  local dir=$SERVERS_DIR/firebird system entry port password
  # Firebird runs from a root folder of its own (its configuration, a copy of the security
  # database, lock files), with the system's binaries, as the firebird user.
  local as_firebird=(env FIREBIRD="$dir/root" FIREBIRD_LOCK="$dir/lock"
    setpriv --reuid=firebird --regid=firebird --init-groups)
  system=$(dirname "$(dpkg -L firebird3.0-server-core | grep -m1 '/plugins/libEngine12.so$')")/..
  [[ -f $FB_SECURITY_DB ]] || die "$FB_SECURITY_DB is missing; reinstall firebird3.0-server"
  as_root install -d -m 755 -o "$EUID" "$dir" "$dir/root"
  as_root install -d -m 770 -o firebird -g firebird "$dir/data" "$dir/lock"
  for entry in firebird.msg lib plugins plugins.conf UDF; do
    ln -s "$(realpath "$system/$entry")" "$dir/root/$entry"
  done
  # A copy: through a link, the character sets other than UTF8 and ASCII would not load.
  cp -rL "$system/intl" "$dir/root/intl"
  as_root install -m 660 -o firebird -g firebird "$FB_SECURITY_DB" "$dir/root/security3.fdb"
  port=$(free_port 3050)
  # Its own security database, never the system's: the password set below is this server's.
  printf '%s\n' "RemoteBindAddress = 127.0.0.1" "RemoteServicePort = $port" "UdfAccess = None" \
    "SecurityDatabase = $dir/root/security3.fdb" >"$dir/root/firebird.conf"
  printf '%s\n' "security.db = $dir/root/security3.fdb" "{" "  RemoteAccess = false" "}" \
    >"$dir/root/databases.conf"

  password=$(new_password)
  echo "create or alter user SYSDBA password '$password' using plugin Srp; commit;" |
    as_root "${as_firebird[@]}" isql-fb -q -user SYSDBA "$dir/root/security3.fdb" >/dev/null
  # Through a shell that writes down its process id and then becomes the server, so that the
  # pid file names the server itself, under sudo too.
  # shellcheck disable=SC2016
  as_root sh -c 'echo $$ >"$0"; exec "$@"' "$dir/pid" "${as_firebird[@]}" /usr/sbin/firebird \
    </dev/null >"$dir/server.log" 2>&1 &
  wait_for_port $! "$port" "$dir/server.log"
  export RECMOV_TEST_FIREBIRD="host=127.0.0.1 port=$port user=SYSDBA password=$password folder=$dir/data"
  echo "Firebird test server on 127.0.0.1:$port" >&2
}

start_postgresql() {
  local dir=$SERVERS_DIR/postgresql port password
  [[ -x $PG_BIN/pg_ctl ]] || die "$PG_BIN/pg_ctl is missing; install postgresql-15"
  as_root install -d -m 755 -o postgres -g postgres "$dir"
  password=$(new_password)
  echo "$password" | as_root install -m 600 -o postgres -g postgres /dev/stdin "$dir/password"
  as_root runuser -u postgres -- "$PG_BIN/initdb" -D "$dir/data" -U postgres \
    --auth=scram-sha-256 --pwfile="$dir/password" -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" ||
    { cat "$dir/initdb.log" >&2; die "initdb failed"; }
  port=$(free_port 5433)
  # Throwaway data: no need to survive a crash, so no waiting for the disk.
  as_root runuser -u postgres -- "$PG_BIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
    -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
    start >/dev/null || { cat "$dir/server.log" >&2; die "PostgreSQL did not start"; }
  export RECMOV_TEST_POSTGRESQL="host=127.0.0.1 port=$port user=postgres password=$password"
  echo "PostgreSQL test server on 127.0.0.1:$port" >&2
}

# Whether process $1 runs (a zombie that its parent has not reaped yet does not).
alive() {
  [[ -e /proc/$1 ]] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null
}

stop_firebird() {
  local pidfile=$SERVERS_DIR/firebird/pid pid tries
  [[ -f $pidfile ]] || return 0
  pid=$(<"$pidfile")
  # Only the process this script started (a leftover pid may belong to something else now).
  # The server acts on SIGTERM only when its listener's next one-minute poll runs out; its
  # data are throwaway, so it is killed outright.
  if grep -q firebird "/proc/$pid/cmdline" 2>/dev/null; then
    as_root kill -KILL "$pid" 2>/dev/null || true
    for ((tries = 0; tries < 50; tries++)); do
      alive "$pid" || break
      sleep 0.1
    done
  fi
  as_root rm -f "$pidfile"
}

stop_postgresql() {
  local data=$SERVERS_DIR/postgresql/data
  [[ -f $data/postmaster.pid ]] || return 0
  as_root runuser -u postgres -- "$PG_BIN/pg_ctl" -D "$data" -m fast -w stop >/dev/null 2>&1 || true
}

# Stops whatever runs from SERVERS_DIR and removes the folder. Safe to call at any point.
stop_servers() {
  [[ -d $SERVERS_DIR ]] || return 0
  stop_firebird
  stop_postgresql
  as_root rm -rf "$SERVERS_DIR"
}

start_servers() {
  install_servers
  stop_servers
  start_firebird
  start_postgresql
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
  set -euo pipefail
  cd "$(dirname "$0")/.."
  # shellcheck source=scripts/common.sh
  source scripts/common.sh
  case ${1:-} in
  start)
    start_servers
    printf 'export %s=%q\n' RECMOV_TEST_FIREBIRD "$RECMOV_TEST_FIREBIRD" \
      RECMOV_TEST_POSTGRESQL "$RECMOV_TEST_POSTGRESQL"
    ;;
  stop) stop_servers ;;
  *) die "usage: $0 start|stop" ;;
  esac
fi
