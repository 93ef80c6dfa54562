# shellcheck shell=bash
# Shared by run.sh and test.sh (sourced, not run): installs the Debian packages that are
# missing, then configures and builds. The caller may set BUILD_DIR (default "build") and
# JOBS (parallel build jobs, default 2).

# What the build and the window need, the database servers apart (servers.sh): the keyring
# library and Qt's translations among them.
readonly PACKAGES=(cmake make g++ qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql firebird-dev libpq-dev
                   qtkeychain-qt6-dev libsecret-1-0 qt6-translations-l10n)
# What the tests need besides: the tools CPack's Debian package is built and checked with
# (lintian reads the manual pages through man-db), and a Secret Service with its D-Bus session
# for the keyring suite.
readonly TEST_PACKAGES=(dpkg-dev file desktop-file-utils lintian man-db
                        gnome-keyring dbus-daemon dbus-bin)
BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-2}

die() {
  echo "error: $*" >&2
  exit 1
}

# Installs those of the given packages that are not installed yet; does nothing, quickly,
# when all are. Runs apt-get through sudo when not root.
install_missing() {
  if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    echo "warning: not a Debian-like system; make sure these are installed: $*" >&2
    return 0
  fi
  local missing=() package
  for package in "$@"; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
      missing+=("$package")
  done
  ((${#missing[@]} == 0)) && return 0

  local as_root=()
  if ((EUID != 0)); then
    command -v sudo >/dev/null || die "missing packages (${missing[*]}) and no sudo to install them; install them as root"
    as_root=(sudo)
  fi
  echo "Installing ${missing[*]}"
  "${as_root[@]}" apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
}

configure() {
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo
}

# Builds the given targets ("all" for every one) of the configured build directory.
build() {
  cmake --build "$BUILD_DIR" -j "$JOBS" --target "$@"
}

# Fails with a clear message when the configured project has no target of one of these names.
require_targets() {
  local listing target
  listing=$(cmake --build "$BUILD_DIR" --target help)
  for target in "$@"; do
    grep -qE "(^|\.\.\. )${target}(:| |\$)" <<<"$listing" ||
      die "the project has no build target '$target' yet, so this script cannot go on"
  done
}
