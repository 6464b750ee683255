#!/bin/sh
# Print All to a PDF file with rw6810pn-cli (every printable sheet of the
# default document at 8 and at 12 points, A4 at 600 dots per inch): the wall
# time of each run, its pages, and the peak memory (maximum resident set) as
# GNU time reports it.
#
#   bench/print_bench.sh BUILD_DIR [RUNS]
set -eu
build=${1:?usage: print_bench.sh BUILD_DIR [RUNS]}
runs=${2:-3}
cli="$build/tools/cli/rw6810pn-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work"

for points in 8 12; do
    best_ms=""
    peak_kb=0
    i=0
    while [ "$i" -lt "$runs" ]; do
        /usr/bin/time -f '%e %M' -o "$work/time.txt" \
            "$cli" print --all --font-size "$points" --paper a4 -o "$work/all.pdf" 2>"$work/out.txt"
        read -r seconds kb <"$work/time.txt"
        ms=$(awk -v s="$seconds" 'BEGIN { printf "%.0f", s * 1000 }')
        if [ -z "$best_ms" ] || [ "$ms" -lt "$best_ms" ]; then best_ms=$ms; fi
        if [ "$kb" -gt "$peak_kb" ]; then peak_kb=$kb; fi
        i=$((i + 1))
    done
    pages=$(sed -n 's/^\([0-9]*\) pages*$/\1/p' "$work/out.txt")
    bytes=$(wc -c <"$work/all.pdf")
    echo "print --all at $points pt: $pages pages, best of $runs runs ${best_ms} ms," \
        "peak memory $((peak_kb / 1024)) MiB, PDF $((bytes / 1024)) KiB"
done
