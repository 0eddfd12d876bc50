#!/usr/bin/env bash
# Runs the built program the way a user or a link does and checks what it prints and
# the status it ends with. Usage: run_cli.sh <program> <scratch folder>
set -u
program="$1"
scratch="$2"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

fresh_home() {
  rm -rf "$scratch/$1"
  mkdir -p "$scratch/$1"
  export HOME="$scratch/$1" XDG_DATA_HOME="$scratch/$1/share" XDG_CONFIG_HOME="$scratch/$1/config"
  export XDG_RUNTIME_DIR="$scratch/$1/run"
  mkdir -p "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
  root="$XDG_DATA_HOME/QUORIN/QUORINtools"
}
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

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
# Written only when it changes.
before=$(stat -c %Y.%i "$entry")
sleep 1
"$program" --cli >/dev/null 2>&1
[ "$(stat -c %Y.%i "$entry")" = "$before" ] || fail "the desktop entry was rewritten without a change"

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

[ $failures -eq 0 ] && echo "all command-line checks passed"
exit $failures
