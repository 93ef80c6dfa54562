#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the database suites on
# SQLite and, against throwaway servers started here and stopped however the tests end, on
# Firebird and PostgreSQL; then the Windows build and its tests under Wine (windows.sh; set
# RECMOV_WINDOWS=0 to leave them out), whose toolchain, the first time, builds in the background
# meanwhile. Exits non-zero when any test failed.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh
# shellcheck source=scripts/servers.sh
source scripts/servers.sh

install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
install_servers
windows=${RECMOV_WINDOWS:-1}
ferramentas=
# Ends the toolchain's build when this script ends before it.
parar_ferramentas() {
  [[ -n $ferramentas ]] && kill -- "-$ferramentas" 2>/dev/null
  ferramentas=
}
trap 'stop_servers; parar_ferramentas' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
if [[ $windows != 0 ]]; then
  # The Windows toolchain's first build (half an hour on 2 cores) goes on beside the Linux build
  # and suites, at the lowest priority, in a process group of its own: the suites leave the
  # processors idle much of the time, waiting on the servers. Every package is installed
  # before, so that no two apt-get run at once. Once built, the toolchain is only checked.
  scripts/windows.sh --pacotes
  mkdir -p "$BUILD_DIR"
  set -m
  nice -n 19 scripts/windows.sh --ferramentas >"$BUILD_DIR/ferramentas-windows.log" 2>&1 &
  ferramentas=$!
  set +m
fi
configure
build all
start_servers

status=0
(cd "$BUILD_DIR" && ctest --output-on-failure) || status=$?
stop_servers

if [[ $windows != 0 ]]; then
  echo "Waiting for the Windows toolchain (log: $BUILD_DIR/ferramentas-windows.log)"
  if wait "$ferramentas"; then
    ferramentas=
    tail -n 1 "$BUILD_DIR/ferramentas-windows.log"
    scripts/windows.sh || status=$?
  else
    ferramentas=
    tail -n 60 "$BUILD_DIR/ferramentas-windows.log" >&2
    echo "error: the Windows toolchain could not be built" >&2
    status=1
  fi
fi
exit "$status"
