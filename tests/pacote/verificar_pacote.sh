#!/bin/sh
# Builds the Debian package from a build folder, as `cmake --build build --target package`
# does once everything is built, unpacks it into a scratch root with dpkg-deb -x, and checks
# what a desktop finds there: the three programs, the menu entry whose Exec names the installed
# program and whose Icon names the installed icon, and the dependencies on Qt's libraries,
# SQL drivers and translations and on the keyring libraries.
#   verificar_pacote.sh BUILD_DIR
set -eu
construcao=$1
trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT
falhas=0
falhar() {
  echo "FALHA: $*" >&2
  falhas=$((falhas + 1))
}

if ! cpack --config "$construcao/CPackConfig.cmake" -B "$trabalho/cpack" >"$trabalho/cpack.log" 2>&1; then
  cat "$trabalho/cpack.log" >&2
  exit 1
fi
pacote=$(echo "$trabalho"/cpack/recmovimentacao_*.deb)
[ -f "$pacote" ] || { echo "FALHA: o CPack não produziu o pacote" >&2; exit 1; }
raiz=$trabalho/raiz
dpkg-deb -x "$pacote" "$raiz"
echo "Pacote $(basename "$pacote"):"
(cd "$raiz" && find . -type f | sort)

for programa in recmovimentacao recmov recmov-senha recmov-conexao; do
  [ -x "$raiz/usr/bin/$programa" ] || falhar "usr/bin/$programa não está no pacote"
done

conexao=$raiz/usr/share/applications/recmov-conexao.desktop
[ -f "$conexao" ] && grep -qx 'Exec=recmov-conexao' "$conexao" && grep -qx 'Name=Configurar conexão' "$conexao" ||
  falhar "a entrada de menu \"Configurar conexão\" não está no pacote"
command -v desktop-file-validate >/dev/null && [ -f "$conexao" ] && { desktop-file-validate "$conexao" || falhar "entrada de menu de recmov-conexao inválida"; }

entrada=$raiz/usr/share/applications/recmovimentacao.desktop
if [ ! -f "$entrada" ]; then
  falhar "a entrada de menu não está no pacote"
else
  command -v desktop-file-validate >/dev/null && { desktop-file-validate "$entrada" || falhar "entrada de menu inválida"; }
  exec_=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entrada")
  case $exec_ in
    /*) instalado=$raiz$exec_ ;;
    *) instalado=$raiz/usr/bin/$exec_ ;;
  esac
  [ "$(basename "$exec_")" = recmovimentacao ] && [ -x "$instalado" ] ||
    falhar "Exec=$exec_ não é o programa instalado"
  grep -qx 'Icon=recmovimentacao' "$entrada" || falhar "a entrada não usa o ícone recmovimentacao"
  grep -q '^Categories=.*\(Office\|Utility\)' "$entrada" || falhar "a entrada não está em Office nem Utility"
fi

icones=$raiz/usr/share/icons/hicolor
[ -f "$icones/scalable/apps/recmovimentacao.svg" ] || falhar "o ícone SVG não está no pacote"
for tamanho in 16 32 48 64 128 256; do
  arquivo=$icones/${tamanho}x${tamanho}/apps/recmovimentacao.png
  if [ ! -f "$arquivo" ]; then
    falhar "o ícone de ${tamanho}x${tamanho} não está no pacote"
  elif command -v file >/dev/null && ! file "$arquivo" | grep -q "PNG image data, $tamanho x $tamanho"; then
    falhar "$(file "$arquivo")"
  fi
done

dependencias=$(dpkg-deb -f "$pacote" Depends)
echo "Depends: $dependencias"
for dependencia in libqt6widgets6 libqt6sql6 libqt6sql6-sqlite libqt6sql6-psql libfbclient2 \
                   libqt6keychain1 libsecret-1-0 qt6-translations-l10n; do
  echo "$dependencias" | grep -Eq "(^|, )$dependencia( |,|\$)" || falhar "o pacote não depende de $dependencia"
done

[ "$falhas" -eq 0 ] || exit 1
echo "O pacote instala o programa, a entrada de menu e o ícone."
