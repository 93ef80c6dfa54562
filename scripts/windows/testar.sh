#!/usr/bin/env bash
# The Windows tests under Wine, after windows.sh has built the programs and the installer:
#   testar.sh WINDOWS_BUILD_DIR INSTALLER LINUX_BUILD_DIR
# 1. The project's suites, cross-built, under Wine on Qt's offscreen platform (ctest in the
#    Windows build; its emulator is wine-teste.sh): SQLite everywhere, PostgreSQL against the
#    throwaway server started here on 127.0.0.1, and the Firebird client's absence (the Wine
#    prefix has none: the Firebird suites are left out, the message test runs).
# 2. The installer run silently into a fresh Wine prefix; the installed recmov.exe checks and
#    rebuilds a demo SQLite database under "C:\users\João Araújo\Dados do Estoque", and its
#    listing and ledger must equal those of the Linux build on a copy of the same database; a
#    Firebird alias gets the message that names the missing client library; the silent
#    uninstaller removes every installed file and leaves the user's files.
# Servers started here are stopped however the tests end. Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/../.."
RAIZ=$(pwd -P)
obra=$(realpath "$1")
instalador=$(realpath "$2")
linux=$(realpath "$3")
# shellcheck source=scripts/common.sh
source scripts/common.sh
# shellcheck source=scripts/servers.sh
source scripts/servers.sh
export WINEDEBUG=-all

echo "== The Windows suites under Wine"
trap stop_servers EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
start_servers
unset RECMOV_TEST_FIREBIRD
# Left out under Wine: tst_chaveiro_*, whose keyring is the throwaway Secret Service that
# com_chaveiro.sh starts; the Windows keyring (the Credential Manager) is tried below through the
# installed recmov-senha. The suites that need the user's folders use the test prefix's own
# profile (RECMOV_PERFIL_DE_TESTE, set by wine-teste.sh).
(cd "$obra" && ctest --output-on-failure -LE firebird -E '^tst_chaveiro_')

echo "== The installer, silent, and the installed programs"
garrafa=$obra/wine-instalacao
rm -rf "$garrafa"
export WINEPREFIX=$garrafa
wineboot -i >/dev/null 2>&1
wineserver -w
wine "$instalador" /S
wineserver -w
pasta=$garrafa/drive_c/Program\ Files/recmovimentacao
[[ -x $pasta/recmov.exe && -f $pasta/plugins/platforms/qwindows.dll ]] ||
  die "the installer did not install the programs into $pasta"
for atalho in "Recuperação de Movimentações" "Configurar conexão"; do
  [[ -f "$garrafa/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$atalho.lnk" ]] ||
    die "no Start menu entry \"$atalho\""
done

# The demo database, made by the Linux build, in a folder whose name has accents and spaces.
dados=$garrafa/drive_c/users/João\ Araújo/Dados\ do\ Estoque
comparacao=$obra/comparacao
rm -rf "$comparacao" && mkdir -p "$dados" "$comparacao/linux"
printf '[Tercelo]\ndriver=sqlite\ndatabase=estoque.db\n' >"$comparacao/linux/aliases.ini"
: >"$comparacao/linux/estoque.db"
TERCELO_ALIASES=$comparacao/linux/aliases.ini "$linux/tools/recmov_demo" >/dev/null
cp "$comparacao/linux/estoque.db" "$dados/estoque.db"
printf '[Tercelo]\r\ndriver=sqlite\r\ndatabase=estoque.db\r\n[Firebird]\r\ndriver=firebird\r\nhost=127.0.0.1\r\ndatabase=C:/Dados/ESTOQUE.FDB\r\n' \
  >"$dados/aliases.ini"

# Runs recmov with the same arguments on both sides; its outputs go to $comparacao/SIDE.NAME.
comparar() {
  local nome=$1 status_linux status_windows
  shift
  set +e
  TERCELO_ALIASES=$comparacao/linux/aliases.ini "$linux/cli/recmov" "$@" \
    >"$comparacao/linux.$nome" 2>"$comparacao/linux.$nome.err"
  status_linux=$?
  TERCELO_ALIASES=$(winepath -w "$dados/aliases.ini") wine "$pasta/recmov.exe" "$@" \
    >"$comparacao/windows.$nome" 2>"$comparacao/windows.$nome.err"
  status_windows=$?
  set -e
  [[ $status_linux == "$status_windows" ]] ||
    die "recmov $*: status $status_linux on Linux, $status_windows on Windows ($(cat "$comparacao/windows.$nome.err"))"
  diff "$comparacao/linux.$nome" "$comparacao/windows.$nome" ||
    die "recmov $*: the listings differ"
  echo "recmov $*: status $status_linux, the same on both"
}
comparar verificar verificar --de 01/01/2023 --ate 31/12/2023 --formato csv
comparar recuperar recuperar --de 01/01/2023 --ate 31/12/2023 --formato csv
comparar depois verificar --de 01/01/2023 --ate 31/12/2023 --formato csv
razao() { sqlite3 "$1" 'SELECT * FROM MVGERAL ORDER BY 1,2,3,4,5,6,7,8'; }
diff <(razao "$comparacao/linux/estoque.db") <(razao "$dados/estoque.db") ||
  die "the ledgers the two builds wrote differ"
echo "The ledgers are equal ($(sqlite3 "$dados/estoque.db" 'SELECT count(*) FROM MVGERAL') rows)"

set +e
TERCELO_ALIASES=$(winepath -w "$dados/aliases.ini") wine "$pasta/recmov.exe" verificar \
  --alias Firebird >/dev/null 2>"$comparacao/firebird.err"
status=$?
set -e
grep -q "a biblioteca cliente do Firebird não está instalada" "$comparacao/firebird.err" &&
  grep -q "fbclient.dll" "$comparacao/firebird.err" && ((status == 3)) ||
  die "a Firebird alias without the client: status $status, $(cat "$comparacao/firebird.err")"
echo "A Firebird alias without the client library: status 3, the message names fbclient.dll"

# The Windows keyring: recmov-senha stores the password in the Credential Manager and reads it
# back before it says so.
printf 'Zx9-senha-do-teste\n' | TERCELO_ALIASES=$(winepath -w "$dados/aliases.ini") \
  wine "$pasta/recmov-senha.exe" Firebird >"$comparacao/senha.out" 2>&1 ||
  die "recmov-senha: $(cat "$comparacao/senha.out")"
! grep -q "Zx9-senha-do-teste" "$comparacao/senha.out" || die "recmov-senha showed the password"
echo "recmov-senha: the password is in the Credential Manager ($(tr -d '\r' <"$comparacao/senha.out"))"

wine "$pasta/desinstalar.exe" /S
wineserver -w
sleep 2 # the uninstaller's copy of itself ends after it returns
[[ ! -e $pasta ]] || die "the uninstaller left $(find "$pasta" | head -5)"
[[ -f $dados/estoque.db && -f $dados/aliases.ini ]] || die "the uninstaller removed the user's files"
echo "Uninstalled silently; the user's files stay"
echo "Windows tests: all passed"
