#!/bin/sh
# Runs a test program under openbox on the X display that xvfb-run opened, as a person
# sees its windows: with title bars and frames. The test starts once openbox has taken
# the screen (it runs its startup command then), so a loaded machine that starts the
# window manager slowly does not leave the first windows unframed or unmapped. The
# window manager ends with the test.
ready=$(mktemp -u "${TMPDIR:-/tmp}/underwm.XXXXXX")
mkfifo "$ready" || exit 1
openbox --sm-disable --startup "sh -c 'echo up > \"$ready\"'" >/dev/null 2>&1 &
wm=$!
# Waits for openbox's word; gives up only if openbox ends without saying it.
( while kill -0 "$wm" 2>/dev/null; do sleep 1; done; echo gone > "$ready" ) &
watcher=$!
read -r state < "$ready"
kill "$watcher" 2>/dev/null
rm -f "$ready"
if [ "$state" != up ]; then
    echo "underwm.sh: openbox did not start" >&2
    exit 1
fi
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $status
