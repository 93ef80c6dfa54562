#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the database suites on
# SQLite and, against throwaway servers started here and stopped however the tests end, on
# Firebird and PostgreSQL. Exits with ctest's status.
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

cd "$BUILD_DIR"
ctest --output-on-failure
