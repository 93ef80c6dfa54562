# shellcheck shell=bash
# Sourced by windows.sh: builds, once, what the Windows programs are built against and ship,
# from Debian's own source packages and with Debian's MinGW-w64: SQLite (sqlite3.dll, which Qt's
# SQLite plugin loads and the program reaches for SQLite's own functions), libpq (libpq.dll, for
# Qt's PostgreSQL plugin and the program's own use) and Qt's base modules (qtbase). Everything
# goes to the cache folder $CACHE, outside the clone:
#   $CACHE/fontes   the source packages as apt-get source fetched them
#   $CACHE/src      each package unpacked with Debian's patches (dpkg-source -x)
#   $CACHE/obra     the build trees
#   $CACHE/prefixo  what was built, installed: bin/ (DLLs), lib/, include/, plugins/, qt-cmake
# A piece already built (its stamp prefixo/.NAME present) is not built again; remove the cache
# folder, or its stamp, to build it anew.

readonly QT_VERSAO=6.4.2
readonly TRIPLA=x86_64-w64-mingw32

# The deb-src entry for the suites the machine already uses, added once, so that apt-get source
# finds Debian's source packages.
habilitar_fontes_debian() {
  if apt-get source --print-uris qt6-base >/dev/null 2>&1; then
    return 0
  fi
  local arquivo=/etc/apt/sources.list.d/recmovimentacao-deb-src.sources
  echo "Adding Debian's source packages to apt ($arquivo)"
  "${COMO_ROOT[@]}" tee "$arquivo" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  "${COMO_ROOT[@]}" apt-get update
}

# Fetches the source package NAME into $CACHE/fontes and unpacks it with Debian's patches into
# $CACHE/src/DIR (DIR: the unpacked tree's name). Nothing when DIR is there already.
fonte_debian() {
  local pacote=$1 pasta=$2
  [[ -d $CACHE/src/$pasta ]] && return 0
  mkdir -p "$CACHE/fontes" "$CACHE/src"
  if ! compgen -G "$CACHE/fontes/${pacote}_*.dsc" >/dev/null; then
    (cd "$CACHE/fontes" && apt-get source --download-only "$pacote")
  fi
  local dsc
  dsc=$(compgen -G "$CACHE/fontes/${pacote}_*.dsc" | head -n1)
  rm -rf "$CACHE/src/$pasta.tmp"
  dpkg-source --no-check -x "$dsc" "$CACHE/src/$pasta.tmp" >/dev/null
  mv "$CACHE/src/$pasta.tmp" "$CACHE/src/$pasta"
  rm -f "$CACHE/src/"*.orig*.tar.*
}

feito() { [[ -e $PREFIXO/.$1 ]]; }
marcar_feito() { touch "$PREFIXO/.$1"; }

