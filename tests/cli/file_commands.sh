#!/bin/sh
# The file commands of rw6810pn-cli on real files in a temporary folder:
# new, info, check, export, import, diff (also --fields), their exit statuses
# and messages.
# Usage: file_commands.sh PATH-TO-rw6810pn-cli
set -u
. "$(dirname "$0")/common.sh"

expect 0 "$cli" new --destination 5 -o five.qcf
expect 0 "$cli" new -o zero.qcf
expect 0 "$cli" info five.qcf
contains out.txt "Model: TR-6810P-N (32510001)"
contains out.txt "Map revision: 1"
contains out.txt "Destination: 5 EUR_B_0101"
contains out.txt "Warnings: 0"
contains out.txt "Errors: 0"
expect 0 "$cli" info zero.qcf
contains out.txt "Destination: 0 USA_A_0000"

expect 0 "$cli" diff five.qcf five.qcf
[ -s out.txt ] && fail "diff of a file with itself printed $(cat out.txt)"
expect 1 "$cli" diff zero.qcf five.qcf
grep -Eq '^[0-9A-F]{4} : [0-9A-F]{2} -> [0-9A-F]{2}$' out.txt || fail "diff lines: $(head -3 out.txt)"

# Import replaces the sheet's channels: without --yes the window's question
# ends the command and nothing is written.
printf 'CH No,Frequency\r\n10,146.52\r\n' >ten.csv
cp five.qcf asked.qcf
expect 1 "$cli" import asked.qcf ten.csv --sheet 0 </dev/null
contains err.txt "Current sheet will be cleared."
contains err.txt "(use --yes to go ahead)"
expect 0 "$cli" diff asked.qcf five.qcf

