#!/usr/bin/env bash
# Builds the Windows programs and their installer on this Debian machine, and tests them under
# Wine: installs what is missing (MinGW-w64, NSIS, Wine...), builds the toolchain once into the
# cache (scripts/windows/ferramentas.sh), cross-builds the project into build-windows/, collects
# the DLLs and plugins the programs load, makes build-windows/recmovimentacao-VERSION-setup.exe,
# then runs the Windows test suites under Wine and the installer's own test
# (scripts/windows/testar.sh). Exits non-zero on the first failure.
#
# Settings (environment):
#   RECMOV_WINDOWS_CACHE  the toolchain's cache folder (default ~/.cache/recmovimentacao-windows,
#                         or under $XDG_CACHE_HOME); delete it to build the toolchain anew
#   WINDOWS_BUILD_DIR     the project's Windows build folder (default build-windows)
#   BUILD_DIR, JOBS       as for test.sh: the Linux build the results are compared with
#   WINDOWS_TESTS=0       build the installer only, run no test
#
#   windows.sh --pacotes      only install what is missing
#   windows.sh --ferramentas  only install what is missing and build the toolchain
set -euo pipefail
cd "$(dirname "$0")/.."
RAIZ=$(pwd -P)
# shellcheck source=scripts/common.sh
source scripts/common.sh
# shellcheck source=scripts/windows/ferramentas.sh
source scripts/windows/ferramentas.sh
# shellcheck source=scripts/windows/implantacao.sh
source scripts/windows/implantacao.sh

# The cross compiler and tools, the source packages' unpacker, the host's tclsh (SQLite's
# amalgamation), NSIS, Wine, and sqlite3 to compare the ledgers the two builds wrote.
readonly WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix mingw-w64-tools ninja-build dpkg-dev tcl
                           nsis wine wine64 sqlite3)
COMO_ROOT=()
((EUID == 0)) || COMO_ROOT=(sudo)
CACHE=${RECMOV_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/recmovimentacao-windows}
WINDOWS_BUILD_DIR=${WINDOWS_BUILD_DIR:-build-windows}
VERSAO=$(sed -n 's/^project(recmovimentacao VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

install_missing "${PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
[[ ${1:-} == --pacotes ]] && exit 0

inicio=$SECONDS
construir_ferramentas
echo "Toolchain ready in $CACHE ($((SECONDS - inicio)) s)"
[[ ${1:-} == --ferramentas ]] && exit 0

inicio=$SECONDS
cmake -S . -B "$WINDOWS_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$RAIZ/scripts/windows/mingw.cmake" -DRECMOV_WINDOWS_PREFIX="$PREFIXO" \
  -DCMAKE_PREFIX_PATH="$PREFIXO" -DFIREBIRD_INCLUDE_DIR="$PREFIXO/include" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$RAIZ/scripts/windows/wine-teste.sh;$PREFIXO;$RAIZ/$WINDOWS_BUILD_DIR/wine" >/dev/null
cmake --build "$WINDOWS_BUILD_DIR" -j "$JOBS"
echo "Windows programs built in $WINDOWS_BUILD_DIR ($((SECONDS - inicio)) s)"

implantar "$WINDOWS_BUILD_DIR/instalacao"
instalador="$WINDOWS_BUILD_DIR/recmovimentacao-$VERSAO-setup.exe"
gerar_instalador "$WINDOWS_BUILD_DIR/instalacao" "$instalador"
echo "Installer: $instalador"

[[ ${WINDOWS_TESTS:-1} == 0 ]] && exit 0
# The Linux build, whose results the installed programs' are compared with.
configure >/dev/null
build recmov recmov_demo
exec scripts/windows/testar.sh "$WINDOWS_BUILD_DIR" "$instalador" "$BUILD_DIR"
