#!/bin/bash
# Runs every fuzz target of a fuzz build for a while, each on its own copy of the seeds.
#   tests/fuzz/run_fuzzers.sh <fuzz build folder> [seconds per target, default 60]
# Seeds: tests/fuzz/corpus/<reader>/ and the readers' test fixtures. Crash inputs land
# in <work>/<target>/; keep each one as a regression case in
# tests/datafile/datafile/data/fuzz/<reader>-<what>.<ext> (or the chart-import tests).
set -u
build=${1:?fuzz build folder}
seconds=${2:-60}
src=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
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
)
status=0
for target in "${!seeds[@]}"; do
  binary="$build/fuzz/fuzz_$target"
  [ -x "$binary" ] || { echo "missing $binary"; status=1; continue; }
  mkdir -p "$work/$target/corpus" "$work/$target/seeds"
  for s in ${seeds[$target]}; do cp -r "$s"/. "$work/$target/seeds/" 2>/dev/null || cp "$s" "$work/$target/seeds/"; done
  if QT_QPA_PLATFORM=offscreen "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3000 -max_len=65536 \
       -artifact_prefix="$work/$target/" "$work/$target/corpus" "$work/$target/seeds" > "$work/$target/log.txt" 2>&1; then
    echo "$target: clean ($(grep -o 'Done [0-9]* runs' "$work/$target/log.txt"))"
  else
    echo "$target: FOUND A PROBLEM, see $work/$target/log.txt"; status=1
  fi
done
echo "work folder: $work"
exit $status
