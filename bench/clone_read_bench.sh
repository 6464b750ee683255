#!/bin/sh
# Reads the whole image from the simulated transceiver paced at the line
# speed (the speed switch and the queries at 9600 baud, the read at 38400)
# with rw6810pn-cli, and compares the time with what the line itself needs:
# the wire time of every byte exchanged plus the protocol's fixed pauses
# (200 ms after each script, 100 ms for each input flush).
#
#   bench/clone_read_bench.sh BUILD_DIR [RUNS]
#
# The tool's own start-up (measured with --version) is taken off.
set -eu
build=${1:?usage: clone_read_bench.sh BUILD_DIR [RUNS]}
runs=${2:-3}
cli="$build/tools/cli/rw6810pn-cli"
sim="$build/tools/sim/tr6810-sim"
work=$(mktemp -d)
trap 'kill "$simpid" 2>/dev/null || true; rm -rf "$work"' EXIT INT TERM
export XDG_CONFIG_HOME="$work/config"

now_ms() { date +%s%3N; }

# Bytes on the wire (10 bits each: 8N1). Two information queries at 9600
# baud (E0 10 bytes out, E1 52 bytes back each), the speed switch at 9600
# (20 x FE + a 12-byte E8 frame), the read request at 38400 (14 x FE + 8),
# 197 data frames of 78 bytes and the 17-byte end frame back.
wire_ms=$(awk 'BEGIN {
    slow = (2 * (10 + 52) + 32) * 10 / 9600
    fast = (22 + 197 * 78 + 17) * 10 / 38400
    printf "%.0f", (slow + fast) * 1000 }')
# Three script pauses (one per query, whose script is empty, and the read's)
# and four input flushes (one per query, two for the read).
fixed_ms=$((3 * 200 + 4 * 100))

start=$(now_ms)
"$cli" --version >/dev/null
startup_ms=$(($(now_ms) - start))

total=0
i=0
while [ "$i" -lt "$runs" ]; do
    "$sim" --pace --destination 0 >"$work/sim.out" 2>"$work/sim.err" &
    simpid=$!
    while [ ! -s "$work/sim.out" ]; do sleep 0.05; done
    port=$(head -n 1 "$work/sim.out")
    start=$(now_ms)
    "$cli" radio read --port "$port" --speed high --trans-type 3 --destination 0 \
        -o "$work/read.qcf" >/dev/null 2>&1
    elapsed=$(($(now_ms) - start - startup_ms))
    kill "$simpid"
    wait "$simpid" 2>/dev/null || true
    rm -f "$work/sim.out"
    echo "run $((i + 1)): ${elapsed} ms"
    total=$((total + elapsed))
    i=$((i + 1))
done

mean=$((total / runs))
awk -v mean="$mean" -v wire="$wire_ms" -v fixed="$fixed_ms" -v start="$startup_ms" 'BEGIN {
    printf "read: %d ms (tool start-up %d ms taken off)\n", mean, start
    printf "line: %d ms wire + %d ms fixed pauses = %d ms\n", wire, fixed, wire + fixed
    printf "ratio: %.3f (goal <= 1.10)\n", mean / (wire + fixed) }'
