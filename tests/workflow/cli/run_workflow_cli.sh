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

# ArgyllCMS's profcheck on a printer profile and the measurement it was built from:
# the average CIEDE2000 must stay within the bound, and no patch beyond 3.
profcheck_within() {  # <measurement .ti3> <profile> <average bound>
  local ti3="$1" icc="$2" bound="$3" summary avg max
  [ -s "$icc" ] || return
  if ! profcheck -k "$ti3" "$icc" >"$scratch/check" 2>&1; then
    fail "profcheck rejects $(basename "$icc"): $(tail -2 "$scratch/check")"
    return
  fi
  summary=$(grep 'avg' "$scratch/check" | tail -1)
  avg=$(printf '%s' "$summary" | sed -n 's/.*avg[.]* *[=:] *\([0-9.]*\).*/\1/p')
  max=$(printf '%s' "$summary" | sed -n 's/.*max[.]* *[=:] *\([0-9.]*\).*/\1/p')
  echo "profcheck (dE00) of $(basename "$icc") on $(basename "$ti3"): $summary"
  [ -n "$avg" ] && [ -n "$max" ] && awk -v a="$avg" -v m="$max" -v b="$bound" 'BEGIN { exit !(a <= b && m <= 3) }' \
    || fail "profcheck of $(basename "$icc"): average $avg (bound $bound), max $max (bound 3)"
}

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

# The time-outs only end a run that hangs; they are wide enough for a loaded machine
# building the seven-ink profile.
run() { timeout 300 "$program" "$@" >"$scratch/out" 2>"$scratch/err"; rc=$?; }

# A script that is not one: status -1, 255 as exit code.
printf 'not xml at all\n' >"$flows/junk.ws"
run --cli --workflow Command/Workflow/junk.ws
[ $rc -eq 255 ] || fail "a non-script ended with $rc"
printf 'Error -1\nExiting\n' | cmp -s - "$scratch/out" || fail "a non-script printed: $(cat "$scratch/out")"

# A script that is not there is named as missing, not as a malformed one.
run --cli --workflow Command/Workflow/nothere.ws
[ $rc -eq 255 ] || fail "a missing script ended with $rc"
grep -qF "The workflow script $root/Command/Workflow/nothere.ws does not exist." "$scratch/err" \
  || fail "a missing script said: $(cat "$scratch/err")"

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
  if command -v profcheck >/dev/null; then
    cp "$ti3" "$scratch/fogra.ti3"
    profcheck_within "$scratch/fogra.ti3" "$root/out/fogra.icc" 0.5
  fi

  # Measurement data that is not there is a missing file: Error -5, 251 as exit code,
  # found before any build.
  run --cli --workflow Command/Workflow/profiler.ws --profiler --profilesetting "$root/out/Printer.pso" \
      --profiledata "$root/out/missing.ti3" --profilename bad.icc --profilelocation "$root/out"
  [ $rc -eq 251 ] || fail "missing measurement data ended with $rc"
  printf 'Error -5\nExiting\n' | cmp -s - "$scratch/out" || fail "missing measurement data printed: $(cat "$scratch/out")"
  grep -qF "The measurement data $root/out/missing.ti3 does not exist (--profiledata)." "$scratch/err" \
    || fail "missing measurement data is not named: $(cat "$scratch/err")"
  [ ! -e "$root/out/bad.icc" ] || fail "missing measurement data left a profile"
  # A build that fails: Error -4, 252 as exit code; the profiler reports its own error
  # code on a line of its own before the status.
  : >"$root/out/nothing.ti3"
  run --cli --workflow Command/Workflow/profiler.ws --profiler --profilesetting "$root/out/Printer.pso" \
      --profiledata "$root/out/nothing.ti3" --profilename bad.icc --profilelocation "$root/out"
  rm -f "$root/out/nothing.ti3"
  [ $rc -eq 252 ] || fail "a failing build ended with $rc"
  tail -n 3 "$scratch/out" | head -n 1 | grep -qE '^Profiler: Error = [0-9]+$' \
    && [ "$(tail -n 2 "$scratch/out")" = "$(printf 'Error -4\nExiting')" ] \
    || fail "a failing build printed: $(cat "$scratch/out")"
  [ ! -e "$root/out/bad.icc" ] || fail "a failing build left a profile"

  # A setting whose header is no profiler setting: -3.
  printf 'ProfileType=Printer\n' >"$root/out/Plain.pso"
  run --cli --workflow Command/Workflow/profiler.ws --profiler --profilesetting "$root/out/Plain.pso" \
      --profiledata "$ti3" --profilename plain.icc --profilelocation "$root/out"
  [ $rc -eq 253 ] || fail "a setting without header ended with $rc"

  # A build refused before it started: Error -4 (252), the reason named, no profile.
  refused() {  # <what> <text stderr must name> <profile that must not be there> [exit code, 252]
    [ $rc -eq "${4:-252}" ] || fail "$1 ended with $rc"
    grep -qF -- "$2" "$scratch/err" || fail "$1 did not name \"$2\": $(cat "$scratch/err")"
    [ ! -e "$3" ] || fail "$1 left a profile"
  }

  # Settings holding numbers no build can take: refused by key before the build (-4),
  # no crash, no profile.
  cp "$root/out/Printer.ps" "$root/out/Hostile.ps"
  while IFS= read -r line; do
    key=${line%%=*}
    printf 'ProfileType=Printer\n%s\n' "$line" >"$root/out/Hostile.pso"
    rm -f "$root/out/hostile.icc"
    run --cli --workflow Command/Workflow/profiler.ws --profiler --profilesetting "$root/out/Hostile.pso" \
        --profiledata "$ti3" --profilename hostile.icc --profilelocation "$root/out"
    refused "a setting with $line" "number out of range: $key=" "$root/out/hostile.icc"
  done <<'LINES'
