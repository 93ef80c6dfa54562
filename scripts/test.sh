#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Exits with ctest's status.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh

install_missing "${PACKAGES[@]}"
configure
build all

cd "$BUILD_DIR"
ctest --output-on-failure
