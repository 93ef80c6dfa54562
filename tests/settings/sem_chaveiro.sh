#!/bin/sh
# Runs a command as on a machine with no keyring service: no D-Bus session bus (neither its
# address nor a display to start one through), a fresh runtime folder that holds no bus socket
# and a throwaway home, both removed however the command ends; the script exits with the
# command's status. The user's own keyring is never reached.
#   sem_chaveiro.sh COMMAND [ARG...]
set -eu
casa=$(mktemp -d)
trap 'rm -rf "$casa"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY
export HOME="$casa" XDG_DATA_HOME="$casa/dados" XDG_RUNTIME_DIR="$casa/execucao"
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$@"