PerceptualLightnessCorrection=nan
InkMax=nan 100 100 100 AutoCMY
WhiteXYZCorrection=nan nan nan
PerceptualExceptions=1e300
InkTotal=3OO
InkMax=9O 80 100 100
GridB2A1=255
GridA2B1=255
WhiteXYZCorrection=80 85
InkMax=5 5
LINES

  # A key given twice, or given without its value: refused naming the key and its line
  # (-4), never built with the last of two or with the default.
  while IFS="|" read -r lines said; do
    printf "$lines" >"$root/out/Hostile.pso"
    rm -f "$root/out/hostile.icc"
    run --cli --workflow Command/Workflow/profiler.ws --profiler --profilesetting "$root/out/Hostile.pso" \
        --profiledata "$ti3" --profilename hostile.icc --profilelocation "$root/out"
    refused "a setting of $lines" "$said" "$root/out/hostile.icc"
  done <<'ROWS'
ProfileType=Printer\nInkTotal=300\nInkTotal=320\n|The profiler setting cannot be read: InkTotal=320 (line 3: the key was given before, in line 2)
ProfileType=Printer\nInkTotal=\nBlackStart=10\n|The profiler setting cannot be read: InkTotal= (line 2: no value)
ROWS

  # Measurement values no instrument gives, and patches that cannot describe a printer:
  # refused before the build, naming the patch and the field or the reason (-4); no
  # crash, no profile. Rows: name, awk program over FOGRA39L, what stderr says.
  while IFS="|" read -r name edit said; do
    awk "$edit" "$ti3" >"$root/out/$name.ti3"
    rm -f "$root/out/hostile.icc"
    run --cli --workflow Command/Workflow/profiler.ws --profiler --profilesetting "$root/out/Printer.pso" \
        --profiledata "$root/out/$name.ti3" --profilename hostile.icc --profilelocation "$root/out"
    refused "measurement data $name" "$said" "$root/out/hostile.icc"
  done <<'ROWS'
paper950|NF == 11 && $1 == "1" { $9 = "950" } { print }|patch 1 (row 1): LAB_L 950 lies outside -1 to 105
lab1e300|NF == 11 && $1 == "41" { $9 = "1e300" } { print }|patch 41 (row 41): LAB_L
xyznan|NF == 11 && $1 == "7" { $6 = "nan" } { print }|patch 7 (row 7): XYZ_X "nan" is not a number
identical|NF == 11 && $1 ~ /^[0-9]+$/ { print $1, 40, 40, 40, 40, 20, 21, 18, 53, 1, 2; next } { print }|the patches do not span the device space
ROWS

  # A reference profile that is none is refused by its name, whether or not the
  # setting reads one.
  printf 'garbage, not a profile\n' >"$root/out/garbage.icc"
  rm -f "$root/out/ref.icc"
  run --cli --workflow Command/Workflow/profiler.ws --profiler --profilesetting "$root/out/Printer.pso" \
      --profiledata "$ti3" --refprofile "$root/out/garbage.icc" --profilename ref.icc --profilelocation "$root/out"
  refused "a garbage reference profile" "$root/out/garbage.icc is not a readable ICC profile" "$root/out/ref.icc"

  # An output folder that does not exist yet is made; one that cannot be made is
  # named on stderr, and the profile that cannot be saved ends with -5.
  run --cli --workflow Command/Workflow/profiler.ws --profiler --profilesetting "$root/out/Printer.pso" \
      --profiledata "$ti3" --profilename made.icc --profilelocation "$root/out/new/folder"
  [ $rc -eq 0 ] || fail "a missing output folder ended with $rc: $(cat "$scratch/err")"
  [ -s "$root/out/new/folder/made.icc" ] || fail "no profile in the output folder that was missing"
  run --cli --workflow Command/Workflow/profiler.ws --profiler --profilesetting "$root/out/Printer.pso" \
      --profiledata "$ti3" --profilename none.icc --profilelocation "$root/out/fogra.icc/sub"
  [ $rc -eq 251 ] || fail "an output folder below a file ended with $rc"
  grep -q "$root/out/fogra.icc/sub" "$scratch/err" || fail "an output folder that cannot be made is not named: $(cat "$scratch/err")"

  # Measurement data that are no file or a table beyond the 32,766 patches Little CMS
  # reads: refused saying what and where (-4), no profile; a storage folder that takes
  # no file is a profile that cannot be saved (-5). "@" stands for the output folder.
  mkfifo "$root/out/fifo.ti3"
  awk 'NF == 11 && $1 ~ /^[0-9]+$/ { rows[++n] = $0; next }
       /^NUMBER_OF_SETS/ || /^BEGIN_DATA[ \t]*$/ || /^END_DATA[ \t]*$/ { next }
       { print }
       END { print "NUMBER_OF_SETS " 21 * n; print "BEGIN_DATA"
             for (i = 0; i < 21; ++i) for (j = 1; j <= n; ++j) { $0 = rows[j]; $1 = i * n + j; print }
             print "END_DATA" }' "$ti3" >"$root/out/large.ti3"
  # Data the profiler cannot read at all: random bytes, an empty file, the first 40
  # lines of a table.
  python3 -c 'import random, sys; random.seed(7); sys.stdout.buffer.write(bytes(random.randrange(256) for _ in range(4096)))' \
    >"$root/out/random.ti3"
  : >"$root/out/empty.ti3"
  head -n 40 "$ti3" >"$root/out/head.ti3"
  while IFS="|" read -r name given location said code; do
    given=${given//@/$root/out} location=${location//@/$root/out} said=${said//@/$root/out}
    run --cli --workflow Command/Workflow/profiler.ws --profiler --profilesetting "$root/out/Printer.pso" \
        --profiledata "$given" --profilename refused.icc --profilelocation "$location"
    refused "$name" "$said" "$location/refused.icc" "$code"
  done <<'ROWS'
a device as data|/dev/zero|@|The measurement data /dev/zero is a device, not a file (--profiledata).
a FIFO as data|@/fifo.ti3|@|The measurement data @/fifo.ti3 is a FIFO, not a file (--profiledata).
a folder as data|@|@|The measurement data @ is a folder, not a file (--profiledata).
33957 patches|@/large.ti3|@|the table holds 33957 patches (NUMBER_OF_SETS), and a measurement table can hold at most 32766
random bytes|@/random.ti3|@|The measurement file @/random.ti3 cannot be used: the data are no CGATS measurement table
an empty file|@/empty.ti3|@|The measurement file @/empty.ti3 cannot be used: the file is empty
the first 40 lines of a table|@/head.ti3|@|The measurement file @/head.ti3 cannot be used: the table is cut short: its data begin (BEGIN_DATA) but never end
an unwritable storage folder|/usr/share/color/icc/FOGRA39L.ti3|/proc|The profile refused.icc cannot be written to /proc (--profilelocation)|251
ROWS
  rm -f "$root/out/fifo.ti3" "$root/out/large.ti3" "$root/out/random.ti3" "$root/out/empty.ti3" "$root/out/head.ti3"
  # The folder is found before the build: the profiler never ran to report a code.
  grep -q "Profiler: Error" "$scratch/out" && fail "an unwritable storage folder was found after the build: $(cat "$scratch/out")"
else
  echo "note: $ti3 missing (icc-profiles-free), the profiler road was not run"
fi

# The shipped scripts and settings, unattended: every shipped setting builds through
# its .pso, named as the README names it.
shipped="$root/System/Templates/Profiler/ProfilerSettings"
if [ -f "$ti3" ]; then
  for f in "Printer CMYK" "Printer RGB" "Printer Multicolor" "DeviceLink - CMYK" "DirectLink - CMYK" \
           "Linearization/G7Lin - CMYK" "Linearization/ISOTVILin - CMYK"; do
    [ -s "$shipped/$f.pso" ] || fail "no enciphered twin $f.pso was laid out"
    head -c 200 "$shipped/$f.pso" | grep -q '<Contents>' || fail "$f.pso is not enciphered"
  done
  # RGB measurement data: a 6x6x6 grid of sRGB values with their CIELAB, written as
  # ArgyllCMS writes a .ti3 (device values 0 to 100), so that profcheck reads it as
  # the profiler does.
  python3 - "$root/out/rgb.ti3" <<'PY'
import sys
def lin(c): return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
def f(t): return t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116
rows = []
steps = [0, 20, 40, 60, 80, 100]
for r in steps:
    for g in steps:
        for b in steps:
            R, G, B = (lin(v / 100) for v in (r, g, b))
            X = 0.4360747 * R + 0.3850649 * G + 0.1430804 * B
            Y = 0.2225045 * R + 0.7168786 * G + 0.0606169 * B
            Z = 0.0139322 * R + 0.0971045 * G + 0.7141733 * B
            fx, fy, fz = f(X / 0.9642), f(Y), f(Z / 0.8249)
            rows.append((r, g, b, 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)))
