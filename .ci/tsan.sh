#!/usr/bin/env bash
# Builds the tests of the threaded parts with ThreadSanitizer in a build folder of
# their own and runs them: the instrument simulators and modules (SDK threads,
# polling thread, device search), the measure window, the flow from the measure
# window into the data window, the person-driven road test, the spectral layer and,
# when named, others. .ci/run runs the default set; name others by hand after a
# change to their locks or threads:
#   .ci/tsan.sh [build folder, default build-tsan] [tests..., default below]
# QS_STEPS=build only builds, QS_STEPS=tests only runs the tests of a folder built
# before; both by default.
# Needs clang (Debian: apt-get install clang); Qt's own hand-overs are suppressed
# in .ci/tsan.supp. tst_envi's camera capture needs more than its 60 s under
# ThreadSanitizer on a busy machine.
set -euo pipefail
cd "$(dirname "$0")/.."
source cmake/deps.sh
qs_phase "install ($(basename "$0"))" qs_install_missing "${qs_packages_build[@]}" "${qs_packages_test[@]}" clang
dir=${1:-build-tsan}
shift $(( $# > 0 ? 1 : 0 ))
tests=("$@")
[ ${#tests[@]} -eq 0 ] && tests=(tst_simulators tst_instrumentcontrol tst_chartreader tst_tz4 tst_envi tst_measurewindow
                                    tst_measureflow tst_personroad tst_spectral)
flags="-fsanitize=thread -fno-omit-frame-pointer"
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 CCACHE_COMPILERCHECK=content
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
steps=",${QS_STEPS:-build,tests},"
if [[ $steps == *,build,* && ! -f "$dir/build.ninja" ]]; then
  CC=clang CXX=clang++ qs_phase "configure ($dir)" cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Tsan -DQS_BUILD_BENCH=OFF "${launcher[@]}" \
    -DCMAKE_CXX_FLAGS_TSAN="-O1 -g1 $flags" -DCMAKE_C_FLAGS_TSAN="-O1 -g1 $flags" \
    -DCMAKE_EXE_LINKER_FLAGS_TSAN="$flags" -DCMAKE_SHARED_LINKER_FLAGS_TSAN="$flags"
fi
if [[ $steps == *,build,* ]]; then
  qs_phase "build ($dir)" cmake --build "$dir" -j"${QS_JOBS:-$(nproc)}" --target "${tests[@]}"
fi
[[ $steps == *,tests,* ]] || exit 0
export TSAN_OPTIONS="suppressions=$PWD/.ci/tsan.supp:halt_on_error=1:second_deadlock_stack=1"
export QT_QPA_PLATFORM=offscreen
# A test run as groups (qs_add_test GROUPS) has the entries <name>_<group>.
regex="^($(IFS='|'; echo "${tests[*]}"))(_[A-Za-z0-9]+)?\$"
qs_phase "tests ($dir)" ctest --test-dir "$dir" --output-on-failure -j"${QS_JOBS:-$(nproc)}" -R "$regex"
