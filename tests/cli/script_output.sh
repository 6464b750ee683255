#!/bin/sh
# rw6810pn-cli as scripts use it: standard output carries only results (get
# and set without the sheet's alignment blanks, press without its key trace),
# notes and messages go to standard error, and --json prints results that jq
# reads, with the same exit statuses as without it.
# Usage: script_output.sh PATH-TO-rw6810pn-cli
set -u
. "$(dirname "$0")/common.sh"
# list ports numbers the devices it finds in the settings file.
export HOME="$dir" XDG_CONFIG_HOME="$dir"

command -v jq >/dev/null 2>&1 || {
    echo "FAIL: jq is not installed (scripts/install-deps.sh installs it)"
    exit 1
}

"$cli" new -o base.qcf || exit 1
cp base.qcf work.qcf
cp base.qcf dup.qcf
"$cli" set CL_Mch_Dup 0 -DUP --file dup.qcf >/dev/null || exit 1
# Channel 150 at 130 MHz, which only a file from outside can hold: an error
# mark (the same patch as the file commands' test).
sed -E -e 's/^(0000096020)..../\19065/' -e 's/^(000013C020.{44}).{2}/\10A/' base.qcf >low.qcf
# The clone comment (0x14D0-0x14DF, in the data line at 0x14C0) with control
# characters, and with a byte that is no code page 932 character (0x81 before
# a blank).
sed -E 's/^(000014C020.{32}).{32}/\11B5D303B6F776E6564071B5B324A2020/' base.qcf >escape.qcf
sed -E 's/^(000014C020.{32}).{32}/\141812042202020202020202020202020/' base.qcf >badbyte.qcf

# STATUS#STDOUT#STDERR#COMMAND: the command (after rw6810pn-cli, read by the
# shell) exits with STATUS, prints exactly STDOUT ("-": nothing at all) and
# says STDERR on standard error ("-": nothing; else a fixed text it holds).
# The rows run in order: the set rows change work.qcf for the rows after.
while IFS='#' read -r status stdout stderr command; do
    eval "expect $status \"\$cli\" $command"
    if [ "$stdout" = "-" ]; then
        [ -s out.txt ] && fail "$command printed '$(cat out.txt)'"
    else
        [ "$(cat out.txt)" = "$stdout" ] || fail "$command printed '$(cat out.txt)', expected '$stdout'"
    fi
    if [ "$stderr" = "-" ]; then
        [ -s err.txt ] && fail "$command said '$(cat err.txt)'"
    else
        grep -qF -- "$stderr" err.txt || fail "$command said '$(cat err.txt)', expected '$stderr'"
    fi
done <<'CASES'
0#0.600000#-#get CL_Mch_Offset_Freq 0
0#  0.600000#-#get CL_Mch_Offset_Freq 0 --raw
0#146.520000#-#get CL_Mch_Freq 206
0#20.000000#stores '20.000000' for '99'#set CL_Mch_Offset_Freq 0 99 --file work.qcf
0# 20.000000#keeps '20.000000' for '99'#set CL_Mch_Offset_Freq 0 99 --raw --file work.qcf
0#20.000000#-#get CL_Mch_Offset_Freq 0 --file work.qcf
0# AB#-#set CL_Mch_Name 0 ' AB' --file work.qcf
0# AB#-#get CL_Mch_Name 0 --file work.qcf
0# X#-#set CL_Bank_Name 0 ' X  ' --file work.qcf
0# X#-#get CL_Bank_Name 0 --file work.qcf
0# X    #-#get CL_Bank_Name 0 --raw --file work.qcf
0#174.000000 [W]#stores '174.000000' for '180'#set CL_Mch_Freq 2 180 --file work.qcf
0#174.000000 [W]#-#get CL_Mch_Freq 2 --file work.qcf
0#\x1B]0;owned\x07\x1B[2J#-#get CL_Common_CloneComment 0 --file escape.qcf
0##-#press CL_Mch_Name 150 1
0##jump: CL_Mch_Freq 150#press CL_Mch_Name 150 1 --verbose
0#147.012500#-#press CL_Mch_Freq 0 1 4 7 . 0 1 3 enter
0#147.012500#editor: 147.013#press CL_Mch_Freq 0 1 4 7 . 0 1 3 enter --verbose
0#Mid-H#list: High | *Mid-H | Mid-L | Low#press CL_Mch_RF_Power 0 space enter --options highpower --verbose
2#-#unknown option '--json'#set CL_Mch_Freq 0 146.52 --json
2#-#unknown option '--verbose'#get CL_Mch_Freq 0 --verbose
2#-#unknown option '--raw'#show 3 --raw
1#-#Cannot open the file.#info missing.qcf --json
1#-#Cannot open the file.#check missing.qcf --json
2#-#Cannot open the file.#diff base.qcf missing.qcf --json
2#-#Cannot open the file.#diff base.qcf missing.qcf --fields --json
1#-#Cannot open the file.#get CL_Mch_Freq 0 --file missing.qcf --json
1#-#opens no list#list items CL_Mch_Freq --json
2#-#names no sheet#show GI_Sheet_Nothing,1 --json
2#-#unknown cell category#get CL_Nothing 0 --json
CASES