with open(sys.argv[1], "w") as out:
    out.write('CTI3\n\nDESCRIPTOR "sRGB grid"\nORIGINATOR "test"\nKEYWORD "DEVICE_CLASS"\nDEVICE_CLASS "OUTPUT"\n'
              'KEYWORD "COLOR_REP"\nCOLOR_REP "RGB_LAB"\n\nNUMBER_OF_FIELDS 7\nBEGIN_DATA_FORMAT\n'
              'SAMPLE_ID RGB_R RGB_G RGB_B LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n'
              'NUMBER_OF_SETS %d\nBEGIN_DATA\n' % len(rows))
    for i, row in enumerate(rows, 1):
        out.write("%d %g %g %g %.4f %.4f %.4f\n" % ((i,) + row))
    out.write("END_DATA\n")
PY
  build() {  # <script> <setting.pso or -> <data> <name> [more options]
    local script="$1" setting="$2" data="$3" name="$4"; shift 4
    local with=()
    [ "$setting" != - ] && with=(--profilesetting "$shipped/$setting.pso")
    run --cli --workflow "Command/Workflow/$script" --profiler "${with[@]}" --profiledata "$data" \
        --profilename "$name" --profilelocation "$root/out" "$@"
    [ $rc -eq 0 ] || fail "$script with ${setting} ended with $rc: $(cat "$scratch/out" "$scratch/err")"
    [ -s "$root/out/$name" ] || fail "$script with ${setting} wrote no $name"
    if command -v iccdump >/dev/null && [ -s "$root/out/$name" ]; then
      iccdump "$root/out/$name" >/dev/null 2>&1 || fail "iccdump rejects $name"
    fi
  }
  cp "/usr/share/color/icc/FOGRA28L.ti3" "$root/out/fogra28.ti3" 2>/dev/null
  build "Printer Profile.ws" - "$ti3" cmyk.icc
  build "Printer Profile.ws" "Printer CMYK" "$root/out/fogra28.ti3" fogra28.icc
  build "Printer Profile.ws" "Printer Multicolor" "$ti3" multi.icc
  build "Printer Profile.ws" "Printer RGB" "$root/out/rgb.ti3" rgb.icc
  build "Printer Profile.ws" "DeviceLink - CMYK" "$root/out/fogra28.icc" link1.icc --srcprofile "$root/out/cmyk.icc"
  build "Printer Profile.ws" "DeviceLink - CMYK" "$root/out/cmyk.icc" link2.icc --srcprofile "$root/out/fogra28.icc"
  build "Printer Profile.ws" "DirectLink - CMYK" "$root/out/link2.icc" direct.icc --srcprofile "$root/out/link1.icc"
  # Profiles that do not fit a link are refused naming the profile and why (-4); no
  # link is written. Rows: what, setting, source, destination, what stderr says.
  printf 'garbage, not a profile\n' >"$root/out/garbage.icc"
  while IFS="|" read -r name setting source destination said; do
    rm -f "$root/out/unfit.icc"
    run --cli --workflow "Command/Workflow/Printer Profile.ws" --profiler --profilesetting "$shipped/$setting.pso" \
        --profiledata "${destination//@/$root/out}" --srcprofile "${source//@/$root/out}" \
        --profilename unfit.icc --profilelocation "$root/out"
    refused "$name" "${said//@/$root/out}" "$root/out/unfit.icc"
  done <<'ROWS'
