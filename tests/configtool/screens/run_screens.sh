#!/usr/bin/env bash
# Screenshots of SpectroConfigTool under Xvfb and openbox: build/screens/configtool_*.png, English
# and Japanese, with one, two and no simulated instruments.
set -euo pipefail
build="${1:-build}"
cmake --build "$build" --target configtoolscreens
mkdir -p "$build/screens"
xvfb-run -a -s "-screen 0 1600x1000x24" "$(dirname "$0")/../../underwm.sh" env QT_QPA_PLATFORM=xcb "$build/tests/configtoolscreens" "$build/screens"
