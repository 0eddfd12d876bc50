#!/usr/bin/env bash
# Builds the libFuzzer targets of the readers (tests/fuzz) in a build folder of their
# own, as the README documents it, and runs each a few seconds over its seeds, so that
# neither the targets nor the way they are built can rot unseen.
#   .ci/fuzz.sh [build folder, default build-fuzz]
# QS_STEPS=build only builds, QS_STEPS=tests only runs the targets of a folder built
# before (.ci/run builds while the normal build's tests run); both by default.
# QS_FUZZ_SECONDS: seconds per target (default 5). Longer runs: tests/fuzz/run_fuzzers.sh.
# Needs clang (Debian: apt-get install clang).
set -euo pipefail
cd "$(dirname "$0")/.."
source cmake/deps.sh
qs_phase "install ($(basename "$0"))" qs_install_missing "${qs_packages_build[@]}" clang
dir=${1:-build-fuzz}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 CCACHE_COMPILERCHECK=content
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
steps=",${QS_STEPS:-build,tests},"
if [[ $steps == *,build,* && ! -f "$dir/build.ninja" ]]; then
  # -O1: fast enough to fuzz, and the sanitizers' reports stay readable.
  CC=clang CXX=clang++ qs_phase "configure ($dir)" cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Fuzz -DQS_BUILD_FUZZ=ON \
    -DQS_BUILD_BENCH=OFF "${launcher[@]}" -DCMAKE_CXX_FLAGS_FUZZ="-O1 -g1" -DCMAKE_C_FLAGS_FUZZ="-O1 -g1"
fi
if [[ $steps == *,build,* ]]; then
  # Only the targets and the libraries they link: no test, program or generator.
  qs_phase "build ($dir)" cmake --build "$dir" -j"${QS_JOBS:-$(nproc)}" --target qs_fuzz_targets
fi
[[ $steps == *,tests,* ]] || exit 0
QS_FUZZ_JOBS="${QS_JOBS:-$(nproc)}" qs_phase "fuzz ($dir)" tests/fuzz/run_fuzzers.sh "$dir" "${QS_FUZZ_SECONDS:-5}"