a printer profile as a direct link's source|DirectLink - CMYK|@/cmyk.icc|@/link2.icc|The source profile @/cmyk.icc is a device profile (CMYK), not a device link.
a device link as a device link's destination|DeviceLink - CMYK|@/cmyk.icc|@/link1.icc|The destination profile @/link1.icc is a device link (CMYK to CMYK), not a device profile.
garbage as a direct link's destination|DirectLink - CMYK|@/link1.icc|@/garbage.icc|The destination profile @/garbage.icc is not a readable ICC profile.
ROWS
  build "Linearization.ws" - "$ti3" g7.icc
  build "Linearization.ws" "Linearization/ISOTVILin - CMYK" "$ti3" tvi.icc
  # Six inks: the curves of all six beside the link, and stderr names the inks the
  # method has no aims for, left as printed.
  for setting in - "Linearization/ISOTVILin - CMYK"; do
    build "Linearization.ws" "$setting" "$(dirname "$0")/../../profiler/window/data/six-colour ramps.txt" six.icc
    [ "$(grep -c '^[0-9]*;[0-9]*\(;[0-9.]*\)\{6\}'$'\r''$' "$root/out/six.csv" 2>/dev/null)" -eq 11 ] \
      || fail "six inks with ${setting} wrote no curves of six channels: $(head -3 "$root/out/six.csv" 2>&1)"
    grep -q "left as printed.*: 5, 6" "$scratch/err" || fail "six inks with ${setting} said: $(cat "$scratch/err")"
  done
  # Without --profilename: the printer profile takes its measurement's name, the
  # linearisation of the same data its setting's; neither takes the other's place.
  mkdir -p "$root/out/unnamed"
  cp "$ti3" "$root/out/unnamed/press.ti3"
  run --cli --workflow "Command/Workflow/Printer Profile.ws" --profiler --profiledata "$root/out/unnamed/press.ti3" \
      --profilelocation "$root/out/unnamed"
  [ $rc -eq 0 ] && [ -s "$root/out/unnamed/press.icc" ] || fail "an unnamed printer profile ended with $rc: $(ls "$root/out/unnamed")"
  cp "$root/out/unnamed/press.icc" "$scratch/press.icc" 2>/dev/null
  run --cli --workflow Command/Workflow/Linearization.ws --profiler --profiledata "$root/out/unnamed/press.ti3" \
      --profilelocation "$root/out/unnamed"
  [ $rc -eq 0 ] || fail "an unnamed linearisation ended with $rc: $(cat "$scratch/out" "$scratch/err")"
  cmp -s "$root/out/unnamed/press.icc" "$scratch/press.icc" || fail "the linearisation replaced the printer profile of its data"
  for written in "G7 Linearization.icc" "G7 Linearization.csv"; do
    [ -s "$root/out/unnamed/$written" ] || fail "an unnamed linearisation wrote no $written: $(ls "$root/out/unnamed")"
  done
  # What the shipped settings built, judged by other makers' tools: each printer
  # profile against the measurement it was built from; the links, where profcheck does
  # not apply, by the colours they convert.
  if command -v profcheck >/dev/null; then
    cp "$ti3" "$scratch/fogra39.ti3"
    profcheck_within "$scratch/fogra39.ti3" "$root/out/cmyk.icc" 0.5
    profcheck_within "$root/out/fogra28.ti3" "$root/out/fogra28.icc" 0.5
    profcheck_within "$scratch/fogra39.ti3" "$root/out/multi.icc" 0.5
    profcheck_within "$root/out/rgb.ti3" "$root/out/rgb.icc" 0.5
  else
    echo "note: profcheck (argyll) missing, the printer profiles were not checked"
  fi
  if command -v transicc >/dev/null; then
    python3 "$(dirname "$0")/check_links.py" "$root/out" || fail "the built links do not convert as they should"
  else
    echo "note: transicc (liblcms2-utils) missing, the links were not checked"
  fi
  # The setting may be named by its .ps or its .txt too: the build takes the twin.
  for other in ps txt; do
    run --cli --workflow "Command/Workflow/Printer Profile.ws" --profiler --profilesetting "$shipped/Printer CMYK.$other" \
        --profiledata "$ti3" --profilename "by-$other.icc" --profilelocation "$root/out"
    [ $rc -eq 0 ] || fail "a setting named by its .$other ended with $rc: $(cat "$scratch/out")"
  done
  # Measurement data that is a FIFO ends the build instead of waiting for a writer.
  mkfifo "$root/out/fifo.ti3"
  run --cli --workflow "Command/Workflow/Printer Profile.ws" --profiler --profiledata "$root/out/fifo.ti3" \
      --profilename fifo.icc --profilelocation "$root/out"
  [ $rc -ne 0 ] && [ $rc -ne 124 ] || fail "a FIFO as measurement data ended with $rc"
