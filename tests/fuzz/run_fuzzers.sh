#!/bin/bash
# Runs fuzz targets of a fuzz build for a while, each on its own copy of the seeds, a few
# at a time (one core each).
#   tests/fuzz/run_fuzzers.sh <fuzz build folder> [seconds per target, default 60] [targets...]
#   QS_FUZZ_JOBS=3 (targets at a time)
# The fuzz build needs clang (Debian: apt-get install clang; the normal build and tests
# do not, so cmake/deps.sh does not list it):
#   CC=clang CXX=clang++ cmake -S . -B ../build-fuzz -G Ninja -DQS_BUILD_FUZZ=ON -DQS_BUILD_BENCH=OFF
#   cmake --build ../build-fuzz --target $(cd tests/fuzz && echo fuzz_...)   # or all
# Seeds: tests/fuzz/corpus/<reader>/, the readers' test fixtures and, when installed, the
# CGATS files of the Debian packages icc-profiles-free and argyll-ref. Inputs that crash,
# leak or hang land in <work>/<target>/; keep each as a regression case in the normal
# tests (tests/datafile/datafile/data/fuzz/<reader>-<what>.<ext> or the reader's own tests).
set -u
build=${1:?fuzz build folder}
seconds=${2:-60}
shift $(( $# >= 2 ? 2 : $# ))
jobs=${QS_FUZZ_JOBS:-3}
src=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
debian_cgats=$(ls /usr/share/color/icc/*.ti3 /usr/share/color/argyll/ref/*.ti2 /usr/share/color/argyll/ref/*.cie 2>/dev/null | tr '\n' ' ')
declare -A seeds=(
  [chartxml]="$src/tests/fuzz/corpus/chartxml"
  [binarychart]="$src/tests/datafile/datafile/data/golden_v1.q4chart $src/tests/datafile/datafile/data/golden_v5.q4chart"
  [measurement]="$src/tests/fuzz/corpus/measurement $src/tests/datafile/datafile/data/golden_v7.q4meas $src/tests/datafile/datafile/data/golden_v1.mdl"
  [package]="$src/tests/fuzz/corpus/package"
  [illuminant]="$src/tests/fuzz/corpus/illuminant"
  [envi_header]="$src/tests/fuzz/corpus/envi_header"
  [chartimport_csv]="$src/tests/datafile/chartimport/data/chart_rgb.csv"
  [chartimport_text]="$src/tests/datafile/chartimport/data/i1profiler_cmyk.txt $src/tests/datafile/chartimport/data/isis_grid.txt $src/tests/datafile/chartimport/data/isis_info.txt"
  [chartimport_cxf]="$src/tests/datafile/chartimport/data/cxf_plus2.cxf"
  [chartimport_targetconfiguration]="$src/tests/datafile/chartimport/data/targetconfiguration.xml"
  [chartimport_targetdescription]="$src/tests/datafile/chartimport/data/targetdescription_location.xml $src/tests/datafile/chartimport/data/targetdescription_strip.xml"
  [cgats]=""
  [profiler_cgats]="$src/tests/exchange/exchange/data $debian_cgats"
  [profiler_parameters]="$src/tests/fuzz/corpus/profiler_parameters"
  [profiler_cxf]="$src/tests/fuzz/corpus/profiler_cxf $src/tests/exchange/exchange/data/cxf_prism.cxf $src/tests/datafile/chartimport/data/cxf_plus2.cxf"
  [workflow_script]="$src/resources/files/Command/Workflow $src/resources/files/Command/Tool $src/tests/workflow/cli/data/profiler.ws"
  [configtool_ini]="$src/tests/fuzz/corpus/configtool_ini"
  [analysis]="$src/tests/colour/analysis/data/rule_edges.as $src/tests/colour/analysis/endtoend/data/press_check.as"
  [exporttemplate]="$src/resources/files/System/Templates/DataExport"
)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${!seeds[@]}")

prepare() {
  local target=$1 s f
  mkdir -p "$work/$target/corpus" "$work/$target/seeds"
  for s in ${seeds[$target]}; do
    if [ -d "$s" ]; then cp -r "$s"/. "$work/$target/seeds/"; else cp "$s" "$work/$target/seeds/"; fi
  done
  case $target in
    illuminant) # first byte: the mode
      { printf '\0'; cat "$src/tests/fuzz/corpus/illuminant/sample.uid2"; } > "$work/$target/seeds/mode0"
      { printf '\1'; for w in $(seq 380 10 780); do echo "1.$w"; done; } > "$work/$target/seeds/mode1" ;;
    cgats) # first byte: the slot
      for f in "$src"/tests/exchange/exchange/data/*.txt $debian_cgats; do
        { printf '\1'; cat "$f"; } > "$work/$target/seeds/$(basename "$f")"
      done ;;
  esac
}

run() {
  local target=$1 binary="$build/fuzz/fuzz_$1"
  [ -x "$binary" ] || { echo "$target: missing $binary"; return 1; }
  if QT_QPA_PLATFORM=offscreen "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3000 -max_len=262144 \
       -artifact_prefix="$work/$target/" "$work/$target/corpus" "$work/$target/seeds" > "$work/$target/log.txt" 2>&1; then
    echo "$target: clean ($(grep -o 'Done [0-9]* runs' "$work/$target/log.txt"))"
  else
    echo "$target: FOUND A PROBLEM, see $work/$target/log.txt"; return 1
  fi
}

for target in "${targets[@]}"; do prepare "$target"; done
export -f run
export build seconds work
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run {}'
status=$?
echo "work folder: $work"
exit $status
