#!/usr/bin/env bash
# Runs the keyring test inside its own session bus with an unlocked gnome-keyring and a
# home of its own, so that no real keyring is touched.
# Usage: run_keyring.sh <test program> <scratch folder> [test functions...]
set -u
program="$1"
scratch="$2"
shift 2
if ! command -v dbus-run-session >/dev/null || ! command -v gnome-keyring-daemon >/dev/null; then
  echo "gnome-keyring or dbus-run-session missing: the keyring test was skipped"
  exit 0
fi
rm -rf "$scratch"
mkdir -p "$scratch/home/run"
chmod 700 "$scratch/home/run"
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/share" XDG_CONFIG_HOME="$scratch/home/config"
export XDG_RUNTIME_DIR="$scratch/home/run" QT_QPA_PLATFORM=offscreen QS_KEYRING_SESSION=1
exec dbus-run-session -- sh -c 'printf "test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1; exec "$0" "$@"' "$program" "$@"