fi

# A script whose step shows data to a person goes past it without one.
cat >"$flows/visualize.ws" <<'WS'
<Data><Header><Application>QUORINtools</Application><Version>1.0</Version></Header><Workflowscript><Workflow>
<Numsteps>3</Numsteps><Step/><Step><Type>Module</Type><Module>Visualize</Module></Step><Step/></Workflow></Workflowscript></Data>
WS
run --cli --workflow Command/Workflow/visualize.ws
[ $rc -eq 0 ] || fail "a Visualize step ended with $rc"

# No profiler record at all: the profiler ends the step as for a setting that is none (-3).
run --cli --workflow Command/Workflow/profiler.ws
[ $rc -eq 253 ] || fail "a profiler step without record ended with $rc"

# Links with file options that lead where the Part does not write: each is refused,
# nothing is written outside the working folder and nothing of another kind replaced.
# Rows: the symbolic link laid out first ("-" for none), then the name and folder.
mkdir -p "$root/Data" "$scratch/outside"
printf '[General]\n' >"$root/System/Preferences/QUORINtools_wf.bin" 2>/dev/null \
  || { mkdir -p "$root/System/Preferences"; printf '[General]\n' >"$root/System/Preferences/QUORINtools_wf.bin"; }
cp "$data/Printer.ps" "$data/Printer.pso" "$root/Data/"
[ -f "$ti3" ] && cp "$ti3" "$root/Data/fogra.ti3"
hostile=(
  "Data/dangling.icc>$scratch/outside/evil.icc|dangling.icc|Data"
  "Data/gone>$scratch/outside/gone|p.icc|Data/gone"
  "Data/script.icc>$flows/profiler.ws|script.icc|Data"
  "Data/settings.icc>$root/System/Preferences/QUORINtools_wf.bin|settings.icc|Data"
  "-|QUORINtools_wf.bin|System/Preferences"
  "-|profiler.ws|Command/Workflow"
)
for row in "${hostile[@]}"; do
  IFS='|' read -r link name folder <<<"$row"
  rm -f "$root/Data/dangling.icc" "$root/Data/gone" "$root/Data/script.icc" "$root/Data/settings.icc"
  [ "$link" != - ] && ln -s "${link#*>}" "$root/${link%%>*}"
  # The program keeps its settings file itself; it must stay a settings file, not
  # become a profile.
  before=$(md5sum <"$flows/profiler.ws")
  run "quorintools://index.html/?--cli&--workflow&%22Command/Workflow/profiler.ws%22&--profiler&--profilesetting&Data/Printer.pso&--profiledata&Data/fogra.ti3&--profilename&$name&--profilelocation&$folder"
  [ $rc -ne 0 ] && [ $rc -ne 124 ] || fail "the link writing $name into $folder ended with $rc"
  [ -z "$(ls -A "$scratch/outside")" ] || fail "the link writing $name into $folder wrote outside: $(ls -A "$scratch/outside")"
  [ "$before" = "$(md5sum <"$flows/profiler.ws")" ] || fail "the link writing $name into $folder replaced a script"
  [ "$(dd if="$root/System/Preferences/QUORINtools_wf.bin" bs=1 skip=36 count=4 2>/dev/null)" != acsp ] \
    || fail "the link writing $name into $folder replaced the settings with a profile"
  grep -q "may not use" "$scratch/err" || fail "the link writing $name into $folder gave no reason: $(cat "$scratch/err")"
done
rm -f "$root/Data/dangling.icc" "$root/Data/gone" "$root/Data/script.icc" "$root/Data/settings.icc"

# A Device step waits for nobody: it connects the one instrument found (the simulated
# ones count) or ends with a reason; the shipped Daily ends by itself too (a run that
# waited for a person would hang until the time-out).
cat >"$flows/device.ws" <<'WS'
<Data><Header><Application>QUORINtools</Application><Version>1.0</Version></Header><Workflowscript><Workflow>
<Numsteps>3</Numsteps><Step/><Step><Type>Module</Type><Module>Device</Module></Step><Step/></Workflow></Workflowscript></Data>
WS
runbounded() { timeout 180 "$program" "$@" >"$scratch/out" 2>"$scratch/err"; rc=$?; }
for row in "none|255|No instrument" "tz6=1|0|" "|255|instruments were found" "quorin3=1|0|"; do
  IFS='|' read -r instruments expected reason <<<"$row"
  QS_SIMULATED_INSTRUMENTS="$instruments" runbounded --cli --workflow Command/Workflow/device.ws
  [ $rc -eq "$expected" ] || fail "a Device step with instruments '$instruments' ended with $rc: $(cat "$scratch/err")"
  [ -z "$reason" ] || grep -q "$reason" "$scratch/err" || fail "a Device step with instruments '$instruments' said: $(cat "$scratch/err")"
done
for instruments in "" "tz6=1" "none"; do
  QS_SIMULATED_INSTRUMENTS="$instruments" runbounded --cli --workflow Command/Workflow/Daily.ws
  [ $rc -ne 124 ] || fail "Daily with instruments '$instruments' did not end within 60 s"
  [ $rc -eq 0 ] || [ -s "$scratch/err" ] || fail "Daily with instruments '$instruments' ended with $rc without a reason"
done

