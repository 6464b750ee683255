#!/bin/sh
# Start-up benchmark: time from process start until the main window is mapped,
# and peak memory, for rw6810pn and for a bare Qt Widgets window, under Xvfb.
#   sh bench/startup.sh [BUILD_DIR] [RUNS]
set -eu
BUILD=${1:-build/release}
RUNS=${2:-10}
PROGRAM="$BUILD/src/rw6810pn"
MINIMAL="$BUILD/bench/rw_minimal_qt"
for tool in Xvfb xdotool /usr/bin/time; do
    command -v "$tool" >/dev/null 2>&1 || { echo "startup.sh needs $tool (apt-get install xvfb xdotool time)" >&2; exit 1; }
done

WORK=$(mktemp -d)
trap 'kill "$XVFB_PID" 2>/dev/null || true; rm -rf "$WORK"' EXIT INT TERM
# A display number that no X server holds.
DISPLAY_NUMBER=97
while [ -e "/tmp/.X$DISPLAY_NUMBER-lock" ]; do DISPLAY_NUMBER=$((DISPLAY_NUMBER + 1)); done
Xvfb ":$DISPLAY_NUMBER" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
XVFB_PID=$!
export DISPLAY=":$DISPLAY_NUMBER"
# Wait until the server takes connections (a program started earlier fails
# to find a display and aborts).
tries=0
until xdotool getdisplaygeometry >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ "$tries" -lt 200 ] && kill -0 "$XVFB_PID" 2>/dev/null || { echo "Xvfb did not start on $DISPLAY" >&2; exit 1; }
    sleep 0.05
done

# Settings of a finished earlier run with destination 0, so that the main
# window opens at once (no Initial Setup dialog).
export XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/run"
mkdir -p "$XDG_CONFIG_HOME/Orvo" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
cat > "$XDG_CONFIG_HOME/Orvo/RW-6810P-N.conf" <<'CONF'
[Global]
BBT=753951
ComPort=1
ComSpeedHigh=1
TransType=0
Current%20Directory=

[View%20Option]
FontSize%20Percentage=100
Toolbar%20Visible=1
FontSize%20Printer=10

[Window%20Position]
Left=560
Top=144
Width=800
Height=600
SplitterV=200

[Setup]
ModelType=0
Etc%20Data=0
CONF

# One run: prints "milliseconds peak-kilobytes".
measure() {
    title=$1
    shift
    start=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$WORK/rss" "$@" >"$WORK/out" 2>&1 &
    pid=$!
    waited=0
    until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do
        sleep 0.005
        waited=$((waited + 1))
        [ "$waited" -lt 2000 ] || { echo "no window '$title' appeared:" >&2; cat "$WORK/out" >&2; exit 1; }
    done
    end=$(date +%s%N)
    sleep 0.3
    pkill -TERM -P "$pid" || true
    wait "$pid" || true
    echo "$(( (end - start) / 1000000 )) $(tail -n 1 "$WORK/rss")"
}

# Median of the first column and of the second column.
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

: > "$WORK/program" ; : > "$WORK/minimal"
i=0
while [ "$i" -lt "$RUNS" ]; do
    measure "Untitled - RW-6810P-N" "$PROGRAM" >> "$WORK/program"
    measure "Minimal Qt Window" "$MINIMAL" >> "$WORK/minimal"
    i=$((i + 1))
done
p_ms=$(cut -d' ' -f1 "$WORK/program" | median); p_kb=$(cut -d' ' -f2 "$WORK/program" | median)
m_ms=$(cut -d' ' -f1 "$WORK/minimal" | median); m_kb=$(cut -d' ' -f2 "$WORK/minimal" | median)
echo "rw6810pn:      ${p_ms} ms to window, ${p_kb} KiB peak (median of $RUNS)"
echo "minimal Qt:    ${m_ms} ms to window, ${m_kb} KiB peak"
awk -v a="$p_ms" -v b="$m_ms" -v c="$p_kb" -v d="$m_kb" \
    'BEGIN {printf "ratio:         time %.2f, memory %.2f (goal: at most 1.5 each)\n", a/b, c/d}'