# STATUS#FILTER#COMMAND: with --json the command exits with STATUS, says
# nothing on standard error, and its output is JSON for which the jq FILTER
# is true.
while IFS='#' read -r status filter command; do
    eval "expect $status \"\$cli\" $command"
    [ -s err.txt ] && fail "$command said '$(cat err.txt)'"
    jq -e "$filter" out.txt >/dev/null 2>jq.txt ||
        fail "$command: '$filter' does not hold for $(jq -c . out.txt 2>/dev/null || cat out.txt) $(cat jq.txt)"
done <<'CASES'
0#. == {category: "CL_Mch_Offset_Freq", index: 0, text: "0.600000", mark: ""}#get CL_Mch_Offset_Freq 0 --json
0#.text == "  0.600000"#get CL_Mch_Offset_Freq 0 --json --raw
0#.text == " AB"#get CL_Mch_Name 0 --json --file work.qcf
0#.text == "174.000000" and .mark == "W"#get CL_Mch_Freq 2 --json --file work.qcf
0#.text == "\u001b]0;owned\u0007\u001b[2J"#get CL_Common_CloneComment 0 --json --file escape.qcf
0#.text == "A\ufffd B"#get CL_Common_CloneComment 0 --json --file badbyte.qcf
0#.model == "TR-6810P-N" and .mapRevision == 1 and .destination == {number: 0, name: "USA_A_0000"} and .warnings == 0 and .errors == 0#info base.qcf --json
0#.warnings == 1 and .errors == 0#info work.qcf --json
0#.errors == 1#info low.qcf --json
0#.marks == []#check base.qcf --json
0#.marks == [{sheet: "[St_ColCut]GI_Sheet_MemoryCH,0,0", channel: "2", column: "Frequency Operating Freq MHz", category: "CL_Mch_Freq", index: 2, text: "174.000000", level: "W"}]#check work.qcf --json
1#.marks == [{sheet: "[St_ColCut]GI_Sheet_MemoryCH,0,0", channel: "2", column: "Frequency Operating Freq MHz", category: "CL_Mch_Freq", index: 2, text: "174.000000", level: "W"}]#check work.qcf --json --warnings-as-errors
1#.marks | length == 1 and .[0].level == "E" and .[0].channel == "150" and .[0].index == 150 and .[0].text == ""#check low.qcf --json
0#. == {same: true, differences: []}#diff base.qcf base.qcf --json
0#. == {same: true, differences: []}#diff base.qcf base.qcf --fields --json
1#.same == false and (.differences | length > 0) and all(.differences[]; (.address | type) == "number" and .a != .b)#diff base.qcf work.qcf --json
1#[.differences[] | select(.channel == "0" and .column == "Name")] == [{sheet: "[St_ColCut]GI_Sheet_MemoryCH,0,0", channel: "0", column: "Name", a: {text: "", mark: ""}, b: {text: " AB", mark: ""}}]#diff base.qcf work.qcf --fields --json
1#[.differences[] | select(.channel == "2" and .column == "Frequency Operating Freq MHz") | .b] == [{text: "174.000000", mark: "W"}]#diff base.qcf work.qcf --fields --json
1#[.differences[] | select(.channel == "A" and .column == "Name") | [.a.text, .b.text]] == [["", " X"]]#diff base.qcf work.qcf --fields --json
0#.sheet == "[St_ColCut]GI_Sheet_CallCh,3" and .caption == "CALL CH" and (.columns | index("DUP")) != null and (.rows | length) == 1 and .rows[0].channel == "C"#show 3 --json
0#[.rows[0].cells[] | select(.category == "CL_Mch_Freq")] == [{column: "Frequency Operating Freq MHz", category: "CL_Mch_Freq", index: 206, text: "146.520000", mark: ""}]#show "CALL CH" --json
0#[.rows[] | select(.channel == "0") | .cells[] | select(.category == "CL_Mch_Offset_Freq" or .category == "CL_Mch_Name") | .text] == ["20.000000", " AB"]#show "0 - 99" --json --file work.qcf
0#.[] | select(.name == "USA_A_0000") | .number == 0 and .transmitBand.lowHz < .transmitBand.highHz#list destinations --json
0#[.[] | select(.caption == "0 - 99")] == [{caption: "0 - 99", reference: "[St_ColCut]GI_Sheet_MemoryCH,0,0", depth: 2}]#list sheets --json
0#index({category: "CL_Mch_Dup", column: "DUP"}) != null#list categories "[St_ColCut]GI_Sheet_CallCh,3" --json
0#[.[] | select(.reference == "GI_Sheet_BankName,5") | .categories[].category] == ["CL_Bank_Name"]#list categories --json
0#. == [{text: "OFF", current: true}, {text: "-DUP", current: false}, {text: "+DUP", current: false}]#list items CL_Mch_Dup --json
0#map(select(.current)) == [{text: "-DUP", current: true}]#list items CL_Mch_Dup 0 --json --file dup.qcf
CASES

# The ports are the machine's; standard error holds at most the note that
# there is none.
expect 0 "$cli" list ports --json
grep -v "no serial port found" err.txt | grep -q . && fail "list ports said $(cat err.txt)"
jq -e 'type == "array" and all(.[]; (.port | type) == "number" and (.device | type) == "string")' \
    out.txt >/dev/null || fail "list ports --json printed $(cat out.txt)"

[ "$failures" -eq 0 ] && echo "all script output cases passed"
exit "$failures"