# What a scheduler reads: the last lines are "Error <status>" and "Exiting", and the
# exit code is that status (modulo 256), whatever windows the run opened and closed.
told() {  # prints the status of the last "Error" line, or nothing
  [ "$(tail -1 "$scratch/out")" = Exiting ] || return
  sed -n 's/^Error \(-\{0,1\}[0-9]\{1,\}\)$/\1/p' "$scratch/out" | tail -1
}
truthful() {  # <what>: the exit code is the printed status
  local status
  status=$(told)
  [ -n "$status" ] || { fail "$1 ended without Error and Exiting: $(cat "$scratch/out")"; return 1; }
  [ $(( (status + 256) % 256 )) -eq "$rc" ] || { fail "$1 printed Error $status but exited with $rc"; return 1; }
}

# Daily through the data window with one simulated QUORIN-3 and the shipped media
# wedge. Rows: the analysis options, the status, what stderr must name.
wedge="$root/Data/Tool/Measure/IT8.7-4 and Media Wedge/MediaWedge_QUORIN-3_A4.cdx"
daily_setting="$root/System/Templates/Analyze/AnalyzeSettings/ISO/Offset Coated FOGRA39L.as"
mkdir -p "$root/daily"
while IFS='|' read -r what analysis expected named; do
  rm -f "$root/daily/"*
  eval "set -- $analysis"
  QS_SIMULATED_INSTRUMENTS=quorin3=1 runbounded --cli --workflow Command/Workflow/Daily.ws --measure --chart "$wedge" \
      --measurename today.qn2 --analyze "$@" --reportname today --reportlocation "$root/daily"
  truthful "Daily with $what" || continue
  [ "$(told)" -eq "$expected" ] || fail "Daily with $what ended with Error $(told), not $expected: $(cat "$scratch/err")"
  if [ "$expected" -eq 0 ]; then
    printf 'Error 0\nExiting\n' | cmp -s - "$scratch/out" || fail "Daily with $what printed: $(cat "$scratch/out")"
    [ -s "$root/daily/today.pdf" ] || fail "Daily with $what wrote no report: $(ls "$root/daily")"
  else
    [ "$(wc -l <"$scratch/err")" -ge 1 ] && grep -qF -- "$named" "$scratch/err" \
      || fail "Daily with $what did not name $named: $(cat "$scratch/err")"
    [ ! -e "$root/daily/today.pdf" ] || fail "Daily with $what wrote a report"
  fi
done <<ROWS
a missing analysis setting|--analyzesetting "$root/daily-missing.as"|-5|$root/daily-missing.as
a missing source|--analyzesetting "$daily_setting" --analyzesource "$root/nothere.qn2"|-5|$root/nothere.qn2
no analysis setting|--analyzesource "$root/nothere.qn2"|-1|--analyzesetting
everything present|--analyzesetting "$daily_setting"|0|
ROWS
# With nobody at the instrument, a Daily that lacks an option its Analyze step needs
# ends before it measures, naming the option (a run that measured first would wait for
# the person until the time-out), and stores no measurement.
while IFS='|' read -r what analysis expected named; do
  rm -rf "$root/daily" "$root/unattended.qn2"
  eval "set -- $analysis"
  QS_SIM_PERSON=off QS_SIMULATED_INSTRUMENTS=quorin3=1 timeout 60 "$program" --cli --workflow Command/Workflow/Daily.ws \
      --measure --chart "$wedge" --measurename unattended.qn2 --analyze "$@" --reportname today \
      --reportlocation "$root/daily" >"$scratch/out" 2>"$scratch/err"
  rc=$?
  [ $rc -ne 124 ] || { fail "Daily with nobody at the instrument and $what waited for a measurement"; continue; }
  truthful "Daily with nobody at the instrument and $what" || continue
  [ "$(told)" -eq "$expected" ] && grep -qF -- "$named" "$scratch/err" \
    || fail "Daily with nobody at the instrument and $what ended with $(told): $(cat "$scratch/err")"
  [ -z "$(find "$root" -name unattended.qn2)" ] || fail "Daily with $what measured before it ended"
done <<ROWS
no analysis setting||-1|--analyzesetting
a missing analysis setting|--analyzesetting "$root/daily-missing.as"|-5|$root/daily-missing.as
no source|--analyzesetting "$daily_setting" --analyzesource none|-1|--analyzesource
a missing source|--analyzesetting "$daily_setting" --analyzesource "$root/nothere.qn2"|-5|$root/nothere.qn2
ROWS
mkdir -p "$root/daily"
QS_SIMULATED_INSTRUMENTS=quorin3=1 runbounded --cli --workflow Command/Workflow/Daily.ws --measure --chart "$root/nochart.cdx" \
    --analyze --analyzesetting "$daily_setting"
truthful "Daily with a missing chart" && { grep -qF "$root/nochart.cdx" "$scratch/err" \
  || fail "Daily with a missing chart did not name it: $(cat "$scratch/err")"; }
QS_SIMULATED_INSTRUMENTS=quorin3=1 runbounded --cli --workflow Command/Workflow/Daily.ws --analyze --analyzesetting "$daily_setting"
truthful "Daily without a chart" && { [ "$(told)" = -1 ] && grep -qF -- "--measure --chart" "$scratch/err" \
  || fail "Daily without a chart did not ask for --measure --chart: $(told) $(cat "$scratch/err")"; }

# Every shipped workflow without options: a negative status and the reason on stderr.
for script in Daily "Press Check" "Printer Profile" Linearization; do
  runbounded --cli --workflow "Command/Workflow/$script.ws"
  truthful "$script without options" || continue
  [ "$(told)" -lt 0 ] || fail "$script without options ended with Error $(told)"
  [ -n "$(tr -d '[:space:]' <"$scratch/err")" ] || fail "$script without options gave no reason"
