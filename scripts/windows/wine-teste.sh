#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine, as ctest's emulator for the Windows build:
#   wine-teste.sh PREFIX WINEPREFIX PROGRAM.exe [ARG...]
# PREFIX is the cross-built toolchain (its bin/ holds Qt's, SQLite's and libpq's DLLs, its
# plugins/ Qt's plugins), WINEPREFIX the Wine prefix of the tests, made here when missing. The
# program finds the DLLs through Windows' PATH; Wine's own messages are kept off the output.
set -euo pipefail
prefixo=$1
export WINEPREFIX=$2
shift 2
export WINEDEBUG=-all
# Qt's offscreen platform is built on FreeType, which the Windows toolchain leaves out; its minimal
# platform with the system's fonts is the same windowless screen on Windows.
if [[ ${QT_QPA_PLATFORM:-} == offscreen ]]; then
  QT_QPA_PLATFORM=minimal:enable_fonts
fi
# The prefix is the tests' own: the suites that need the user's folders may use its profile
# (tests/support/PerfilDeTeste.h).
export RECMOV_PERFIL_DE_TESTE=1
# QtTest writes its log to the debugger unless told that standard error is where messages go.
export QT_FORCE_STDERR_LOGGING=1
# Wine keeps the host's QT_* variables from Windows programs: WINEQT_X reaches them as QT_X.
for variavel in $(compgen -e | grep '^QT_'); do
  export "WINE$variavel=${!variavel}"
done
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  wineboot -i >/dev/null 2>&1
  wineserver -w
fi
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
WINEPATH="$(winepath -w "$prefixo/bin");$(winepath -w "$runtime");$(winepath -w /usr/x86_64-w64-mingw32/lib)"
export WINEPATH
exec wine "$@"
