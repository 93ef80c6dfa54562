#!/usr/bin/env bash
# Installs what is missing, builds what the window needs (the program, the setup program its
# start-up box offers and the demo tool; the rest, recmov, the benchmark and the tests, is
# test.sh's to build), fills the demo database of the alias "Tercelo" when it holds no tables
# yet, and opens the window on it.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh

install_missing "${PACKAGES[@]}"
configure
require_targets recmovimentacao recmov-conexao recmov_demo
build recmovimentacao recmov-conexao recmov_demo

echo "Preparing the demo database of the alias \"Tercelo\""
"$BUILD_DIR/tools/recmov_demo"

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  cat >&2 <<'MSG'
error: no display (DISPLAY and WAYLAND_DISPLAY are both unset), so the window cannot open.
The program is built and the demo database is ready. To open the window on a virtual
screen instead, install the package xvfb and run:  xvfb-run -a ./scripts/run.sh
MSG
  exit 1
fi
exec "$BUILD_DIR/app/recmovimentacao"
