#!/usr/bin/env bash
# Our printer-profile build beside ArgyllCMS colprof on the same data and
# machine: time, peak memory, file size, round trip (bench_profiler), then
# profcheck (CIEDE2000 against the measurements) on both profiles.
#   bench/profiler/side_by_side.sh [build-dir] [data.ti3 ...]
# Needs the argyll package (colprof, profcheck) and icc-profiles-free.
set -euo pipefail
build=${1:-build}
shift || true
sets=("$@")
[ ${#sets[@]} -gt 0 ] || sets=(/usr/share/color/icc/FOGRA39L.ti3 /usr/share/color/icc/TR006.ti3)
bench="$build/bench/bench_profiler"
[ -x "$bench" ] || { echo "build $bench first (cmake --build $build --target bench_profiler)" >&2; exit 1; }
command -v colprof >/dev/null || { echo "colprof is missing (apt-get install argyll)" >&2; exit 1; }
for data in "${sets[@]}"; do
    [ -r "$data" ] || { echo "skipped: $data is missing" >&2; continue; }
    work=$(mktemp -d /tmp/side_by_sideXXXXXX)
    echo "== $(basename "$data")"
    BENCH_PROFILER_DATA="$data" BENCH_PROFILER_DIR="$work" "$bench" \
        --benchmark_filter='BM_ColprofQuality/qm|BM_OurBuild/2/' --benchmark_counters_tabular=true
    for profile in "$work/colprof"m.icc "$work/ours2.icc"; do
        [ -r "$profile" ] || continue
        printf '%-14s profcheck: ' "$(basename "$profile")"
        profcheck -k "$data" "$profile" 2>&1 | grep -o 'max\. = [0-9.]*, avg\. = [0-9.]*' || echo "(no result)"
    done
    rm -rf "$work"
done
