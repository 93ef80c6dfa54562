#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine, as ctest's emulator for the Windows build:
#   wine-teste.sh PREFIX WINEPREFIX PROGRAM.exe [ARG...]
# PREFIX is the cross-built toolchain (its bin/ holds Qt's and libpq's DLLs, its plugins/ Qt's
# plugins), WINEPREFIX the Wine prefix of the tests, made here when missing. The program finds
# the DLLs through Windows' PATH; Wine's own messages are kept off the output.
set -euo pipefail
prefixo=$1
export WINEPREFIX=$2
shift 2
export WINEDEBUG=-all
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  wineboot -i >/dev/null 2>&1
  wineserver -w
fi
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
WINEPATH="$(winepath -w "$prefixo/bin");$(winepath -w "$runtime");$(winepath -w /usr/x86_64-w64-mingw32/lib)"
export WINEPATH
exec wine "$@"
