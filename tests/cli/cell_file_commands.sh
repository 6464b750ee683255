#!/bin/sh
# The cell commands of rw6810pn-cli on a clone file (--file): get reads the
# file's image, set and press write it back only when it changed, and every
# failure leaves the file byte for byte as it was. Also checks that --help
# names every command, that each command has its own --help, and the hint
# after a mistyped command.
# Usage: cell_file_commands.sh PATH-TO-rw6810pn-cli
set -u
. "$(dirname "$0")/common.sh"

# printed TEXT: the command printed exactly TEXT.
printed() {
    [ "$(cat out.txt)" = "$1" ] || fail "printed '$(cat out.txt)', expected '$1'"
}

unchanged() {
    cmp -s "$1" "$2" || fail "$1 changed: $(diff "$1" "$2" | head -4)"
}

"$cli" new --destination 5 -o five.qcf || exit 1
"$cli" new -o zero.qcf || exit 1

# get reads the file's image and takes its destination.
expect 0 "$cli" get CL_Mch_Freq 0 --file five.qcf
printed "145.000000"
expect 0 "$cli" get CL_Mch_Freq 0 --file zero.qcf
printed "146.010000"

# set writes the file, and get reads the new value back; the default image
# without --file stays as it was.
cp zero.qcf work.qcf
expect 0 "$cli" set CL_Mch_Freq 0 147.0130 --file work.qcf
printed "147.012500"
expect 0 "$cli" get CL_Mch_Freq 0 --file work.qcf
printed "147.012500"
expect 0 "$cli" set CL_Mch_Dup 0 -DUP --file work.qcf
printed "-DUP"
expect 0 "$cli" get CL_Mch_Dup 0 --file work.qcf
printed "-DUP"
expect 0 "$cli" get CL_Mch_Freq 0
printed "146.010000"
expect 0 "$cli" check work.qcf
expect 1 "$cli" diff zero.qcf work.qcf

# press writes the file when a key changed the cell.
cp zero.qcf pressed.qcf
expect 0 "$cli" press CL_Mch_RF_Power 0 space --file pressed.qcf
power=$(cat out.txt)
expect 0 "$cli" get CL_Mch_RF_Power 0 --file pressed.qcf
printed "$power"
expect 1 "$cli" diff zero.qcf pressed.qcf

# Nothing changed, or the command failed: the file stays byte for byte (a
# written file would have lost its comment).
sed 's/^#Comment=.*/#Comment=kept\r/' work.qcf >before.qcf
cp before.qcf work.qcf
expect 0 "$cli" get CL_Mch_Freq 0 --file work.qcf
printed "147.012500"
expect 0 "$cli" set CL_Mch_Freq 0 147.0125 --file work.qcf
unchanged work.qcf before.qcf
expect 0 "$cli" press CL_Mch_Name 0 enter --file work.qcf
unchanged work.qcf before.qcf
expect 1 "$cli" set CL_Mch_Dup 0 SIDEWAYS --file work.qcf
contains err.txt "has no item 'SIDEWAYS'"
unchanged work.qcf before.qcf
expect 1 "$cli" set CL_Mch_Dup 150 -DUP --file work.qcf
unchanged work.qcf before.qcf
expect 2 "$cli" set CL_Nothing 0 x --file work.qcf
unchanged work.qcf before.qcf
expect 2 "$cli" press CL_Mch_Name 0 f9 --file work.qcf
unchanged work.qcf before.qcf

# A file that cannot be read: the program's message, status 1, no change.
expect 1 "$cli" get CL_Mch_Freq 0 --file missing.qcf
contains err.txt "Cannot open the file."
[ -e missing.qcf ] && fail "get created missing.qcf"
printf 'not a clone file\r\n' >junk.qcf
cp junk.qcf junk.before
expect 1 "$cli" set CL_Mch_Freq 0 146.52 --file junk.qcf
contains err.txt "Illegal data."
unchanged junk.qcf junk.before
expect 2 "$cli" get CL_Mch_Freq 0 --file

# --help names every command with its arguments.
expect 0 "$cli" --help
for command in new info check export import diff get set press channels show print list "radio info|read|write"; do
    grep -q -- "^  $command " out.txt || fail "--help lacks '$command'"
done
contains out.txt "Exit status: 0 success, 1 data or radio error"

# Each command answers --help with its usage and examples; a mistyped command
# is answered with the nearest one.
for command in new info check export import diff get set press channels show print list radio; do
    expect 0 "$cli" "$command" --help
    head -1 out.txt | grep -q "^Usage: rw6810pn-cli $command " || fail "$command --help: $(head -1 out.txt)"
    grep -q "^  rw6810pn-cli $command " out.txt || fail "$command --help has no example"
done
expect 2 "$cli" sett CL_Mch_Freq 0 146.52
contains err.txt "Did you mean 'set'?"
expect 2 "$cli" chanels delete 5
contains err.txt "Did you mean 'channels'?"
expect 2 "$cli" xyzzy
grep -q "Did you mean" err.txt && fail "xyzzy was taken for a command: $(cat err.txt)"

[ "$failures" -eq 0 ] && echo "all cell file command cases passed"
exit "$failures"
