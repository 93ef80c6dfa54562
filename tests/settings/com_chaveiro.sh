#!/bin/sh
# Runs a command beside a Secret Service of its own: a gnome-keyring-daemon holding a fresh
# login keyring (unlocked with a random password, in a throwaway home), on a D-Bus session bus
# that dbus-run-session starts for the command and ends after it. The daemon is stopped and its
# files removed however the command ends; the script exits with the command's status.
#   com_chaveiro.sh COMMAND [ARG...]
set -eu
if [ -z "${RECMOV_BARRAMENTO_PROPRIO:-}" ]; then
  RECMOV_BARRAMENTO_PROPRIO=1 exec dbus-run-session -- "$0" "$@"
fi

casa=$(mktemp -d)
daemon=
encerrar() {
  if [ -n "$daemon" ]; then
    kill "$daemon" 2>/dev/null || true
    wait "$daemon" 2>/dev/null || true
  fi
  rm -rf "$casa"
}
trap encerrar EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
export HOME="$casa" XDG_DATA_HOME="$casa/dados" XDG_RUNTIME_DIR="$casa/execucao"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The unlock password travels through a pipe: it is in no command line.
head -c 16 /dev/urandom | od -An -tx1 | tr -d ' \n' |
  gnome-keyring-daemon --unlock --components=secrets --foreground >/dev/null 2>&1 &
daemon=$!

# Asking org.freedesktop.secrets before the daemon holds the name would have D-Bus start
# another one, so first its name, then its default collection.
no_barramento() {
  dbus-send --session --print-reply --dest="$1" "$2" "$3" "$4" 2>/dev/null
}
tentativas=0
until no_barramento org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner \
        string:org.freedesktop.secrets | grep -q 'boolean true' &&
      no_barramento org.freedesktop.secrets /org/freedesktop/secrets \
        org.freedesktop.Secret.Service.ReadAlias string:default | grep -q collection/login; do
  tentativas=$((tentativas + 1))
  if [ "$tentativas" -ge 100 ] || ! kill -0 "$daemon" 2>/dev/null; then
    echo "com_chaveiro.sh: o gnome-keyring-daemon não ficou pronto" >&2
    exit 1
  fi
  sleep 0.1
done

"$@"
