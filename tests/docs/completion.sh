#!/bin/bash
# The bash completion of rw6810pn-cli completes commands, options, their
# values, files of the right kind and the names the tool lists (categories,
# sheet references, list items), escaped for the shell.
#   completion.sh CLI COMPLETION_FILE
set -u
cli=$(realpath "$1")
# shellcheck source=/dev/null
source "$2"
failures=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
touch a.qcf b.csv c.pdf d.txt
mkdir sub

# expect "EXPECTED" WORD...: completes the last WORD after the others;
# EXPECTED is the sorted replies joined by "|".
expect() {
    local want=$1
    shift
    COMP_WORDS=("$cli" "$@")
    COMP_CWORD=$#
    COMPREPLY=()
    _rw6810pn_cli
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd '|')
    if [[ $got != "$want" ]]; then
        echo "FAIL: '$*' completes to '$got', expected '$want'"
        failures=$((failures + 1))
    fi
}

expect 'channels|check' ch
expect 'categories|destinations|items|ports|sheets' list ''
expect '--accept-destination|--destination|--help|--port|--speed|--trans-type' radio read --
expect '--accept-destination|--destination|--help|--port|--speed|--trans-type|--yes' radio write a.qcf --
expect 'info|read|write' radio ''
expect 'down|up' channels carry ''
expect 'CL_Mch_Dup|CL_Mch_Dup_Reverse' set --file a.qcf CL_Mch_Du
expect 'CL_Mch_Dup|CL_Mch_Dup_Reverse' list items CL_Mch_Du
expect '+DUP|-DUP|OFF' set CL_Mch_Dup 0 ''
expect 'Both\ N|Both\ R' set CL_Mch_DTCS_Polarity 0 B
expect '\[St_ColCut\]GI_Sheet_MemoryCH,0,0|\[St_ColCut\]GI_Sheet_MemoryCH,1,100' show '[St_ColCut]GI_Sheet_Mem'
expect '[St_ColCut]GI_Sheet_MemoryCH,1,100' show --file a.qcf '"[St_ColCut]GI_Sheet_MemoryCH,1'
expect 'GI_Sheet_BankName,5' list categories GI_Sheet_B
expect 'marine,narrow' get CL_Mch_Freq 0 --options marine,n
expect 'enter|escape' press CL_Mch_Name 0 f2 e
expect 'a.qcf|sub' info ''
expect 'b.csv|sub' import a.qcf ''
expect '-|b.csv|sub' export a.qcf --sheet 0 -o ''
expect 'c.pdf|sub' print --all -o ''
expect ',|\;' export a.qcf --separator ''
expect '' get --to
[ "$failures" -eq 0 ]
