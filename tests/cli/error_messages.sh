#!/bin/sh
# What rw6810pn-cli says on standard error when a file or the radio fails:
# after the program's own message, the file as given with the system's
# reason; the device a port number stands for; how to give a port when none
# is set; both destinations when the transceiver's differs. Nothing goes to
# standard output on a failure.
# Usage: error_messages.sh PATH-TO-rw6810pn-cli PATH-TO-tr6810-sim
set -u
. "$(dirname "$0")/common.sh"
sim="$2"

# case STATUS "ARGUMENTS" LINE... : runs rw6810pn-cli with the arguments (as
# the shell reads them, so that they may hold quoted names and $dir); its
# standard error must have each line, and end with the last one.
case_() {
    want="$1" arguments="$2"
    shift 2
    eval "expect $want timeout 60 \"\$cli\" $arguments" </dev/null
    for line in "$@"; do
        grep -Fxq -- "$line" err.txt || fail "$arguments: no line '$line' in: $(cat err.txt)"
        last="$line"
    done
    [ "$(tail -n 1 err.txt)" = "$last" ] || fail "$arguments: ends with '$(tail -n 1 err.txt)'"
    [ "$want" -ne 0 ] && [ -s out.txt ] && fail "$arguments: standard output has $(cat out.txt)"
}

# The simulated transceiver, of destination 2, on a pseudo-terminal; its
# device is port 7 in the settings' port map, a missing device port 8.
export XDG_CONFIG_HOME="$dir/config"
settings="$dir/config/Orvo/RW-6810P-N.conf"
"$sim" --destination 2 >sim.out 2>sim.err &
simpid=$!
trap 'kill "$simpid" 2>/dev/null; rm -rf "$dir"' EXIT
tries=0
until [ -s sim.out ]; do
    if [ "$tries" -ge 200 ] || ! kill -0 "$simpid" 2>/dev/null; then
        echo "the simulator did not start: $(cat sim.err)"
        exit 1
    fi
    tries=$((tries + 1))
    sleep 0.05
done
radio=$(head -n 1 sim.out)
mkdir -p "$dir/config/Orvo"
printf '[Ports]\n7=%s\n8=%s/no-such-tty\n' "$radio" "$dir" >"$settings"

expect 0 "$cli" new --destination 5 -o five.qcf
mkdir folder.qcf
printf 'not a clone file\r\n' >junk.qcf
truncate -s 16777217 big.qcf

# Files: reading clone and channel files, saving clone and channel files.
case_ 1 'info missing.qcf' "Cannot open the file." "missing.qcf: No such file or directory"
case_ 1 'check folder.qcf' "Cannot open the file." "folder.qcf: not a regular file"
case_ 1 'get CL_Mch_Freq 0 --file big.qcf' "The file is too large." "big.qcf: larger than 16 MiB"
case_ 1 'info junk.qcf' "Illegal data." "junk.qcf"
case_ 2 'diff five.qcf missing.qcf' "Cannot open the file." "missing.qcf: No such file or directory"
case_ 1 'info "$(printf "tab\there\nnew line.qcf")"' \
    'tab\x09here\x0Anew line.qcf: No such file or directory'
case_ 1 'import five.qcf missing.csv --sheet 0 --yes' "Cannot open the file." \
    "missing.csv: No such file or directory"
case_ 1 'import five.qcf folder.qcf --sheet 0 --yes' "folder.qcf: not a regular file"
case_ 1 'export five.qcf --sheet 0 -o missing/out.csv' "Cannot open the file." \
    "missing/out.csv: No such file or directory"
case_ 1 'new -o folder.qcf' "Cannot access the file." "folder.qcf: not a regular file"
case_ 1 'new -o five.qcf/x.qcf' "Cannot open the file." "five.qcf/x.qcf: Not a directory"
case_ 1 'radio read --port 7 -o missing/r.qcf' "Cannot open the file." \
    "missing/r.qcf: No such file or directory"
case_ 1 'radio write missing.qcf --port 7' "Cannot open the file." \
    "missing.qcf: No such file or directory"
# A folder that takes no new file (the temporary a save writes first); the
# superuser may write anywhere, so it is left out for them.
if [ "$(id -u)" -ne 0 ]; then
    mkdir locked
    cp five.qcf locked/five.qcf
    chmod 555 locked
    case_ 1 'set CL_Mch_Freq 0 146.52 --file locked/five.qcf' "Cannot open the file." \
        "locked/five.qcf: Permission denied"
    cmp -s five.qcf locked/five.qcf || fail "a failed save changed locked/five.qcf"
    chmod 755 locked
fi

# The radio: the port and the device behind it, and the destinations.
case_ 2 'radio info' "rw6810pn-cli radio: no COM port is set in $settings;" \
    "use --port with a port number as rw6810pn-cli list ports shows them, or with a device path (--port /dev/ttyUSB0)"
case_ 1 'radio info --port 8' "Cannot access COM 8." \
    "COM 8 stands for $dir/no-such-tty: No such file or directory"
case_ 1 'radio info --port 250' "Cannot access COM 250." \
    "COM 250 stands for no device in the port map of $settings;" \
    "rw6810pn-cli list ports shows the port numbers, and --port also takes a device path"
case_ 1 'radio info --port "$dir/no-such-tty"' "Cannot access COM $dir/no-such-tty." \
    "$dir/no-such-tty: No such file or directory"
case_ 1 'radio write five.qcf --port 7 --trans-type 3' \
    "Settings don't match with transceiver's version." \
    "the file's destination is 5 EUR_B_0101, the transceiver's is 2 AUS_0010" \
    "(use --accept-destination to take over the transceiver's)"
case_ 1 'radio read --port 7 --trans-type 3 --destination 0 -o r.qcf' \
    "--destination is 0 USA_A_0000, the transceiver's is 2 AUS_0010" \
    "(use --accept-destination to take over the transceiver's)"
[ -e r.qcf ] && fail "a declined read wrote r.qcf"
# Port 7 reaches the transceiver: results only, on standard output.
expect 0 timeout 60 "$cli" radio info --port 7 --trans-type 3
contains out.txt "^Destination: *AUS_0010$"
[ -s err.txt ] && fail "radio info wrote to standard error: $(cat err.txt)"

[ "$failures" -eq 0 ] && echo "all error message cases passed"
exit "$failures"
