#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")"
source cmake/deps.sh
qs_phase install qs_install_missing "${qs_packages_build[@]}" "${qs_packages_test[@]}"
qs_configure_and_build build
export QT_QPA_PLATFORM=offscreen
cd build
qs_phase tests ctest --output-on-failure -j"$(nproc)" "$@"
