#!/usr/bin/env bash
# Installs what is missing, builds and starts QUORINtools; arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
source cmake/deps.sh
qs_install_missing "${qs_packages_build[@]}"
qs_configure_and_build build
exec ./build/bin/QUORINtools "$@"
