#!/usr/bin/env bash
# Runs workflow scripts through the built program with --cli, as a scheduler would:
# every run has a time limit (a hang is a failure), stdout and the status are read.
# Usage: run_workflow_cli.sh <program> <scratch folder> <fixture folder>
set -u
program="$1"
scratch="$2"
data="$3"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$scratch"
mkdir -p "$scratch"
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/share" XDG_CONFIG_HOME="$scratch/home/config"
export XDG_RUNTIME_DIR="$scratch/home/run"
mkdir -p "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
root="$XDG_DATA_HOME/QUORIN/QUORINtools"
timeout 60 "$program" --cli >/dev/null 2>&1
flows="$root/Command/Workflow"
mkdir -p "$flows" "$root/out"
cp "$data/profiler.ws" "$flows/"
cp "$data/Printer.ps" "$data/Printer.pso" "$root/out/"

if command -v xmllint >/dev/null; then
  for f in "$data"/*.ws "$data"/*.cds "$data"/*.ps; do
    xmllint --noout "$f" || fail "xmllint rejects $f"
  done
fi

run() { timeout 120 "$program" "$@" >"$scratch/out" 2>"$scratch/err"; rc=$?; }

# A script that is not one: status -1, 255 as exit code.
printf 'not xml at all\n' >"$flows/junk.ws"
run --cli --workflow Command/Workflow/junk.ws
[ $rc -eq 255 ] || fail "a non-script ended with $rc"
printf 'Error -1\nExiting\n' | cmp -s - "$scratch/out" || fail "a non-script printed: $(cat "$scratch/out")"

# Numsteps far too large: malformed, no hang, no crash.
sed 's|<Numsteps>2</Numsteps>|<Numsteps>2147483648</Numsteps>|' "$data/profiler.ws" >"$flows/huge.ws"
run --cli --workflow Command/Workflow/huge.ws
[ $rc -eq 255 ] || fail "Numsteps 2^31 ended with $rc"

ti3=/usr/share/color/icc/FOGRA39L.ti3
if [ -f "$ti3" ]; then
  # The profiler road: Error 0, exit 0 and a profile that the outside tools accept.
  run --workflow Command/Workflow/profiler.ws --cli --profiler --profilesetting "$root/out/Printer.pso" \
      --profiledata "$ti3" --profilename fogra.icc --profilelocation "$root/out"
  [ $rc -eq 0 ] || fail "the profiler road ended with $rc: $(cat "$scratch/err")"
  printf 'Error 0\nExiting\n' | cmp -s - "$scratch/out" || fail "the profiler road printed: $(cat "$scratch/out")"
  [ -s "$root/out/fogra.icc" ] || fail "no profile written"
  if command -v iccdump >/dev/null && [ -s "$root/out/fogra.icc" ]; then
    iccdump -v3 "$root/out/fogra.icc" >"$scratch/dump" 2>&1 || fail "iccdump rejects the profile"
  fi
  if command -v profcheck >/dev/null && [ -s "$root/out/fogra.icc" ]; then
    cp "$ti3" "$scratch/fogra.ti3"
    profcheck -k "$scratch/fogra.ti3" "$root/out/fogra.icc" >"$scratch/check" 2>&1
    avg=$(sed -n 's/.*avg[.]* *[=:] *\([0-9.]*\).*/\1/p' "$scratch/check" | tail -1)
    echo "profcheck (dE00) on FOGRA39L: $(tail -1 "$scratch/check")"
    [ -n "$avg" ] && awk -v a="$avg" 'BEGIN { exit !(a <= 0.5) }' || fail "profcheck average $avg above 0.5"
  fi

  # A build that fails: Error -4, 252 as exit code.
  run --cli --workflow Command/Workflow/profiler.ws --profiler --profilesetting "$root/out/Printer.pso" \
      --profiledata "$root/out/missing.ti3" --profilename bad.icc --profilelocation "$root/out"
  [ $rc -eq 252 ] || fail "a failing build ended with $rc"
  # The profiler reports its own error code on a line of its own before the status.
  printf 'Profiler: Error = 12\nError -4\nExiting\n' | cmp -s - "$scratch/out" || fail "a failing build printed: $(cat "$scratch/out")"
  [ ! -e "$root/out/bad.icc" ] || fail "a failing build left a profile"

  # A setting whose header is no profiler setting: -3.
  printf 'ProfileType=Printer\n' >"$root/out/Plain.pso"
  run --cli --workflow Command/Workflow/profiler.ws --profiler --profilesetting "$root/out/Plain.pso" \
      --profiledata "$ti3" --profilename plain.icc --profilelocation "$root/out"
  [ $rc -eq 253 ] || fail "a setting without header ended with $rc"
else
  echo "note: $ti3 missing (icc-profiles-free), the profiler road was not run"
fi

# No profiler record at all: the profiler ends the step as for a setting that is none (-3).
run --cli --workflow Command/Workflow/profiler.ws
[ $rc -eq 253 ] || fail "a profiler step without record ended with $rc"

[ $failures -eq 0 ] && echo "all workflow command-line checks passed"
exit $failures
