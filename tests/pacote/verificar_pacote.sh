#!/bin/sh
# Builds the Debian package from a build folder, as `cmake --build build --target package`
# does once everything is built, unpacks it into a scratch root with dpkg-deb -x, and checks
# what a desktop finds there: the three programs, the menu entry whose Exec names the installed
# program and whose Icon names the installed icon, the dependencies on Qt's libraries,
# SQL drivers and translations and on the keyring libraries, a manual page per program, the
# bash completion of recmov, the copyright and changelog, and lintian's verdict: no error and
# no warning.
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
for dependencia in libqt6widgets6 libqt6sql6 libqt6sql6-sqlite libqt6sql6-psql \
                   libqt6keychain1 libsecret-1-0 qt6-translations-l10n; do
  echo "$dependencias" | grep -Eq "(^|, )$dependencia( |,|\$)" || falhar "o pacote não depende de $dependencia"
done
# Firebird's client is loaded only for a Firebird alias: recommended, not required.
recomendados=$(dpkg-deb -f "$pacote" Recommends)
echo "Recommends: $recomendados"
echo "$recomendados" | grep -Eq "(^|, )libfbclient2( |,|\$)" || falhar "o pacote não recomenda libfbclient2"
if echo "$dependencias" | grep -Eq "(^|, )libfbclient2( |,|\$)"; then
  falhar "o pacote depende de libfbclient2"
fi

for programa in recmovimentacao recmov recmov-senha recmov-conexao; do
  pagina=$raiz/usr/share/man/man1/$programa.1.gz
  if [ ! -f "$pagina" ]; then
    falhar "a página de manual de $programa não está no pacote"
  elif ! zcat "$pagina" | grep -qF "$(echo "$programa" | sed 's/-/\\-/g') \\- "; then
    falhar "a página de manual de $programa não tem a seção NOME com o nome do programa"
  fi
done
# The completion, with bash-completion's helpers reduced to what it asks of them: the words
# offered for the words typed so far (the last one being completed).
completamento=$raiz/usr/share/bash-completion/completions/recmov
completar() {
  bash -c '_init_completion() { words=("${COMP_WORDS[@]}"); cword=$COMP_CWORD; cur=${words[cword]}; prev=${words[cword-1]}; }
           _filedir() { :; }; compopt() { :; }; complete() { :; }
           . "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _recmov; echo "${COMPREPLY[*]}"' \
    completar "$completamento" "$@"
}
espera_completar() {
  esperado=$1
  shift
  obtido=$(completar "$@")
  [ "$obtido" = "$esperado" ] || falhar "completar \"$*\" deu \"$obtido\", não \"$esperado\""
}
if [ ! -f "$completamento" ]; then
  falhar "o completamento de recmov no bash não está no pacote"
else
  espera_completar verificar recmov ver
  espera_completar --formato recmov verificar --form
  espera_completar json recmov verificar --formato j
  espera_completar pedidos,nfentrada recmov recuperar --fontes pedidos,nf
  espera_completar "E S" recmov verificar --tipo-mventsai ""
  espera_completar historico recmov hist
  espera_completar "" recmov historico ""
  espera_completar "--integridade" recmov verificar --int
  espera_completar "--ultimas" recmov historico --ult
fi
documentos=$raiz/usr/share/doc/recmovimentacao
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$documentos/copyright" ||
  falhar "o pacote não tem um copyright no formato DEP-5"
versao=$(dpkg-deb -f "$pacote" Version)
zcat "$documentos/changelog.gz" | head -n 1 | grep -q "^recmovimentacao ($versao) " ||
  falhar "a primeira entrada do changelog não é a versão $versao do pacote"

# lintian, when installed (test.sh installs it): no error and no warning at all.
if command -v lintian >/dev/null; then
  if lintian --fail-on error,warning --tag-display-limit 0 "$pacote" >"$trabalho/lintian.log" 2>&1; then
    cat "$trabalho/lintian.log"
  else
    cat "$trabalho/lintian.log" >&2
    falhar "o lintian achou erros ou avisos no pacote"
  fi
elif [ "${CI:-}" = true ]; then
  falhar "o lintian não está instalado"
fi

[ "$falhas" -eq 0 ] || exit 1
echo "O pacote instala o programa, a entrada de menu, o ícone, as páginas de manual e o completamento, e passa no lintian."
