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
XVFB_PID=""
trap 'kill "$XVFB_PID" 2>/dev/null || true; rm -rf "$WORK"' EXIT INT TERM
. "$(dirname "$0")/../scripts/xvfb_session.sh"
start_xvfb 97
write_settings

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
