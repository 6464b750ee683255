#!/bin/sh
# rw6810pn-cli channels on a small clone file: each subcommand gives what the
# channel sheets' pop-up menus give, at the ends of the lists too; a question
# without --yes stops the command and leaves the file byte for byte as it was.
# Usage: channel_commands.sh PATH-TO-rw6810pn-cli
set -u
. "$(dirname "$0")/common.sh"

# The fixture: channels named after their numbers; every other row empty
# (the call channel keeps its default channel).
"$cli" new -o base.qcf || exit 1
for channel in 10 11 12 98 99 100 150 198 199 1A 3B; do
    index=$(printf '%s' "$channel" | sed -e 's/^1A$/200/' -e 's/^3B$/205/')
    "$cli" set CL_Mch_Freq "$index" 146.5 --file base.qcf >/dev/null &&
        "$cli" set CL_Mch_Name "$index" "N$channel" --file base.qcf >/dev/null || exit 1
done

# rows FILE "INDEX:NAME ...": each channel holds the named one, "-" for empty.
rows() {
    for pair in $2; do
        index=${pair%%:*}
        frequency=$("$cli" get CL_Mch_Freq "$index" --file "$1")
        name=-
        [ -n "$frequency" ] && name=$("$cli" get CL_Mch_Name "$index" --file "$1")
        [ "$index:$name" = "$pair" ] || fail "$1: channel $index holds '$name', expected '$pair'"
    done
}
printed() {
    [ "$(cat out.txt)" = "$1" ] || fail "printed '$(cat out.txt)', expected '$1'"
}
said() {
    grep -qF -- "$1" err.txt || fail "said '$(cat err.txt)', expected '$1'"
}
unchanged() {
    cmp -s base.qcf work.qcf || fail "work.qcf changed"
}
fresh() {
    cp base.qcf work.qcf
}

# Copy and paste: three channels at 98 overflow the list 0-99; the question
# without --yes changes nothing, with it two are pasted.
fresh
expect 1 "$cli" channels copy 10-12 --to 98 --file work.qcf
said "Channel overflow."
said "Some of the copied channel contents won't be pasted in the list."
said "(use --yes to go ahead)"
unchanged
expect 0 "$cli" channels copy 10-12 --to 98 --yes --file work.qcf
printed "Copied 10-12
Pasted 98-99"
rows work.qcf "10:N10 98:N10 99:N11 100:N100"

# The call channel takes a copied channel in use only.
fresh
expect 0 "$cli" channels copy 12 --to C --yes --file work.qcf
printed "Copied 12
Pasted C"
rows work.qcf "206:N12"
fresh
expect 1 "$cli" channels copy 13 --to c --yes --file work.qcf
said "paste is not available at C"
unchanged

# Delete: empty rows go without a question and the rest of the list moves
# up; rows in use ask first.
fresh
expect 0 "$cli" channels delete 13-15 --file work.qcf
printed "Deleted 13-15"
rows work.qcf "12:N12 13:- 95:N98 96:N99 97:- 99:- 100:N100"
fresh
expect 1 "$cli" channels delete 10-12 --file work.qcf
said "Deleting. Are you sure?"
unchanged
# At the end of the list only the last row empties.
expect 0 "$cli" channels delete 199 --yes --file work.qcf
printed "Deleted 199"
rows work.qcf "198:N198 199:- 200:N1A"

# Insert pushes the last channel of the list out, after the question.
fresh
expect 1 "$cli" channels insert 150 --file work.qcf
said "The channel contents at the bottom line in this sheet will be deleted."
unchanged
expect 0 "$cli" channels insert 150 --yes --file work.qcf
printed "Inserted 150"
rows work.qcf "149:- 150:- 151:N150 198:- 199:N198"
fresh
expect 0 "$cli" channels insert 11 --count 2 --yes --file work.qcf
printed "Inserted 11-12"
rows work.qcf "10:N10 11:- 12:- 13:N11 14:N12 98:- 99:- 100:N100"

# Carry moves the block and the neighbour swaps ends; at the top or the
# bottom of a list the menu does not offer it.
fresh
expect 0 "$cli" channels carry down 10-11 --file work.qcf
printed "carry down 10-11 -> 11-12"
rows work.qcf "10:N12 11:N10 12:N11"
expect 0 "$cli" channels carry up 11-12 --file work.qcf
printed "carry up 11-12 -> 10-11"
rows work.qcf "10:N10 11:N11 12:N12"
expect 0 "$cli" channels carry down 3a --file work.qcf
rows work.qcf "204:N3B 205:-"
fresh
for edge in "up 0" "up 0-1" "up 100" "down 99" "down 198-199" "up 1A" "down 3B" "up C"; do
    expect 1 "$cli" channels carry $edge --file work.qcf
    said "carry ${edge% *} is not available at ${edge#* }"
done
unchanged

# Clear always asks; the call channel offers no clear.
fresh
expect 1 "$cli" channels clear 10 --file work.qcf
said "Clearing. Are you sure?"
unchanged
expect 1 "$cli" channels clear C --yes --file work.qcf
said "clear is not available at C"
unchanged
expect 0 "$cli" channels clear 10-11 --yes --file work.qcf
printed "Cleared 10-11"
rows work.qcf "10:- 11:- 12:N12"

# Usage errors change nothing either.
fresh
for arguments in "delete 95-105" "delete 207" "delete 3C" "copy 10" "copy 10 --to 20-21" \
    "clear 10 --to 5" "insert 199 --count 2" "insert 5 --count 0" "carry sideways 10" \
    "carry up" "frobnicate 1" ""; do
    expect 2 "$cli" channels $arguments --file work.qcf
    said "Usage: rw6810pn-cli channels"
done
unchanged

[ "$failures" -eq 0 ] && echo "all channel command cases passed"
exit "$failures"
