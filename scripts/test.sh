#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the database suites on
# SQLite and, against throwaway servers started here and stopped however the tests end, on
# Firebird and PostgreSQL; then the Windows build and its tests under Wine (windows.sh; set
# RECMOV_WINDOWS=0 to leave them out). Exits non-zero when any test failed.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh
# shellcheck source=scripts/servers.sh
source scripts/servers.sh

install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
configure
build all

trap stop_servers EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
start_servers

status=0
(cd "$BUILD_DIR" && ctest --output-on-failure) || status=$?
stop_servers
trap - EXIT

if [[ ${RECMOV_WINDOWS:-1} != 0 ]]; then
  scripts/windows.sh || status=$?
fi
exit "$status"
