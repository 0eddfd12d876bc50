#!/bin/sh
# Runs a test program under openbox on the X display that xvfb-run opened, as a person
# sees its windows: with title bars and frames. The window manager ends with the test.
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $status
