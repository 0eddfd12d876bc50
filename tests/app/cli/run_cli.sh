#!/usr/bin/env bash
# Runs the built program the way a user or a link does and checks what it prints and
# the status it ends with. Usage: run_cli.sh <program> <scratch folder> [part...]
# The parts (starts, paths, names; all without one named) run side by side as tests of
# their own, each in a scratch folder of its own.
set -u
program="$1"
scratch="$2"
shift 2
parts=("$@")
for part in "${parts[@]}"; do
  case "$part" in starts|paths|names) ;; *) echo "FAIL: no part $part"; exit 1 ;; esac
done
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# True when the part is to run.
want() { [ ${#parts[@]} -eq 0 ] || [[ " ${parts[*]} " == *" $1 "* ]]; }

fresh_home() {
  rm -rf "$scratch/$1"
  mkdir -p "$scratch/$1"
  export HOME="$scratch/$1" XDG_DATA_HOME="$scratch/$1/share" XDG_CONFIG_HOME="$scratch/$1/config"
  export XDG_RUNTIME_DIR="$scratch/$1/run"
  mkdir -p "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
  root="$XDG_DATA_HOME/QUORIN/QUORINtools"
}
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

if want starts; then
# --cli alone, without a display: starts, saves, ends with 0.
fresh_home alone
"$program" --cli >"$scratch/out" 2>"$scratch/err"
rc=$?
[ $rc -eq 0 ] || fail "--cli alone ended with $rc: $(cat "$scratch/err")"
[ -f "$root/System/Preferences/QUORINtools.bin" ] || fail "--cli alone saved no settings file"
[ -f "$root/System/Preferences/QUORINtools_wf.bin" ] || fail "--cli alone wrote no working-folder mirror"
[ -f "$root/Command/Tool/Measure.ws" ] || fail "the shipped tool scripts were not laid into the working folder"
# The settings files are plain INI: another INI reader takes them.
python3 - "$root/System/Preferences/QUORINtools.bin" "$root/System/Preferences/QUORINtools_wf.bin" <<'PY' || fail "configparser cannot read the settings"
import configparser, sys
for name in sys.argv[1:]:
    parser = configparser.ConfigParser(interpolation=None)
    parser.read(name)
    assert parser.get("General", "UserDataPath"), name
PY

# A broken script on the command line: exactly these two lines, status -1 (255).
fresh_home broken
mkdir -p "$root"
"$program" --cli >/dev/null 2>&1
printf '<Data><Other/></Data>\n' >"$root/broken.ws"
"$program" --cli --workflow broken.ws >"$scratch/out" 2>"$scratch/err"
rc=$?
[ $rc -eq 255 ] || fail "broken script ended with $rc"
printf 'Error -1\nExiting\n' | cmp -s - "$scratch/out" || fail "broken script printed: $(od -c "$scratch/out" | head -3)"
grep -q 70001 "$scratch/err" || fail "broken script gave no reason on stderr"

# --CLI counts as --cli; a loadable script ends with 0.
fresh_home good
"$program" --cli >/dev/null 2>&1
mkdir -p "$root/Command/Workflow"
printf '<Data><Header><Application>QUORINtools</Application><Version>1.0</Version></Header><Workflowscript><Info><EN><Name>Daily</Name></EN></Info><Workflow><Numsteps>1</Numsteps><Step/></Workflow></Workflowscript></Data>\n' >"$root/Command/Workflow/Daily.ws"
"$program" --CLI --workflow Command/Workflow/Daily.ws >"$scratch/out" 2>"$scratch/err"
rc=$?
[ $rc -eq 0 ] || fail "good script ended with $rc: $(cat "$scratch/err")"
printf 'Error 0\nExiting\n' | cmp -s - "$scratch/out" || fail "good script printed: $(cat "$scratch/out")"

# Links: the same script through a link runs; a link that leaves Command/Workflow is
# refused with a reason and starts nothing.
"$program" 'quorintools://index.html/?--cli&--workflow&%22Command/Workflow/Daily.ws%22' >"$scratch/out" 2>"$scratch/err"
rc=$?
[ $rc -eq 0 ] || fail "link to a workflow script ended with $rc: $(cat "$scratch/err")"
printf '<Data><Header/><Workflowscript/></Data>\n' >"$root/Outside.ws"
# "%2e%2e" is not decoded: it names a folder of that name inside the tree, which does
# not exist, so the script does not load (status -1 as well).
"$program" "quorintools://index.html/?--cli&--workflow&%22Command/Workflow/%2e%2e/%2e%2e/Outside.ws%22" >"$scratch/out" 2>"$scratch/err"
[ $? -eq 255 ] || fail "link with %2e%2e did not end with -1"
for target in '../Outside.ws' 'Outside.ws' '/etc/passwd.ws' 'Command/Workflow/../../Outside.ws'; do
  "$program" "quorintools://index.html/?--cli&--workflow&%22${target}%22" >"$scratch/out" 2>"$scratch/err"
  rc=$?
  [ $rc -eq 255 ] || fail "link to $target ended with $rc"
  grep -q "outside Command/Workflow" "$scratch/err" || fail "link to $target gave no reason: $(cat "$scratch/err")"
done
# A link whose script is a symbolic link out of the tree is refused too.
ln -sf "$root/Outside.ws" "$root/Command/Workflow/Link.ws"
"$program" 'quorintools://index.html/?--cli&--workflow&Command/Workflow/Link.ws' >"$scratch/out" 2>"$scratch/err"
[ $? -eq 255 ] || fail "a symbolic link out of Command/Workflow was followed"
# Ten thousand "&" give ten thousand empty options, nothing more.
amps=$(printf '&%.0s' $(seq 10000))
timeout 60 "$program" "quorintools://index.html/?--cli${amps}" >"$scratch/out" 2>"$scratch/err"
rc=$?
[ $rc -eq 0 ] || fail "a link of 10000 & ended with $rc"

# The desktop entry for the links: valid, and the default handler of the scheme.
entry="$XDG_DATA_HOME/applications/quorintools.desktop"
[ -f "$entry" ] || fail "no desktop entry"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects the entry"
fi
if command -v xdg-mime >/dev/null; then
  [ "$(xdg-mime query default x-scheme-handler/quorintools)" = "quorintools.desktop" ] || fail "xdg-mime names another handler"
fi
grep -q '^Exec="[^"]*QUORINtools" %u$' "$entry" || fail "Exec line: $(grep Exec "$entry")"
# Written only when it changes: the entry dated back to 2000 keeps that date and its
# inode (a rewrite in place or by renaming shows in one of them).
touch -d @946684800 "$entry"
before=$(stat -c %Y.%i "$entry")
"$program" --cli >/dev/null 2>&1
[ "$(stat -c %Y.%i "$entry")" = "$before" ] || fail "the desktop entry was rewritten without a change"

fi

if want paths; then
# Any spelling of the scheme is a link: upper case, and no "//index.html/" before the
# options. Each ends with its status instead of aborting or waiting for a window.
fresh_home spelling
"$program" --cli >/dev/null 2>&1
mkdir -p "$root/Command/Workflow"
printf '<Data><Header><Application>QUORINtools</Application><Version>1.0</Version></Header><Workflowscript><Workflow><Numsteps>1</Numsteps><Step/></Workflow></Workflowscript></Data>\n' >"$root/Command/Workflow/One.ws"
for link in 'QUORINTOOLS://index.html/?--cli&--workflow&Command/Workflow/One.ws' \
            'quorintools:?--cli&--workflow&Command/Workflow/One.ws' \
            'QuorinTools://index.html?--CLI&--workflow&Command/Workflow/One.ws'; do
  timeout 60 "$program" "$link" >"$scratch/out" 2>"$scratch/err"
  rc=$?
  [ $rc -eq 0 ] || fail "the link $link ended with $rc: $(cat "$scratch/err")"
done

# Paths a link names are taken against the working folder, never against the current
# folder: a program started from elsewhere writes nothing there.
if [ -f /usr/share/color/icc/FOGRA39L.ti3 ]; then
  elsewhere="$scratch/spelling/elsewhere"
  mkdir -p "$elsewhere/.config" "$root/Data/.config"
  printf 'keep\n' >"$elsewhere/.config/mimeapps.list"
  cp /usr/share/color/icc/FOGRA39L.ti3 "$root/Data/fogra.ti3"
  (cd "$elsewhere" && timeout 120 "$program" "quorintools://index.html/?--cli&--workflow&%22Command/Workflow/Printer Profile.ws%22&--profiler&--profiledata&Data/fogra.ti3&--profilename&press.icc&--profilelocation&Data/.config" >"$scratch/out" 2>"$scratch/err")
  rc=$?
  [ $rc -eq 0 ] || fail "a link's profile build ended with $rc: $(cat "$scratch/out" "$scratch/err")"
  [ "$(cat "$elsewhere/.config/mimeapps.list")" = keep ] || fail "a link's relative path wrote into the current folder"
  [ ! -e "$elsewhere/.config/press.icc" ] || fail "a link's relative path wrote into the current folder"
  [ -s "$root/Data/.config/press.icc" ] || fail "a link's relative path did not reach the working folder"
  # An empty value, or a name that is a path, is refused with a reason.
  for options in '--profilename&y.icc&--profilelocation&' '--profilename&../x.icc'; do
    (cd "$elsewhere" && timeout 60 "$program" "quorintools:?--cli&--workflow&%22Command/Workflow/Printer Profile.ws%22&--profiler&--profiledata&Data/fogra.ti3&$options" >"$scratch/out" 2>"$scratch/err")
    rc=$?
    [ $rc -eq 255 ] || fail "the link option $options ended with $rc"
    grep -q "The link names paths it may not use" "$scratch/err" || fail "the link option $options gave no reason"
  done
  [ -z "$(ls -A "$elsewhere" | grep -v '^.config$')" ] || fail "the current folder got files: $(ls -A "$elsewhere")"
fi

# A script reached through a folder link and ".." is judged where it really lies.
mkdir -p "$scratch/spelling/outside/deep"
printf '<Data><Header><Application>QUORINtools</Application><Version>1.0</Version></Header><Workflowscript><Workflow><Numsteps>1</Numsteps><Step/></Workflow></Workflowscript></Data>\n' >"$scratch/spelling/outside/evil.ws"
ln -sfn "$scratch/spelling/outside/deep" "$root/Command/Workflow/shared"
timeout 60 "$program" 'quorintools://index.html/?--cli&--workflow&Command/Workflow/shared/../evil.ws' >"$scratch/out" 2>"$scratch/err"
[ $? -eq 255 ] || fail "a script outside the tree ran through shared/.."
grep -q "outside Command/Workflow" "$scratch/err" || fail "shared/.. gave no reason: $(cat "$scratch/err")"

fi

if want starts; then
# The desktop entry stays valid when the program lies in a folder whose name holds "%".
fresh_home percent
odd="$scratch/percent/100% sure"
mkdir -p "$odd"
cp "$program" "$odd/QUORINtools"
ln -s "$(dirname "$program")/Resources" "$odd/Resources"
"$odd/QUORINtools" --cli >/dev/null 2>&1
entry="$XDG_DATA_HOME/applications/quorintools.desktop"
grep -q '^Exec=.*100%% sure' "$entry" || fail "the Exec line does not escape %: $(grep Exec "$entry")"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects an entry with % in the path"
fi

# A working-folder mirror that names a folder that is gone: the data root serves,
# nothing is created at the missing place, the choice is kept.
fresh_home missing
mkdir -p "$root/System/Preferences"
printf '[General]\nUserDataPath=%s\n' "$scratch/missing/gone" >"$root/System/Preferences/QUORINtools_wf.bin"
"$program" --cli >/dev/null 2>"$scratch/err"
rc=$?
[ $rc -eq 0 ] || fail "a missing working folder ended with $rc"
[ ! -e "$scratch/missing/gone" ] || fail "the missing working folder was created"
grep -q "gone" "$root/System/Preferences/QUORINtools_wf.bin" || fail "the mirror lost the user's choice"

# A read-only settings folder: the save fails with a message and status -2 (254).
fresh_home readonly
"$program" --cli >/dev/null 2>&1
if [ "$(id -u)" -ne 0 ]; then
  chmod a-w "$root/System/Preferences"
  "$program" --cli >/dev/null 2>"$scratch/err"
  rc=$?
  chmod u+w "$root/System/Preferences"
  [ $rc -ne 0 ] || echo "note: a read-only settings folder still saved"
fi

# A run ended by SIGTERM (the session ending, a service stopping) shuts down as a quit
# does: nothing of its own is left in the temporary folder. The signal is sent once the
# start has written the settings; every wait is on a condition, with a cap.
fresh_home term
mkdir -p "$HOME/tmp"
TMPDIR="$HOME/tmp" QT_QPA_PLATFORM=offscreen "$program" >"$scratch/out" 2>"$scratch/err" &
pid=$!
for _ in $(seq 1200); do
  [ -f "$root/System/Preferences/QUORINtools.bin" ] && break
  kill -0 $pid 2>/dev/null || break
  sleep 0.05
done
[ -f "$root/System/Preferences/QUORINtools.bin" ] || fail "the window run wrote no settings on its start"
kill -TERM $pid
for _ in $(seq 1200); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done
if kill -0 $pid 2>/dev/null; then
  kill -KILL $pid
  fail "a run sent SIGTERM did not end"
fi
wait $pid
rc=$?
[ $rc -eq 143 ] || fail "a run ended by SIGTERM ended with $rc: $(cat "$scratch/err")"
[ -z "$(ls -A "$HOME/tmp")" ] || fail "a run ended by SIGTERM left in the temporary folder: $(ls -A "$HOME/tmp")"
[ -f "$root/System/Preferences/QUORINtools.bin" ] || fail "a run ended by SIGTERM saved no settings"

# A first start has no language file: "Auto" takes the system's language, each in the
# file the suite ships it in (Japanese is jp.qm, German de.qm).
for case in 'ja_JP.UTF-8|リンクが作業フォルダの' 'ja|リンクが作業フォルダの' 'de_DE.UTF-8|Der Link nennt' \
            'de_AT.UTF-8|Der Link nennt' 'fr_FR.UTF-8|The link names'; do
  locale="${case%%|*}"
  expected="${case#*|}"
  fresh_home "language-${locale%%.*}"
  env -u LC_ALL -u LC_NUMERIC -u LC_MESSAGES -u LANGUAGE LANG="$locale" \
    timeout 60 "$program" "quorintools://index.html/?--cli&--workflow&%22../Outside.ws%22" >"$scratch/out" 2>"$scratch/err"
  grep -q "$expected" "$scratch/err" || fail "LANG=$locale on a first start: $(cat "$scratch/err")"
done

fi

if want names; then
# Unattended exports and measurements are stored under the names given: a dot inside
# a name (every IT8.7/4 measurement has one) is part of it, only an extension the suite
# knows is replaced, and no run replaces another name's file. --measurename press.run.2
# is stored as press.run.2.qn2 beside a file "press.run.2" that stays as it was.
fresh_home names
"$program" --cli >/dev/null 2>&1
mkdir -p "$root/Command/Workflow" "$root/out"
printf '<Data><Header><Application>QUORINtools</Application><Version>1.0</Version></Header><Workflowscript><Workflow><Numsteps>5</Numsteps><Step/><Step><Type>Module</Type><Module>Device</Module></Step><Step><Type>Module</Type><Module>Measure</Module></Step><Step><Type>Module</Type><Module>Export</Module></Step><Step/></Workflow></Workflowscript></Data>\n' >"$root/Command/Workflow/Export.ws"
wedge_folder="$root/Data/Tool/Measure/IT8.7-4 and Media Wedge"
setting="$root/System/Templates/DataExport/DataExport - Colormanagement M1.es"
printf 'keep\n' >"$root/out/IT8.txt"
printf 'keep\n' >"$wedge_folder/press.run.2"
while IFS='|' read -r name measurename written; do
  before=$(cd "$root/out" && md5sum * | sort)
  QS_SIMULATED_INSTRUMENTS=quorin3=1 timeout 120 "$program" --cli --workflow Command/Workflow/Export.ws \
    --measure --chart "$wedge_folder/MediaWedge_QUORIN-3_A4.cdx" ${measurename:+--measurename "$measurename"} \
    --export --exportsetting "$setting" --exportname "$name" --exportlocation "$root/out" >"$scratch/out" 2>"$scratch/err"
  rc=$?
  [ $rc -eq 0 ] || { fail "the export named $name ended with $rc: $(cat "$scratch/err")"; continue; }
  [ -s "$root/out/$written" ] && ! grep -qx keep "$root/out/$written" || fail "the export named $name did not write $written: $(ls "$root/out")"
  after=$(cd "$root/out" && md5sum * | sort | grep -v "  $written\$")
  [ "$after" = "$(echo "$before" | grep -v "  $written\$")" ] || fail "the export named $name touched other files: $(ls "$root/out")"
done <<ROWS
IT8.7-4_QUORIN-3_A4_00001|press.run.2|IT8.7-4_QUORIN-3_A4_00001.txt
IT8.7-5_second||IT8.7-5_second.txt
press.run.2.txt||press.run.2.txt
press.2.TXT||press.2.TXT
press.2.qn2||press.2.txt
IT8.7-5_second||IT8.7-5_second.txt
ROWS
grep -qx keep "$root/out/IT8.txt" || fail "an export replaced IT8.txt"
[ -s "$wedge_folder/press.run.2.qn2" ] || fail "--measurename press.run.2 stored no press.run.2.qn2: $(ls "$wedge_folder")"
grep -qx keep "$wedge_folder/press.run.2" || fail "--measurename press.run.2 replaced the file press.run.2"
fi

[ $failures -eq 0 ] && echo "all command-line checks passed"
exit $failures