# SQLite's amalgamation (sqlite3.c, sqlite3.h), made from Debian's tree with the host's tclsh in
# $CACHE/obra/sqlite3; nothing when it is there already.
amalgamacao_sqlite() {
  local obra=$CACHE/obra/sqlite3
  [[ -f $obra/sqlite3.c ]] && return 0
  fonte_debian sqlite3 sqlite3
  rm -rf "$obra" && mkdir -p "$obra"
  (cd "$obra" && "$CACHE/src/sqlite3/configure" --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
}

readonly SQLITE_OPCOES=(-O2 -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_COLUMN_METADATA
                        -DSQLITE_ENABLE_UNLOCK_NOTIFY -DSQLITE_SECURE_DELETE -DSQLITE_ENABLE_DBSTAT_VTAB)

# SQLite as a static library: what qtbase's configure finds (its SQLite plugin is then built
# anew against sqlite3.dll, below).
construir_sqlite() {
  feito sqlite && return 0
  amalgamacao_sqlite
  local obra=$CACHE/obra/sqlite3
  "$TRIPLA-gcc-posix" "${SQLITE_OPCOES[@]}" -c "$obra/sqlite3.c" -o "$obra/sqlite3.o"
  mkdir -p "$PREFIXO/lib" "$PREFIXO/include"
  rm -f "$PREFIXO/lib/libsqlite3.a"
  "$TRIPLA-ar" rcs "$PREFIXO/lib/libsqlite3.a" "$obra/sqlite3.o"
  cp "$obra/sqlite3.h" "$CACHE/src/sqlite3/src/sqlite3ext.h" "$PREFIXO/include/" 2>/dev/null ||
    cp "$obra/sqlite3.h" "$PREFIXO/include/"
  marcar_feito sqlite
}

# libpq, the PostgreSQL client library alone (no OpenSSL, so no server that demands SSL).
construir_libpq() {
  feito libpq && return 0
  fonte_debian postgresql-15 postgresql-15
  local obra=$CACHE/obra/postgresql-15
  rm -rf "$obra" && mkdir -p "$obra"
  (cd "$obra" &&
    "$CACHE/src/postgresql-15/configure" --host="$TRIPLA" CC="$TRIPLA-gcc-posix" \
      --without-readline --without-zlib --without-icu --without-openssl >/dev/null &&
    make -s -j "$JOBS" -C src/interfaces/libpq >/dev/null)
  mkdir -p "$PREFIXO/bin" "$PREFIXO/lib" "$PREFIXO/include"
  cp "$obra/src/interfaces/libpq/libpq.dll" "$PREFIXO/bin/"
  cp "$obra/src/interfaces/libpq/libpq.a" "$PREFIXO/lib/libpq.dll.a"
  cp "$CACHE/src/postgresql-15/src/interfaces/libpq/libpq-fe.h" \
     "$CACHE/src/postgresql-15/src/include/postgres_ext.h" \
     "$obra/src/include/pg_config_ext.h" "$obra/src/include/pg_config.h" "$PREFIXO/include/"
  marcar_feito libpq
}

# Qt's base modules, only what the programs load: Core, Gui, Widgets, Sql (the SQLite and
# PostgreSQL plugins), Test; the Windows platform plugin and style and the offscreen plugin.
# The host's Qt (Debian's qt6-base-dev) gives moc, rcc and uic. Left out besides what the
# programs never use: Direct2D and DirectWrite 3 (qwindows.dll asks for DirectWrite 3's font
# database, which QtGui compiles only with Direct2D; Windows' default is GDI's anyway), and
# PCRE2's JIT: Qt keeps the JIT stack in a thread_local, and MinGW's emulated TLS runs its
# destructor on freed memory when a thread that matched an expression ends.
# The SQL drivers no program loads, left out of qtbase and of the SQLite plugin's own build.
readonly SQL_SEM_USO=(-DFEATURE_sql_odbc=OFF -DFEATURE_sql_ibase=OFF -DFEATURE_sql_mysql=OFF
                      -DFEATURE_sql_oci=OFF -DFEATURE_sql_db2=OFF)
# Debian's host Qt, whose tools a cross build of Qt or of its plugins runs.
readonly QT_DO_HOST=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
readonly QTBASE_OPCOES=(
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_dbus=OFF -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_network=OFF -DFEATURE_tabletevent=OFF -DFEATURE_freetype=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
  -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF -DFEATURE_graphicsview=OFF
  -DFEATURE_mdiarea=OFF -DFEATURE_wizard=OFF -DFEATURE_textodfwriter=OFF -DFEATURE_movie=OFF
  -DCMAKE_C_FLAGS=-DPCRE2_DISABLE_JIT
  "${SQL_SEM_USO[@]}"
  -DFEATURE_sql_sqlite=ON -DFEATURE_system_sqlite=ON -DFEATURE_sql_psql=ON
)

# The stamp holds the options Qt was built with: a cache built with others is built anew.
construir_qtbase() {
  local opcoes="${QTBASE_OPCOES[*]}"
  feito qtbase && [[ $(<"$PREFIXO/.qtbase") == "$opcoes" ]] && return 0
  fonte_debian qt6-base qtbase
  local obra=$CACHE/obra/qtbase
  rm -rf "$obra" && mkdir -p "$obra"
  cmake -S "$CACHE/src/qtbase" -B "$obra" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$RAIZ/scripts/windows/mingw.cmake" \
    -DRECMOV_WINDOWS_PREFIX="$PREFIXO" -DCMAKE_INSTALL_PREFIX="$PREFIXO" \
    -DCMAKE_BUILD_TYPE=Release "${QT_DO_HOST[@]}" "${QTBASE_OPCOES[@]}" \
    -DSQLite3_INCLUDE_DIR="$PREFIXO/include" -DSQLite3_LIBRARY="$PREFIXO/lib/libsqlite3.a" \
    -DPostgreSQL_INCLUDE_DIR="$PREFIXO/include" -DPostgreSQL_LIBRARY="$PREFIXO/lib/libpq.dll.a" \
    >"$obra/configure.log"
  grep -E "^ *(SQLite|PostgreSQL|Qt Network|Qt Widgets|Qt Testlib|DirectWrite|Direct2D) " "$obra/configure.log" || true
  cmake --build "$obra" -j "$JOBS"
  # Its install puts back the SQLite plugin with SQLite inside: the plugin is built anew.
  rm -f "$PREFIXO/.qsqlite"
  cmake --install "$obra" >/dev/null
  echo "$opcoes" >"$PREFIXO/.qtbase"
}

# SQLite as a DLL of its own, sqlite3.dll (with its import library), and Qt's SQLite plugin
# built anew against it, alone, as Qt builds its SQL drivers apart from qtbase (qt-cmake on
# qtbase's src/plugins/sqldrivers, against the Qt installed in the prefix), installed over the
# one qtbase's install left with SQLite inside. So the program reaches SQLite's own functions
# (its interrupt) in the very library the plugin uses, as on Linux, without building
# qtbase again.
construir_plugin_sqlite() {
  feito qsqlite && return 0
  amalgamacao_sqlite
  local obra=$CACHE/obra/sqlite3 plugin=$CACHE/obra/qsqlite
  "$TRIPLA-gcc-posix" "${SQLITE_OPCOES[@]}" '-DSQLITE_API=__declspec(dllexport)' -shared \
    "$obra/sqlite3.c" -o "$obra/sqlite3.dll" -Wl,--out-implib,"$obra/libsqlite3.dll.a"
  mkdir -p "$PREFIXO/bin" "$PREFIXO/lib"
  cp "$obra/sqlite3.dll" "$PREFIXO/bin/"
  cp "$obra/libsqlite3.dll.a" "$PREFIXO/lib/"
  rm -rf "$plugin" && mkdir -p "$plugin"
  "$PREFIXO/bin/qt-cmake" -S "$CACHE/src/qtbase/src/plugins/sqldrivers" -B "$plugin" -G Ninja \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$RAIZ/scripts/windows/mingw.cmake" \
    -DRECMOV_WINDOWS_PREFIX="$PREFIXO" -DCMAKE_BUILD_TYPE=Release \
    "${QT_DO_HOST[@]}" "${SQL_SEM_USO[@]}" \
    -DFEATURE_sql_sqlite=ON -DFEATURE_system_sqlite=ON -DFEATURE_sql_psql=OFF \
    -DSQLite3_INCLUDE_DIR="$PREFIXO/include" -DSQLite3_LIBRARY="$PREFIXO/lib/libsqlite3.dll.a" \
    >"$plugin/configure.log"
  cmake --build "$plugin" -j "$JOBS"
  [[ $("$TRIPLA-objdump" -p "$plugin/plugins/sqldrivers/qsqlite.dll") == *"DLL Name: sqlite3.dll"* ]] ||
    die "Qt's SQLite plugin does not load sqlite3.dll"
  install -m 644 "$plugin/plugins/sqldrivers/qsqlite.dll" "$PREFIXO/plugins/sqldrivers/qsqlite.dll"
  marcar_feito qsqlite
}

construir_ferramentas() {
  PREFIXO=$CACHE/prefixo
  mkdir -p "$PREFIXO"
  habilitar_fontes_debian
  construir_sqlite
  construir_libpq
  construir_qtbase
  construir_plugin_sqlite
  # Firebird's C API header (Debian's firebird-dev) is the same for every system: the program
  # binds the client library at run time and links none. Copied only when it changed (-C), so
  # that a second run does not rebuild what includes it.
  install -C -m 644 /usr/include/ibase.h "$PREFIXO/include/ibase.h"
  # Qt's own Portuguese texts (Debian's qt6-translations-l10n): the same file on every system.
  install -C -D -m 644 /usr/share/qt6/translations/qtbase_pt_BR.qm "$PREFIXO/translations/qtbase_pt_BR.qm"
}
