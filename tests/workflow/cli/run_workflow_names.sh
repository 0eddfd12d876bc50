#!/usr/bin/env bash
# Unattended runs whose later step reads a file an earlier step writes, named another
# way than that step names it: the check before measuring must take one file by any of
# its names (links, ".", "..", doubled or trailing slashes) and judge a name exactly as
# the reading step will open it. And a script that exports with nothing loaded says why.
# Usage: run_workflow_names.sh <program> <scratch folder>
set -u
program="$1"
scratch="$2"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$scratch"
mkdir -p "$scratch"
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/share" XDG_CONFIG_HOME="$scratch/home/config"
export XDG_RUNTIME_DIR="$scratch/home/run"
mkdir -p "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export QS_SIM_PACE_MS=20
root="$XDG_DATA_HOME/QUORIN/QUORINtools"
timeout 60 "$program" --cli >/dev/null 2>&1
flows="$root/Command/Workflow"
shipped="$root/System/Templates/Profiler/ProfilerSettings"
chart="$root/System/Templates/Measure/Charts/IT8.7-4 and Media Wedge/IT8.7-4_QUORIN-6_A4.cdx"
[ -f "$chart" ] || { echo "FAIL: the shipped chart $chart was not laid out"; exit 1; }

run() { timeout 300 "$program" "$@" >"$scratch/out" 2>"$scratch/err"; rc=$?; }
told() {  # the status of the last "Error" line, or nothing
  [ "$(tail -1 "$scratch/out")" = Exiting ] || return
  sed -n 's/^Error \(-\{0,1\}[0-9]\{1,\}\)$/\1/p' "$scratch/out" | tail -1
}

# A script of the named module steps after a start page.
script() {  # <file> <module>...
  local file="$1"; shift
  {
    printf '<Data><Header><Application>QUORINtools</Application><Version>1.0</Version></Header>'
    printf '<Workflowscript><Workflow><Numsteps>%d</Numsteps><Step/>' $(($# + 1))
    for module in "$@"; do printf '<Step><Type>Module</Type><Module>%s</Module></Step>' "$module"; done
    printf '</Workflow></Workflowscript></Data>\n'
  } >"$flows/$file"
}
script measure-export-profile.ws Device Measure Export Profiler
script measure-profile.ws Device Measure Profiler
script export.ws Export
script export-profile.ws Export Profiler

# The chart in a folder of its own, as a job keeps it; "link" leads to the job's output
# folder, "deep" to a folder in it (its ".." is the output folder) and "charts" to the
# chart's.
job="$scratch/job"
mkdir -p "$job/chart" "$job/out"
cp "$chart" "$job/chart/"
chart="$job/chart/$(basename "$chart")"
mkdir -p "$job/out/sub"
ln -s out "$job/link"
ln -s out/sub "$job/deep"
ln -s chart "$job/charts"

# Measured, exported into one folder and built from the export named through another
# path to that folder: the run ends 0 with the profile. Rows: the export folder, the
# measurement data.
n=0
while IFS="|" read -r location data; do
  n=$((n + 1))
  location=${location//@/$job} data=${data//@/$job}
  QS_SIMULATED_INSTRUMENTS=tz6=1 run --cli --workflow Command/Workflow/measure-export-profile.ws \
      --measure --chart "$chart" --measurename "run$n" \
      --export --exportsetting "DataExport - Colormanagement M1.es" --exportname "run$n.txt" --exportlocation "$location" \
      --profiler --profilesetting "$shipped/Printer CMYK.pso" --profiledata "$data" \
      --profilename "run$n.icc" --profilelocation "$job/out"
  [ $rc -eq 0 ] && [ "$(told)" = 0 ] || fail "exported to $location, built from $data: ended with $rc: $(cat "$scratch/err")"
  [ -s "$job/out/run$n.icc" ] || fail "exported to $location, built from $data: no profile"
done <<'ROWS'
@/link|@/out/run1.txt
@/out/./|@/deep/..//run2.txt
ROWS

# The run's own measurement named as the Profiler's data: by another path to the chart's
# folder it is taken (the run ends 0); without its .qn2 it is a file the step will not
# find, refused before anything is measured. Nobody stands at the instrument in the
# refused row: a run that measured first would wait until the time-out.
while IFS="|" read -r person data status said; do
  data=${data//@/$job} said=${said//@/$job}
  rm -f "$job/out/own.icc" "$job/chart/own.qn2"
  QS_SIM_PERSON=$person QS_SIMULATED_INSTRUMENTS=tz6=1 run --cli --workflow Command/Workflow/measure-profile.ws \
      --measure --chart "$chart" --measurename own \
      --profiler --profilesetting "$shipped/Printer CMYK.pso" --profiledata "$data" \
      --profilename own.icc --profilelocation "$job/out"
  [ "$(told)" = "$status" ] || fail "the run's measurement as $data ended with $rc: $(cat "$scratch/out" "$scratch/err")"
  if [ "$status" = 0 ]; then
    [ -s "$job/out/own.icc" ] || fail "the run's measurement as $data built no profile"
  else
    grep -qF -- "$said" "$scratch/err" || fail "the run's measurement as $data said: $(cat "$scratch/err")"
    [ ! -e "$job/chart/own.qn2" ] || fail "the run's measurement as $data was measured before the refusal"
  fi
done <<'ROWS'
auto|@/charts/own.qn2|0|
off|@/chart/own|-5|The measurement data @/chart/own does not exist (--profiledata).
ROWS

# Exporting first, with nothing loaded: a negative status and the reason on stderr,
# no file, and a later step never reached.
for flow in export.ws export-profile.ws; do
  rm -f "$job/out/none.txt"
  later=()
  [ "$flow" = export.ws ] || later=(--profiler --profilesetting "$shipped/Printer CMYK.pso" \
      --profiledata "$job/out/none.txt" --profilename none.icc --profilelocation "$job/out")
  run --cli --workflow "Command/Workflow/$flow" \
      --export --exportsetting "DataExport - Colormanagement M1.es" --exportname none.txt --exportlocation "$job/out" \
      "${later[@]}"
  status=$(told)
  [ -n "$status" ] && [ "$status" -lt 0 ] || fail "$flow with nothing loaded ended with $rc: $(cat "$scratch/out")"
  grep -qF "There is no measurement to export" "$scratch/err" || fail "$flow with nothing loaded said: $(cat "$scratch/err")"
  [ ! -e "$job/out/none.txt" ] && [ ! -e "$job/out/none.icc" ] || fail "$flow with nothing loaded wrote a file"
done

[ $failures -eq 0 ] && echo "all checks of files named two ways passed"
exit $failures
