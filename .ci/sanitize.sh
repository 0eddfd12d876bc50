#!/usr/bin/env bash
# Builds the engine tests (and one group of window tests) with AddressSanitizer and UndefinedBehaviorSanitizer
# in a second build folder and runs them. UBSan halts on the first finding; LeakSanitizer
# ignores only the leak of Qt's own offscreen platform plugin (.ci/lsan.supp).
#   .ci/sanitize.sh [build folder, default build-asan]
# QS_STEPS=build only builds, QS_STEPS=tests only runs the tests of a folder built
# before (.ci/run builds while the normal build's tests run); both by default.
set -euo pipefail
cd "$(dirname "$0")/.."
source cmake/deps.sh
qs_phase "install ($(basename "$0"))" qs_install_missing "${qs_packages_build[@]}" "${qs_packages_test[@]}"
dir=${1:-build-asan}
# The tests of the engines (the readers of outside input among them: files, the printer's
# and the update server's replies, the configuration tool's files); the window tests stay
# in the normal build. tst_profiler is
# left out: its large profile builds
# take minutes each under AddressSanitizer, beyond the time of a CI run; its threads
# are checked with ThreadSanitizer by hand (see the end of this file).
tests=(tst_datastore tst_model tst_spectral tst_defaultprofiles tst_tables tst_chartimport tst_datafile
       tst_colorcalculator tst_analysis tst_analysisendtoend tst_exchange tst_teardown tst_profilerhostile
       tst_protocols tst_configtoolfiles)
targets=("${tests[@]}")
# One window test's group runs here too: the upload dialogs with printers whose answers
# break off or come compressed (their fault lay in the dialog, beyond tst_protocols' reach).
targets+=(tst_communicationdialogs)
tests+=(tst_communicationdialogs_brokenanswers)
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 CCACHE_COMPILERCHECK=content
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
steps=",${QS_STEPS:-build,tests},"
if [[ $steps == *,build,* && ! -f "$dir/build.ninja" ]]; then
  # -O1: the sanitizers' reports stay readable and the build stays short.
  qs_phase "configure ($dir)" cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DQS_BUILD_BENCH=OFF "${launcher[@]}" \
    -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g1 $flags" -DCMAKE_C_FLAGS_SANITIZE="-O1 -g1 $flags" \
    -DCMAKE_EXE_LINKER_FLAGS_SANITIZE="$flags" -DCMAKE_SHARED_LINKER_FLAGS_SANITIZE="$flags"
fi
# The build runs generators made with the sanitizers too (pictures, default profiles):
# they get the same options, and Qt's offscreen platform.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/.ci/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
if [[ $steps == *,build,* ]]; then
  qs_phase "build ($dir)" cmake --build "$dir" -j"${QS_JOBS:-$(nproc)}" --target qs_resources "${targets[@]}"
fi
[[ $steps == *,tests,* ]] || exit 0
regex="^($(IFS='|'; echo "${tests[*]}"))\$"
qs_phase "tests ($dir)" ctest --test-dir "$dir" --output-on-failure -j"${QS_JOBS:-$(nproc)}" -R "$regex"

# tst_profiler's threads are checked by hand with the ThreadSanitizer build
# (.ci/tsan.sh build-tsan tst_profiler).
