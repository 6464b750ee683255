#!/bin/sh
# The real program under Xvfb, driven by the keyboard with xdotool: it starts
# with a clone file, the memory-channel sheet is chosen in the tree, a
# frequency is typed into channel 0, Ctrl+S saves, the File menu's Exit
# closes, and the command-line tool finds the value in the file.
#   window_edit_save.sh PROGRAM CLI
set -eu
PROGRAM=$1
CLI=$2
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "needs $tool (scripts/install-deps.sh)" >&2; exit 1; }
done

WORK=$(mktemp -d)
XVFB_PID=""
APP_PID=""
cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT INT TERM
fail() { echo "FAIL: $*" >&2; [ -f "$WORK/app.log" ] && cat "$WORK/app.log" >&2; exit 1; }

. "$(dirname "$0")/../../scripts/xvfb_session.sh"
XVFB_SCREEN=1280x800x24 start_xvfb 121
write_settings

FILE="$WORK/edit.qcf"
"$CLI" new --destination 0 -o "$FILE" >/dev/null
before=$("$CLI" get CL_Mch_Freq 0 --file "$FILE")
[ "$before" != "147.500000" ] || fail "the new file already holds the value"

ASAN_OPTIONS=detect_leaks=0 "$PROGRAM" "$FILE" >"$WORK/app.log" 2>&1 &
APP_PID=$!

# The caption names the file once it is open.
wid=""
tries=0
while [ -z "$wid" ]; do
    wid=$(xdotool search --onlyvisible --name "^edit.qcf - RW-6810P-N\$" 2>/dev/null | head -n 1 || true)
    tries=$((tries + 1))
    [ "$tries" -lt 300 ] || fail "the window never showed edit.qcf"
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended early"
    sleep 0.05
done
xdotool windowfocus --sync "$wid"
sleep 0.5
key() { xdotool key --delay 120 "$@"; }

# The tree has the focus: down to "Memory CH", open it, down to "0 - 99";
# the sheet follows after the tree's change delay. Tab goes to the sheet.
key Down Right Down
sleep 0.8
key Tab
sleep 0.3
xdotool type --delay 80 "147.5"
key Return
sleep 0.3
key ctrl+s
sleep 0.5
key alt+F4

tries=0
while kill -0 "$APP_PID" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -lt 200 ] || fail "the program did not close"
    sleep 0.05
done
wait "$APP_PID" || fail "the program ended with status $?"
APP_PID=""

after=$("$CLI" get CL_Mch_Freq 0 --file "$FILE")
[ "$after" = "147.500000" ] || fail "channel 0 holds $after after the edit, not 147.500000"
echo "channel 0: $before -> $after"
