#!/bin/sh
# Runs one command inside a private Xvfb. Xvfb picks its own free display
# (-displayfd), so suites started in parallel never race for a display number.
tmp=$(mktemp -d) || exit 1
mkfifo "$tmp/display"
Xvfb -displayfd 5 -screen 0 1600x1200x24 -nolisten tcp +extension GLX 5>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
read -r display < "$tmp/display"
if [ -z "$display" ]; then
    cat "$tmp/xvfb.log" >&2
    kill "$xvfb" 2>/dev/null
    rm -rf "$tmp"
    exit 1
fi
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@"
rc=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
rm -rf "$tmp"
exit $rc
