#!/bin/sh
# rw6810pn-cli list: the destinations, the tree's sheets, a sheet's (or every
# sheet's) categories with their column titles, a list cell's items and the
# serial ports, as the other commands take them; show by a tree caption or a
# channel sheet's number.
# Usage: list_commands.sh PATH-TO-rw6810pn-cli
set -u
. "$(dirname "$0")/common.sh"

has_line() {
    grep -qxF -- "$1" out.txt || fail "no line '$1' in: $(head -20 out.txt)"
}

expect 0 "$cli" list destinations
[ "$(wc -l <out.txt)" -eq 16 ] || fail "$(wc -l <out.txt) destinations"
has_line " 0  USA_A_0000  144.000000-148.000000 MHz"
has_line " 4  EUR_A_0100  144.000000-146.000000 MHz"

# The tree as the window shows it, with the marine node only where the
# radio has the feature; each reference is one that show takes.
expect 0 "$cli" list sheets
has_line "    100 - 199  [St_ColCut]GI_Sheet_MemoryCH,1,100"
has_line "  Common Setting  [St_Common]GI_Sheet_Common,7"
grep -q "Marine" out.txt && fail "marine node without the feature"
expect 0 "$cli" list sheets --options marine,expand
grep -q "Marine CH  \[St_ColCut\]GI_Sheet_MarineCH,4" out.txt || fail "no marine node: $(cat out.txt)"
reference=$(grep "CALL CH" out.txt | sed 's/.*  //')
expect 0 "$cli" show "$reference"

# show takes the tree's captions and the channel sheets' numbers too.
"$cli" show "[St_ColCut]GI_Sheet_MemoryCH,1,100" >by-reference.txt || fail "show by reference"
for name in "100 - 199" 1; do
    expect 0 "$cli" show "$name"
    cmp -s out.txt by-reference.txt || fail "show '$name' differs from its reference"
done
expect 0 "$cli" show "Bank Name"
[ "$(head -1 out.txt)" = "Bank Name" ] || fail "show 'Bank Name': $(head -1 out.txt)"
expect 2 "$cli" show 4

# A reference whose rows or arguments lie outside the sheets is a usage error
# that names the references the tree has for that sheet; show and list
# categories check alike.
while IFS='|' read -r reference named; do
    expect 2 "$cli" show "$reference"
    contains err.txt "$named"
    expect 2 "$cli" list categories "$reference"
    contains err.txt "$named"
done <<'EOF'
[St_ColCut]GI_Sheet_MemoryCH,0,150|GI_Sheet_MemoryCH is shown as \[St_ColCut\]GI_Sheet_MemoryCH,0,0 or \[St_ColCut\]GI_Sheet_MemoryCH,1,100
[St_ColCut]GI_Sheet_Func,8,5|GI_Sheet_Func,8,0 or \[St_ColCut\]GI_Sheet_Func,10,1
[St_Common]GI_Sheet_Common,99|GI_Sheet_Common,7, \[St_Common\]GI_Sheet_Common,9 or
GI_Sheet_BankName,77|GI_Sheet_BankName is shown as GI_Sheet_BankName,5
GI_Sheet_MemoryCH,0,0|GI_Sheet_MemoryCH,0,0 or
[St_ColCut]GI_Sheet_MarineCH,4|lies outside the sheets of this radio (see list sheets)
GI_Sheet_CloneInfo,3|lies outside the sheets of this radio
GI_Sheet_Nothing|names no sheet
EOF
# A sheet the tree does not offer is shown when named without arguments.
expect 0 "$cli" show GI_Sheet_CloneInfo
expect 0 "$cli" show --options marine,expand "[St_ColCut]GI_Sheet_MarineCH,4"

expect 0 "$cli" list categories "[St_ColCut]GI_Sheet_MemoryCH,0,0"
has_line "CL_Mch_TONE_Freq  TONE Hz"
has_line "CL_Mch_Name  Name"
[ "$(grep -c '^CL_Mch_Freq ' out.txt)" -eq 1 ] || fail "a category listed twice: $(cat out.txt)"
sed 's/^/  /' out.txt >first-sheet.txt
# Without a sheet: every sheet of the tree, its categories indented under it.
expect 0 "$cli" list categories --options marine,expand
has_line "Marine CH  [St_ColCut]GI_Sheet_MarineCH,4"
expect 0 "$cli" list categories --options marine "[St_ColCut]GI_Sheet_MemoryCH,0,0"
sed 's/^/  /' out.txt | cmp -s - first-sheet.txt || fail "list categories with --options first"
expect 0 "$cli" list categories
has_line "F-1  [St_ColCut]GI_Sheet_Func,8,0"
has_line "  CL_Disp_VMC  Display Mode"
sed -n '/^0 - 99  /,/^[^ ]/p' out.txt | sed '1d;$d' | cmp -s - first-sheet.txt ||
    fail "list categories: the first memory sheet's differ from list categories SHEETREF"

# The port numbers the radio commands take, from the stored port map (only
# devices that exist).
mkdir -p config/Orvo
printf '[Ports]\n200=/dev/null\n201=%s/no-such-tty\n' "$dir" >config/Orvo/RW-6810P-N.conf
export XDG_CONFIG_HOME="$dir/config"
expect 0 "$cli" list ports
has_line "200  /dev/null"
grep -q "201" out.txt && fail "list ports names a missing device: $(cat out.txt)"

expect 0 "$cli" list items CL_Mch_Dup
[ "$(tr '\n' '/' <out.txt)" = "OFF/-DUP/+DUP/" ] || fail "items: $(cat out.txt)"
expect 0 "$cli" list items CL_Mch_RF_Power 0 --options highpower
[ "$(tr '\n' '/' <out.txt)" = "High/Mid-H/Mid-L/Low/" ] || fail "items: $(cat out.txt)"
expect 1 "$cli" list items CL_Mch_Freq
contains err.txt "CL_Mch_Freq 0 opens no list"

for arguments in "" "frobnicate" "categories GI_Sheet_Nothing,1" "categories 0 1" "items" \
    "items CL_Nothing" "destinations extra" "sheets --destination 16" "ports extra"; do
    expect 2 "$cli" list $arguments
    contains err.txt "Usage: rw6810pn-cli list"
done

[ "$failures" -eq 0 ] && echo "all list command cases passed"
exit "$failures"
