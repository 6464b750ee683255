#!/bin/sh
# set and press type into a cell as a sheet does: set goes through the cell's
# own entry rules (nearest tone and DTCS code, snapped and clamped
# frequencies, the name rules) before an exact list item, and says what the
# cell did not take as typed; press edits the in-place editor a key opened
# until enter commits it or escape drops it.
# Usage: cell_typing.sh PATH-TO-rw6810pn-cli
set -u
. "$(dirname "$0")/common.sh"

# set on the default image: CATEGORY|INDEX|TEXT|STATUS|what it prints
# (standard output for status 0, a part of standard error for status 1)|
# what it says on standard error when the cell did not take the text as
# typed ("-" for nothing).
while IFS='|' read -r category index text status result note; do
    expect "$status" "$cli" set "$category" "$index" "$text"
    if [ "$status" -ne 0 ]; then
        grep -qF -- "$result" err.txt || fail "set $category $index '$text': $(cat err.txt)"
        continue
    fi
    [ "$(cat out.txt)" = "$result" ] ||
        fail "set $category $index '$text' printed '$(cat out.txt)', expected '$result'"
    if [ "$note" = "-" ]; then
        [ -s err.txt ] && fail "set $category $index '$text' said $(cat err.txt)"
    else
        grep -qF -- "rw6810pn-cli set: $category $index $note for '$text'" err.txt ||
            fail "set $category $index '$text' said '$(cat err.txt)', expected '$note'"
    fi
done <<'CASES'
CL_Mch_TONE_Freq|0|88|0|88.5|keeps '88.5'
CL_Mch_TONE_Freq|0|100|0|100.0|-
CL_Mch_TONE_Freq|0|88.5|0|88.5|-
CL_Mch_TSQL_Freq|0|250|0|250.3|stores '250.3'
CL_Mch_TSQL_Freq|0|1|0|67.0|stores '67.0'
CL_Mch_DTCS|0|25|0|025|-
CL_Mch_DTCS|0|800|0|754|stores '754'
CL_Mch_Freq|0|147.0130|0|147.012500|stores '147.012500'
CL_Mch_Freq|0|146.00625|0|146.006250|-
CL_Mch_Freq|0|146.0031|0|146.005000|stores '146.005000'
CL_Mch_Freq|0|180|0|174.000000 [W]|stores '174.000000'
CL_Mch_Freq|0|100|0|136.000000 [W]|stores '136.000000'
CL_Mch_Freq|0|abc|0|146.010000|keeps '146.010000'
CL_Mch_Freq|150|146.5|0|146.500000|-
CL_Mch_Offset_Freq|0|99|0|20.000000|stores '20.000000'
CL_Mch_Offset_Freq|0|1.23456|0|1.235000|stores '1.235000'
CL_Mch_Name|0|ab-c/defgh|0|AB-C/D|stores 'AB-C/D'
CL_Mch_Name|0|ab|0|AB|-
CL_Mch_Name|0||0||-
CL_Mch_Dup|0|+DUP|0|+DUP|-
CL_Mch_TONE_Freq|0|abc|1|has no item 'abc'; its items: 67.0 | 69.3 |
CL_Mch_DTCS|0|-25|1|has no item '-25'; its items: *023 | 025 |
CL_Mch_Dup|0|5|1|has no item '5'; its items: *OFF | -DUP | +DUP
CASES

# press --verbose: PRINTED is every line the keys trace on standard error,
# then the cell's text on standard output, joined by "/".
press_prints() {
    lines="$1"
    shift
    expect 0 "$cli" press "$@" --verbose
    printed=$(cat err.txt out.txt | tr '\n' '/')
    [ "$printed" = "$lines/" ] || fail "press $* printed '$printed', expected '$lines/'"
}
press_prints "editor: 1/editor: 14/editor: 147/editor: 147./editor: 147.0/editor: 147.01/editor: 147.013/147.012500" \
    CL_Mch_Freq 0 1 4 7 . 0 1 3 enter
press_prints "editor: 2/editor: 25/025" CL_Mch_DTCS 0 2 5 enter
press_prints "editor: A/editor: AB/editor: A/editor: AC/AC" CL_Mch_Name 0 A B backspace C enter
# The editor holds at most the name's six characters.
press_prints "editor: 1/editor: 12/editor: 123/editor: 1234/editor: 12345/editor: 123456/editor: 123456/123456" \
    CL_Mch_Name 0 1 2 3 4 5 6 7 enter
# F2 opens the editor with the text and the caret at its end.
press_prints "editor: 146.010000/editor: 146.01000/editor: 146.0100/editor: 146.010/editor: 146.01/editor: 146.0/editor: 146./editor: 146.5/editor: 146.52/146.520000" \
    CL_Mch_Freq 0 f2 backspace backspace backspace backspace backspace backspace 5 2 enter

# Escape drops the editor: nothing is committed and the file stays as it was.
"$cli" new -o base.qcf || exit 1
cp base.qcf work.qcf
press_prints "editor: 1/editor: 14/editor: 147/146.010000" CL_Mch_Freq 0 1 4 7 escape --file work.qcf
cmp -s base.qcf work.qcf || fail "escape changed the file"
# The same keys with enter write it.
press_prints "editor: 1/editor: 14/editor: 147/147.000000" CL_Mch_Freq 0 1 4 7 enter --file work.qcf
expect 0 "$cli" get CL_Mch_Freq 0 --file work.qcf
[ "$(cat out.txt)" = "147.000000" ] || fail "the committed frequency reads $(cat out.txt)"

# --strict: a text the cell does not take as typed saves nothing.
cp base.qcf work.qcf
expect 1 "$cli" set CL_Mch_Freq 0 147.0130 --strict --file work.qcf
contains err.txt "nothing saved (--strict)"
cmp -s base.qcf work.qcf || fail "set --strict changed the file"
expect 0 "$cli" set CL_Mch_Freq 0 147.0125 --strict --file work.qcf
expect 0 "$cli" get CL_Mch_Freq 0 --file work.qcf
[ "$(cat out.txt)" = "147.012500" ] || fail "set --strict did not save: $(cat out.txt)"

[ "$failures" -eq 0 ] && echo "all cell typing cases passed"
exit "$failures"