done
# Press Check has no option for its measurement file: it says so, whatever is given.
runbounded --cli --workflow "Command/Workflow/Press Check.ws" --analyze --analyzesetting "$daily_setting" \
    --analyzesource "$root/nothere.qn2"
truthful "Press Check with options" && { grep -q "MeasurementFile" "$scratch/err" \
  || fail "Press Check with options said: $(cat "$scratch/err")"; }
# A setting named by its .txt without the .ps beside it: the .ps is named.
cp "$root/System/Templates/Profiler/ProfilerSettings/Printer CMYK.txt" "$root/out/Lone.txt"
runbounded --cli --workflow "Command/Workflow/Printer Profile.ws" --profiler --profilesetting "$root/out/Lone.txt" \
    --profiledata "$root/out/nothere.ti3"
truthful "a setting without its .ps" && { grep -q "Lone.ps" "$scratch/err" \
  || fail "a setting without its .ps said: $(cat "$scratch/err")"; }

# A setting named by its .ps with only its plain .txt beside it: a build without a
# window reads the enciphered .pso, and its failure says that file is missing.
if [ -f "$ti3" ]; then
  cp "$shipped/Printer CMYK.ps" "$root/out/Half.ps"
  cp "$shipped/Printer CMYK.txt" "$root/out/Half.txt"
  runbounded --cli --workflow "Command/Workflow/Printer Profile.ws" --profiler --profilesetting "$root/out/Half.ps" \
      --profiledata "$ti3" --profilename half.icc --profilelocation "$root/out"
  truthful "a setting without its .pso" && { [ "$(told)" -lt 0 ] && grep -qF "$root/out/Half.pso does not exist" "$scratch/err" \
    || fail "a setting without its .pso said: $(told) $(cat "$scratch/err")"; }
fi

# The usage: asked for, or --cli alone, on stdout with exit 0 (no display here); an
# unknown option on stderr and not 0.
for asked in "--help" "--cli" "--cli --help"; do
  runbounded $asked
  [ $rc -eq 0 ] || fail "$asked ended with $rc: $(cat "$scratch/err")"
  for option in --cli --workflow --profiler --profilesetting --refprofile --srcprofile --profiledata --dstprofile \
                --profilename --profilelocation --measure --chart --measurename --export --exportsetting --exportname \
                --exportlocation --analyze --analyzesetting --analyzereference --analyzesource --reportname --reportlocation; do
    [ "$(grep -c -- "^ *$option " "$scratch/out")" -eq 1 ] || { fail "$asked lists $option not once: $(cat "$scratch/out")"; break; }
  done
  # A catalogue is taken only where a step chooses the chart from it, as the README says.
  grep -q -- "^ *--chart .*catalogue (.cds) only where a step of the script chooses the chart from it" "$scratch/out" \
    || fail "$asked offers --chart without its condition: $(grep -- '--chart' "$scratch/out")"
done
runbounded --cli --workflow Command/Workflow/Daily.ws --analyse
[ $rc -ne 0 ] && [ $rc -ne 124 ] || fail "an unknown option ended with $rc"
grep -q -- "--analyse" "$scratch/err" && grep -q -- "--analyzesetting" "$scratch/err" \
  || fail "an unknown option said: $(cat "$scratch/err")"
[ ! -s "$scratch/out" ] || fail "an unknown option printed on stdout: $(cat "$scratch/out")"
# An option's value is no option, even when it starts with two hyphens.
runbounded --cli --workflow Command/Workflow/visualize.ws --export --exportname --x
[ $rc -eq 0 ] || fail "a value starting with two hyphens ended with $rc: $(cat "$scratch/err")"

# A tone value link from a measurement without the black ramp is refused: the reason
# names the ink, no link is written.
if [ -f "$ti3" ]; then
  python3 - "$ti3" "$root/out/noblack.ti3" <<'PY'
import sys
lines = open(sys.argv[1], newline='').read().splitlines()
begin, end = lines.index('BEGIN_DATA'), lines.index('END_DATA')
def black_alone(row):
    v = row.split()
    return float(v[1]) == 0 and float(v[2]) == 0 and float(v[3]) == 0 and float(v[4]) > 0
rows = [row for row in lines[begin + 1:end] if not black_alone(row)]
head = ['NUMBER_OF_SETS %d' % len(rows) if l.startswith('NUMBER_OF_SETS') else l for l in lines[:begin + 1]]
open(sys.argv[2], 'w').write('\n'.join(head + rows + lines[end:]) + '\n')
PY
  rm -f "$root/out/noblack.icc"
  runbounded --cli --workflow Command/Workflow/Linearization.ws --profiler \
      --profilesetting "$shipped/Linearization/ISOTVILin - CMYK.pso" --profiledata "$root/out/noblack.ti3" \
      --profilename noblack.icc --profilelocation "$root/out"
  truthful "a tone value link without the black ramp" && { [ "$(told)" -eq -4 ] && grep -q "(K)" "$scratch/err" \
    || fail "a tone value link without the black ramp ended with Error $(told): $(cat "$scratch/err")"; }
  [ ! -e "$root/out/noblack.icc" ] || fail "a tone value link without the black ramp was written"
fi

# The Analyze step unattended: the shipped FOGRA39L reference (whose header names M0,
# D50 and 2 degrees) checked against the shipped TR003 setting. The report's average
# over all patches is ArgyllCMS's colverify CIEDE2000 average of the same pair.
iso="$root/System/Templates/Analyze/ReferenceFile/ISO"
charts="$root/System/Templates/Measure/Charts/IT8.7-4 and Media Wedge"
setting="$root/System/Templates/Analyze/AnalyzeSettings/ISO/US Web Coated TR003.as"
if [ -f "$iso/FOGRA39L.txt" ] && [ -f "$iso/TR003.txt" ]; then
  cat >"$flows/analyze.ws" <<'WS'
