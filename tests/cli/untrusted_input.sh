#!/bin/sh
# rw6810pn-cli on input a careless or hostile user gives it: special files
# as save targets and as input, files larger than any real one, channel
# files in other text encodings, control characters bound for the terminal,
# and file names that are not UTF-8. Every command runs under a time limit,
# so one that blocks or spins fails instead of hanging the run.
# Usage: untrusted_input.sh PATH-TO-rw6810pn-cli
set -u
. "$(dirname "$0")/common.sh"

limit() {
    timeout 20 "$@"
}

# Node kind and inode of a path, after links.
node() {
    stat -L -c '%F %i' "$1" 2>/dev/null
}

expect 0 limit "$cli" new --destination 5 -o five.qcf
expect 0 limit "$cli" export five.qcf --sheet 0 -o sheet.csv

# Save targets that are not regular files are refused and left alone.
mkfifo fifo.qcf
ln -s fifo.qcf link-to-fifo.qcf
mkdir folder.qcf
targets="fifo.qcf link-to-fifo.qcf folder.qcf"
# Device nodes of the test's own: the null and the zero device.
if mknod null.qcf c 1 3 2>/dev/null && mknod zero.qcf c 1 5 2>/dev/null; then
    targets="$targets null.qcf"
else
    echo "device nodes need root: skipped"
fi
for target in $targets; do
    before=$(node "$target")
    expect 1 limit "$cli" new -o "$target"
    contains err.txt "Cannot access the file."
    expect 1 limit "$cli" export five.qcf --sheet 0 -o "$target"
    contains err.txt "Cannot access the file."
    expect 1 limit "$cli" import five.qcf sheet.csv --sheet 0 -o "$target" --yes
    contains err.txt "Cannot access the file."
    [ "$(node "$target")" = "$before" ] || fail "$target was replaced: $(node "$target")"
done
expect 1 limit "$cli" set CL_Mch_Name 0 X --file fifo.qcf
contains err.txt "Cannot open the file."
[ -z "$(ls -A | grep '^\.')" ] || fail "temporaries left: $(ls -A | grep '^\.')"

# Input that is not a regular file, or is larger than any real file, is
# refused at once.
big=$((16 * 1024 * 1024 + 1))
truncate -s "$big" big.qcf
truncate -s "$big" big.csv
for input in fifo.qcf folder.qcf zero.qcf big.qcf; do
    [ -e "$input" ] || continue
    expect 1 limit "$cli" info "$input"
    case "$input" in
    big.*) contains err.txt "The file is too large." ;;
    *) contains err.txt "Cannot open the file." ;;
    esac
done
cp five.qcf keep.qcf
for input in fifo.qcf folder.qcf zero.qcf big.csv; do
    [ -e "$input" ] || continue
    expect 1 limit "$cli" import keep.qcf "$input" --sheet 0 --yes
    case "$input" in
    big.*) contains err.txt "The file is too large." ;;
    *) contains err.txt "Cannot open the file." ;;
    esac
    expect 0 "$cli" diff keep.qcf five.qcf
done

# A channel file in Latin-1 keeps its columns in place.
printf 'CH No,Frequency,Name,RF Power,TONE\r\n00,146.52,CAF\351,Low,TSQL\r\n' >latin1.csv
expect 0 limit "$cli" import five.qcf latin1.csv --sheet 0 -o latin1.qcf --yes
contains err.txt "Some settings are changed to the valid value."
expect 0 limit "$cli" export latin1.qcf --sheet 0 -o back.csv
grep -q '^00,146.520000,.*,CAF,.*,Low,TSQL,' back.csv || fail "Latin-1 line: $(grep '^00' back.csv)"

# Control characters never reach the terminal: typed ones become blanks,
# ones in a file are written out.
expect 0 limit "$cli" set CL_Common_CloneComment 0 "$(printf '\033]0;owned\007\033[2J')" --file keep.qcf
expect 0 limit "$cli" get CL_Common_CloneComment 0 --file keep.qcf
[ "$(cat out.txt)" = " ]0;owned  [2J" ] || fail "typed comment: $(od -c out.txt | head -3)"
# The comment (0x14D0-0x14DF) in the data line at 0x14C0, patched in place.
sed -E 's/^(000014C020.{32}).{32}/\11B5D303B6F776E6564071B5B324A2020/' five.qcf >escape.qcf
for command in "get CL_Common_CloneComment 0 --file escape.qcf" \
    "show --file escape.qcf [St_Common]GI_Sheet_Common,7"; do
    # shellcheck disable=SC2086
    expect 0 limit "$cli" $command
    grep -q "$(printf '\033')" out.txt && fail "$command printed an escape character"
    contains out.txt '\\x1B]0;owned\\x07\\x1B\[2J'
done
expect 2 limit "$cli" "$(printf 'frob\033[2J')"
grep -q "$(printf '\033')" err.txt && fail "an unknown command was echoed raw"

# File names that are not UTF-8 reach the system byte for byte.
latin=$(printf 'caf\351')
expect 0 limit "$cli" new --destination 5 -o "$latin.qcf"
[ -f "$latin.qcf" ] || fail "no file $latin.qcf: $(ls)"
ls | grep -q "$(printf '\357\277\275')" && fail "a name was mangled: $(ls)"
expect 0 limit "$cli" info "$latin.qcf"
contains out.txt "Destination: 5 EUR_B_0101"
expect 0 limit "$cli" export "$latin.qcf" --sheet 0 -o "$latin.csv"
expect 0 limit "$cli" import "$latin.qcf" "$latin.csv" --sheet 0 -o "$latin-2.qcf" --yes
expect 0 limit "$cli" set CL_Mch_Name 0 ABC --file "$latin-2.qcf"
expect 1 limit "$cli" diff "$latin.qcf" "$latin-2.qcf"

[ "$failures" -eq 0 ] && echo "all untrusted input cases passed"
exit "$failures"
