# shellcheck shell=bash
# Sourced by windows.sh: lays out what the installer ships and builds the installer.
#   implantar DEST             the programs as `cmake --install` puts them, qt.conf, the Qt
#                              plugins they load, Qt's Portuguese translation, and every DLL
#                              they import, followed through each DLL: from the toolchain or
#                              MinGW's runtime; Windows' own DLLs (those in Wine's system folder,
#                              and the API sets api-ms-win-*) are not shipped, and one found
#                              nowhere fails the build
#   gerar_instalador DEST EXE  the NSIS installer of what DEST holds (packaging/windows/instalador.nsi)
# Expects PREFIXO, WINDOWS_BUILD_DIR, VERSAO and RAIZ.

# The plugins Qt loads for these programs: the Windows platform and its native style, the SQL
# drivers of SQLite and PostgreSQL (Firebird's is the program's own, built in). SQLite's driver
# imports sqlite3.dll, which the program also opens itself (Plataforma::bibliotecaSqlite).
readonly PLUGINS_QT=(platforms/qwindows.dll styles/qwindowsvistastyle.dll
                     sqldrivers/qsqlite.dll sqldrivers/qsqlpsql.dll)

# The folders a DLL the programs import may come from, besides Windows itself.
pastas_de_dlls() {
  echo "$PREFIXO/bin"
  dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)"
  echo /usr/x86_64-w64-mingw32/lib
}

# The Wine prefix's system folder, made when missing: where Windows' own DLLs are.
pasta_do_sistema() {
  local garrafa=$RAIZ/$WINDOWS_BUILD_DIR/wine
  if [[ ! -f $garrafa/system.reg ]]; then
    WINEPREFIX=$garrafa WINEDEBUG=-all wineboot -i >/dev/null 2>&1
    WINEPREFIX=$garrafa wineserver -w
  fi
  echo "$garrafa/drive_c/windows/system32"
}

implantar() {
  local destino=$1
  rm -rf "$destino"
  cmake --install "$WINDOWS_BUILD_DIR" --prefix "$destino" --strip >/dev/null
  local plugin
  for plugin in "${PLUGINS_QT[@]}"; do
    install -D -m 644 "$PREFIXO/plugins/$plugin" "$destino/plugins/$plugin"
  done
  install -D -m 644 "$PREFIXO/translations/qtbase_pt_BR.qm" "$destino/translations/qtbase_pt_BR.qm"

  local sistema pastas
  sistema=$(pasta_do_sistema)
  mapfile -t pastas < <(pastas_de_dlls)
  local -A vistos=()
  local fila=("$destino"/*.exe "$destino"/plugins/*/*.dll) binario dll pasta achada
  while ((${#fila[@]})); do
    binario=${fila[0]}
    fila=("${fila[@]:1}")
    while read -r dll; do
      [[ -n ${vistos[${dll,,}]:-} ]] && continue
      vistos[${dll,,}]=1
      # Windows' names ignore letter case: libpq.dll is imported as LIBPQ.dll.
      achada=$(find "${pastas[@]}" -maxdepth 1 -iname "$dll" -print -quit)
      if [[ -n $achada ]]; then
        install -m 644 "$achada" "$destino/$(basename "$achada")"
        fila+=("$destino/$(basename "$achada")")
      # api-ms-win-*: Windows' API sets, which the loader resolves without a file.
      elif [[ ! -f $sistema/${dll,,} && ${dll,,} != api-ms-win-* ]]; then
        die "$(basename "$binario") imports $dll, found neither in the toolchain nor in Windows"
      fi
    done < <(x86_64-w64-mingw32-objdump -p "$binario" | sed -n 's/^\s*DLL Name: //p')
  done
  # What came from the toolchain loses its symbols, as the programs did at their install.
  find "$destino" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
}

gerar_instalador() {
  local origem saida=$2 lista relativo
  origem=$(realpath "$1")
  lista=$(dirname "$saida")/arquivos.nsh
  {
    echo '!macro ArquivosInstalados'
    while read -r relativo; do
      echo "  SetOutPath \"\$INSTDIR${relativo:+\\${relativo//\//\\}}\""
      find "$origem/$relativo" -maxdepth 1 -type f | sort | sed 's/.*/  File "&"/'
    done < <(cd "$origem" && find . -type d | sed 's|^\./\?||' | sort)
    echo '!macroend'
    echo '!macro ArquivosRemovidos'
    (cd "$origem" && find . -type f | sed 's|^\./||' | sort) |
      sed 's|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
    (cd "$origem" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r) |
      sed 's|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|'
    echo '!macroend'
  } >"$lista"
  makensis -V2 -INPUTCHARSET UTF8 -DVERSAO="$VERSAO" -DSAIDA="$(realpath -m "$saida")" \
    -DLISTA="$(realpath "$lista")" "$RAIZ/packaging/windows/instalador.nsi" >/dev/null
}