<Data><Header><Application>QUORINtools</Application><Version>1.0</Version></Header><Workflowscript><Workflow>
<Numsteps>3</Numsteps><Step/><Step><Type>Module</Type><Module>Analyze</Module></Step><Step/></Workflow></Workflowscript></Data>
WS
  cp "$iso/FOGRA39L.txt" "$root/out/press.2024.txt"
  runbounded --cli --workflow Command/Workflow/analyze.ws --measure --chart "$charts/IT8.7-4_QUORIN-6_A4.cdx" --analyze --analyzesetting "$setting" \
      --analyzesource "$root/out/press.2024.txt" --reportname press.2024 --reportlocation "$root/out"
  [ $rc -eq 0 ] || fail "the Analyze step ended with $rc: $(cat "$scratch/err")"
  if [ -s "$root/out/press.2024.pdf" ] && command -v pdftotext >/dev/null && command -v colverify >/dev/null; then
    ours=$(pdftotext -layout "$root/out/press.2024.pdf" - | grep "All Patches" | grep "Avg" | grep -o "[0-9]*[.][0-9]*" | tail -1)
    sed 's/^CGATS.17/CTI3/' "$iso/TR003.txt" >"$scratch/tr003.ti3"
    sed 's/^CGATS.17/CTI3/' "$iso/FOGRA39L.txt" >"$scratch/fogra39.ti3"
    theirs=$(colverify -k "$scratch/tr003.ti3" "$scratch/fogra39.ti3" 2>&1 | sed -n 's/.*Total errors.*avg = *\([0-9.]*\).*/\1/p')
    echo "Analyze step, all patches average dE00: report $ours, colverify $theirs"
    awk -v a="$ours" -v b="$theirs" 'BEGIN { d = a - b; exit !(a != "" && b != "" && d <= 0.01 && d >= -0.01) }' \
      || fail "the report's all-patch average $ours differs from colverify's $theirs"
  else
    [ -s "$root/out/press.2024.pdf" ] || fail "the Analyze step wrote no press.2024.pdf: $(ls "$root/out")"
  fi
  # A source that does not fit the chart: the reason names the chart and what differs.
  awk '/^NUMBER_OF_SETS/ { print "NUMBER_OF_SETS\t100"; next } /^BEGIN_DATA$/ { data = 1; print; next }
       /^END_DATA$/ { data = 0 } data && ++n > 100 { next } { print }' "$iso/FOGRA39L.txt" >"$root/out/short.txt"
  runbounded --cli --workflow Command/Workflow/analyze.ws --measure --chart "$charts/IT8.7-4_QUORIN-6_A4.cdx" --analyze --analyzesetting "$setting" \
      --analyzesource "$root/out/short.txt" --reportname short --reportlocation "$root/out"
  truthful "an Analyze step with a source of 100 patches" && { [ "$(told)" -eq -5 ] \
    && grep -qF "$root/out/short.txt does not fit the chart IT8.7-4_QUORIN-6_A4.cdx (1617 patches): the file holds fewer patches than the chart." "$scratch/err" \
    || fail "an Analyze step with a source of 100 patches said: $(told) $(cat "$scratch/err")"; }
  # Without the keywords that name the condition: a negative status and the reason.
  grep -v -e '^MEASUREMENT_SOURCE' -e '^ILLUMINANT' -e '^OBSERVER' "$iso/FOGRA39L.txt" >"$root/out/bare.txt"
  runbounded --cli --workflow Command/Workflow/analyze.ws --measure --chart "$charts/IT8.7-4_QUORIN-6_A4.cdx" --analyze --analyzesetting "$setting" \
      --analyzesource "$root/out/bare.txt" --reportname bare --reportlocation "$root/out"
  [ $rc -eq 255 ] || fail "an Analyze step without condition keywords ended with $rc"
  grep -q "MEASUREMENT_SOURCE" "$scratch/err" || fail "an Analyze step without condition keywords said: $(cat "$scratch/err")"
  [ ! -e "$root/out/bare.pdf" ] || fail "an Analyze step without condition keywords wrote a report"
else
  fail "the shipped references were not laid out"
fi

# The README's daily example as it stands, from a home where nothing exists yet: the
# report folder is made as the profile folder is.
readme="$(dirname "$data")/../../../README.md"
example=$(sed -n '/^ *QS_SIMULATED_INSTRUMENTS=quorin3=1 QUORINtools --cli --workflow Command\/Workflow\/Daily.ws/,/--reportlocation/p' "$readme")
if [ -n "$example" ]; then
  fresh="$scratch/fresh"
  mkdir -p "$fresh/run"; chmod 700 "$fresh/run"
  example=${example//QUORINtools --cli/timeout 180 \"\$program\" --cli}
  (export HOME="$fresh" XDG_RUNTIME_DIR="$fresh/run"
   unset XDG_DATA_HOME XDG_CONFIG_HOME
   eval "$example" >"$scratch/out" 2>"$scratch/err"); rc=$?
  [ $rc -eq 0 ] || fail "the README's daily example ended with $rc: $(cat "$scratch/err")"
  [ -s "$fresh/reports/today.pdf" ] || fail "the README's daily example wrote no ~/reports/today.pdf"
else
  fail "the README shows no daily example"
fi

[ $failures -eq 0 ] && echo "all workflow command-line checks passed"
exit $failures