# Each field not taken as the file gives it is named after the report;
# --strict then writes nothing.
printf 'CH No,Frequency,Name,DTCS Code\r\n1,146.52,OK\r\n2,135,X\r\n3,146.5213,TOOLONGNAME,999\r\n' >notes.csv
cp five.qcf strict.qcf
expect 1 "$cli" import strict.qcf notes.csv --sheet 1 --yes --strict
contains err.txt "nothing saved (--strict)"
expect 0 "$cli" diff strict.qcf five.qcf
expect 0 "$cli" import strict.qcf notes.csv --sheet 1 --yes
[ -s out.txt ] && fail "import printed $(cat out.txt)"
[ "$(cat err.txt)" = "Some channels are read as blank due to invalid value/setting.
Some settings are changed to the valid value.
rw6810pn-cli import: channel 102 read as blank (Frequency)
rw6810pn-cli import: channel 103, Frequency: changed to a valid value
rw6810pn-cli import: channel 103, Name: changed to a valid value
rw6810pn-cli import: channel 103, DTCS Code: changed to a valid value" ] ||
    fail "import notes: $(cat err.txt)"
printf 'CH No,Frequency\r\n1,146.52\r\n' >clean.csv
expect 0 "$cli" import strict.qcf clean.csv --sheet 0 --yes --strict

# A line whose CH No is no position of the sheet is named and skipped
# (--strict refuses it); a file with no channel line at all saves nothing,
# where the window would show the emptied sheet.
printf 'CH No,Frequency\r\n5,146.52\r\n150,146.0\r\nxx,146.0\r\n' >positions.csv
cp five.qcf positions.qcf
expect 0 "$cli" import positions.qcf positions.csv --sheet 0 --yes
contains err.txt "line 3 skipped: CH No '150' is no position of the sheet (0 to 99)"
contains err.txt "line 4 skipped: CH No 'xx' is no position of the sheet (0 to 99)"
cp five.qcf positions.qcf
expect 1 "$cli" import positions.qcf positions.csv --sheet 0 --yes --strict
expect 0 "$cli" diff positions.qcf five.qcf
printf 'CH No,Frequency\r\n100,146.52\r\n-1,146.0\r\n' >nothing.csv
expect 1 "$cli" import positions.qcf nothing.csv --sheet 0 --yes
contains err.txt "No channel data was found."
contains err.txt "nothing saved (no line gave a channel)"
expect 0 "$cli" diff positions.qcf five.qcf
printf 'CH No,Frequency\r\n1,135.0\r\n2,abc\r\n' >unusable.csv
expect 1 "$cli" import positions.qcf unusable.csv --sheet 0 --yes
contains err.txt "channel 1 read as blank (Frequency)"
contains err.txt "nothing saved (no line gave a usable channel)"
expect 0 "$cli" diff positions.qcf five.qcf

# Export, change the list, import it back and see the change.
expect 0 "$cli" export five.qcf --sheet 0 -o sheet.csv
bom=$(printf '\357\273\277')
head -1 sheet.csv | grep -q "^${bom}CH No,Frequency,Dup," || fail "title line: $(head -1 sheet.csv)"
expect 0 "$cli" export five.qcf --sheet 1 --decimal , -o german.csv
head -1 german.csv | grep -q "^${bom}CH No;Frequency;Dup;" || fail "German title: $(head -1 german.csv)"
printf 'Frequency,CH No,Name,TONE\r\n135.995,4\r\n146.52,7,REPEATER,tsql r\r\n' >in.csv
expect 0 "$cli" import five.qcf in.csv --sheet 1 -o imported.qcf --yes
contains err.txt "Some channels are read as blank due to invalid value/setting."
contains err.txt "Some settings are changed to the valid value."
expect 0 "$cli" export imported.qcf --sheet 1 -o back.csv
grep -q '^07,146.520000,.*,REPEAT,.*,TSQL-R,' back.csv || fail "imported line: $(grep '^07' back.csv)"
grep -q '^00,,' back.csv || fail "the sheet was not emptied: $(grep '^00' back.csv)"
expect 1 "$cli" diff five.qcf imported.qcf

# A file imported unchanged gives the same clone file.
expect 0 "$cli" import five.qcf sheet.csv --sheet 0 -o same.qcf --yes
expect 0 "$cli" diff five.qcf same.qcf

# The texts the sheets show for a value are read as the file's words (no
# correction, so --strict lets them through); export writes the file's words.
title='CH No,Frequency,Dup,Dup Reverse,Offset,TX Inhibit,TS,Mode,Name Disp,Name,SKIP,RF Power,TONE,Repeater Tone,TSQL Frequency,DTCS Code,DTCS Polarity,DTMF'
printf '%s\r\n%s\r\n%s\r\n' "$title" \
    '05,146.52,-DUP,Reverse,0.6,Inhibit,12.5k,FM,ON,RPT,Skip,Mid-L,TSQL,100.0,254.1,023,Both R,ON' \
    '06,146.54, +dup ,OFF,0.6,OFF,5K,FM,OFF,X,OFF,High,TONE,67.0,88.5,754,both n,off' >sheetwords.csv
expect 0 "$cli" import five.qcf sheetwords.csv --sheet 0 -o sheetwords.qcf --yes --strict
[ -s err.txt ] && fail "import of the sheets' texts noted: $(cat err.txt)"
expect 0 "$cli" export sheetwords.qcf --sheet 0 -o -
printf '%s\r\n%s\r\n' \
    '05,146.520000,DUP-,ON,0.600000,ON,12.5kHz,FM,ON,RPT,SKIP,Mid,TSQL,100.0Hz,254.1Hz,023,BOTH R,DTMF' \
    '06,146.540000,DUP+,OFF,0.600000,OFF,5kHz,FM,OFF,X,OFF,High,TONE,67.0Hz,88.5Hz,754,BOTH N,OFF' >filewords.csv
sed -n '7,8p' out.txt | cmp -s - filewords.csv || fail "sheets' texts exported as: $(sed -n '7,8p' out.txt)"

# Writing back in place replaces the file.
cp five.qcf inplace.qcf
expect 0 "$cli" import inplace.qcf in.csv --sheet 1 --yes
expect 0 "$cli" diff inplace.qcf imported.qcf

# Sheet checks: a channel below 136 MHz can only come from outside, so the
# file is patched: channel 150 at 130 MHz in 5 kHz units (26000 = 0x6590).
expect 0 "$cli" check five.qcf
[ -s out.txt ] && fail "check of a default file printed $(cat out.txt)"
sed -E -e 's/^(0000096020)..../\19065/' -e 's/^(000013C020.{44}).{2}/\10A/' five.qcf >low.qcf
tab=$(printf '\t')
expect 1 "$cli" check low.qcf
[ "$(cat out.txt)" = "[St_ColCut]GI_Sheet_MemoryCH,1,100${tab}150${tab}Frequency Operating Freq MHz${tab}${tab}E" ] ||
    fail "check: $(cat out.txt)"
# Frequencies outside the destination's transmit band (140 to 150 MHz) are
# warnings, on both memory sheets; they fail the check only with
# --warnings-as-errors, an error fails it either way.
cp five.qcf warn.qcf
"$cli" set CL_Mch_Freq 2 139 --file warn.qcf >/dev/null
"$cli" set CL_Mch_Freq 150 160 --file warn.qcf >/dev/null
warned="[St_ColCut]GI_Sheet_MemoryCH,0,0${tab}2${tab}Frequency Operating Freq MHz${tab}139.000000${tab}W
[St_ColCut]GI_Sheet_MemoryCH,1,100${tab}150${tab}Frequency Operating Freq MHz${tab}160.000000${tab}W"
for case in "0|warn.qcf" "1|warn.qcf --warnings-as-errors" "1|low.qcf --warnings-as-errors"; do
    # shellcheck disable=SC2086
    expect "${case%%|*}" "$cli" check ${case#*|}
    [ -s err.txt ] && fail "check ${case#*|} wrote to standard error: $(cat err.txt)"
done
[ "$(cat out.txt)" = "[St_ColCut]GI_Sheet_MemoryCH,1,100${tab}150${tab}Frequency Operating Freq MHz${tab}${tab}E" ] ||
    fail "check --warnings-as-errors: $(cat out.txt)"
expect 0 "$cli" check warn.qcf
[ "$(cat out.txt)" = "$warned" ] || fail "check of warnings: $(cat out.txt)"
expect 0 "$cli" info low.qcf
contains out.txt "Errors: 1"

# Failures: a bad title line, a missing file, usage errors.
printf 'Name,Frequency\r\n' >bad.csv
cp five.qcf keep.qcf
expect 1 "$cli" import keep.qcf bad.csv --sheet 0 --yes
contains err.txt "Illegal data."
expect 0 "$cli" diff keep.qcf five.qcf
expect 1 "$cli" import keep.qcf missing.csv --sheet 0 --yes
contains err.txt "Cannot open the file."
expect 1 "$cli" info missing.qcf
contains err.txt "Cannot open the file."
printf 'not a clone file\r\n' >junk.qcf
expect 1 "$cli" check junk.qcf
contains err.txt "Illegal data."
expect 2 "$cli" export five.qcf --sheet 4 -o x.csv
expect 2 "$cli" export five.qcf --sheet 0
expect 2 "$cli" import five.qcf in.csv --sheet 0 --decimal x --yes
expect 2 "$cli" import five.qcf in.csv --sheet 0 --decimal , --separator , --yes
expect 2 "$cli" new --destination 16 -o x.qcf
expect 2 "$cli" check five.qcf --options turbo
expect 2 "$cli" diff five.qcf
# diff: trouble reading a file is status 2, as with diff tools.
expect 2 "$cli" diff five.qcf missing.qcf
contains err.txt "Cannot open the file."
# diff --fields: each cell whose text or mark differs, by sheet, channel and
# column, with the old and the new text as the sheets show them.
cp five.qcf fields.qcf
"$cli" set CL_Mch_Dup 0 -DUP --file fields.qcf >/dev/null
"$cli" set CL_Mch_Freq 2 139 --file fields.qcf >/dev/null
expect 1 "$cli" diff five.qcf fields.qcf --fields
[ "$(head -2 out.txt)" = "[St_ColCut]GI_Sheet_MemoryCH,0,0${tab}0${tab}DUP${tab}OFF${tab}-DUP
[St_ColCut]GI_Sheet_MemoryCH,0,0${tab}2${tab}Frequency Operating Freq MHz${tab}${tab}139.000000 [W]" ] ||
    fail "diff --fields: $(head -3 out.txt)"
contains out.txt "^\[St_ColCut\]GI_Sheet_MemoryCH,0,0${tab}2${tab}Name Display${tab}${tab}OFF\$"
grep -v "MemoryCH,0,0${tab}[02]${tab}" out.txt && fail "diff --fields: other cells differ"
expect 1 "$cli" diff five.qcf low.qcf --fields
contains out.txt "^\[St_ColCut\]GI_Sheet_MemoryCH,1,100${tab}150${tab}Frequency Operating Freq MHz${tab}${tab}\[E\]\$"
expect 0 "$cli" diff five.qcf five.qcf --fields
[ -s out.txt ] && fail "diff --fields of a file with itself printed $(cat out.txt)"
for arguments in "five.qcf missing.qcf --fields" "missing.qcf five.qcf --fields" \
    "five.qcf fields.qcf --options marine" "five.qcf --fields" \
    "five.qcf fields.qcf --fields --options turbo"; do
    # shellcheck disable=SC2086
    expect 2 "$cli" diff $arguments
    [ -s out.txt ] && fail "diff $arguments printed $(cat out.txt)"
done
expect 2 "$cli" diff five.qcf missing.qcf --fields
contains err.txt "Cannot open the file."
# export -o - writes the file's text to standard output.
expect 0 "$cli" export five.qcf --sheet 0 -o -
cmp -s out.txt sheet.csv || fail "export -o - differs from the exported file"
[ -e x.qcf ] && fail "a usage error wrote a file"

# radio read checks that its clone file can be written before it opens the
# port: a missing folder, a folder as the target.
expect 1 "$cli" radio read --port "$dir/no-such-tty" -o "$dir/missing/r.qcf"
contains err.txt "Cannot open the file."
grep -q "COM" err.txt && fail "radio read opened the port: $(cat err.txt)"
mkdir folder.qcf
expect 1 "$cli" radio read --port "$dir/no-such-tty" -o folder.qcf
contains err.txt "Cannot access the file."
grep -q "COM" err.txt && fail "radio read opened the port: $(cat err.txt)"

[ "$failures" -eq 0 ] && echo "all file command cases passed"
exit "$failures"
