#!/bin/sh
# Runs one rw6810pn-cli command against the simulated transceiver and checks
# its exit status; prints what the tool wrote so that the test can match it.
#
#   radio_with_sim.sh SIM CLI STATUS "SIM ARGUMENTS" [--absent NAME] -- CLI ARGUMENTS
#
# In the tool's arguments @PORT@ becomes the simulator's terminal and @DIR@ a
# fresh folder; --absent NAME fails the test when @DIR@/NAME exists after
# the run. Settings live in that folder, never in the user's.
set -u
sim=$1 cli=$2 status=$3 simargs=$4
shift 4
absent=
if [ "${1:-}" = --absent ]; then
    absent=$2
    shift 2
fi
[ "${1:-}" = -- ] && shift
dir=$(mktemp -d)
export XDG_CONFIG_HOME="$dir/config"
# shellcheck disable=SC2086
"$sim" $simargs >"$dir/sim.out" 2>"$dir/sim.err" &
simpid=$!
trap 'kill "$simpid" 2>/dev/null; rm -rf "$dir"' EXIT INT TERM
# The simulator names its terminal on its first line; wait at most ten
# seconds for it, and not at all once it has ended.
tries=0
until [ -s "$dir/sim.out" ]; do
    if [ "$tries" -ge 200 ] || ! kill -0 "$simpid" 2>/dev/null; then
        echo "the simulator did not start: $(cat "$dir/sim.err")"
        exit 1
    fi
    tries=$((tries + 1))
    sleep 0.05
done
port=$(head -n 1 "$dir/sim.out")

set --  "$@"
args=
for arg in "$@"; do
    arg=$(printf '%s' "$arg" | sed -e "s|@PORT@|$port|g" -e "s|@DIR@|$dir|g")
    args="$args '$arg'"
done
# A tool that waits forever for the radio fails here rather than at the
# test's own time-out; with no terminal on its input it asks no questions.
eval "timeout 60 \"$cli\" $args" </dev/null >"$dir/out" 2>&1
rc=$?
cat "$dir/out"
if [ "$rc" -eq 124 ]; then
    echo "rw6810pn-cli did not finish within 60 seconds"
    exit 1
fi
if [ "$rc" -ne "$status" ]; then
    echo "exit status $rc, expected $status"
    exit 1
fi
if [ -n "$absent" ] && [ -e "$dir/$absent" ]; then
    echo "$absent was written"
    exit 1
fi
exit 0
