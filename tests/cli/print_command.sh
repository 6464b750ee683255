#!/bin/sh
# rw6810pn-cli print: PDF files of one sheet and of Print All, from a clone
# file or the default image, and its usage errors. The page texts are read
# back with pdftotext where it is installed.
# Usage: print_command.sh PATH-TO-rw6810pn-cli
set -u
. "$(dirname "$0")/common.sh"
export HOME="$dir" XDG_CONFIG_HOME="$dir" XDG_RUNTIME_DIR="$dir"
memory="[St_ColCut]GI_Sheet_MemoryCH,0,0"

expect 0 "$cli" print "$memory" --paper a4 -o memory.pdf
contains err.txt "^4 pages$"
[ -s out.txt ] && fail "print wrote to standard output: $(cat out.txt)"
head -c 5 memory.pdf | grep -q '%PDF-' || fail "memory.pdf is no PDF file"
expect 0 "$cli" print --all --font-size 8 --paper a4 -o all8.pdf
contains err.txt "^16 pages$"
expect 0 "$cli" print --all --font-size 12 --paper letter -o all12.pdf
contains err.txt "^2[0-9] pages$"

# A clone file of another destination prints its own channels.
expect 0 "$cli" new --destination 5 -o five.qcf
expect 0 "$cli" print --file five.qcf "$memory" --paper a4 -o five.pdf
contains err.txt "pages$"

if command -v pdftotext >/dev/null 2>&1; then
    pdftotext -layout all8.pdf all8.txt
    pages=$(grep -c 'RW-6810P-N Rev.1.0' all8.txt)
    [ "$pages" -eq 16 ] || fail "program name on $pages of 16 pages"
    makers=$(grep -c 'Orvo Inc.' all8.txt)
    [ "$makers" -eq 16 ] || fail "maker on $makers of 16 pages"
    contains all8.txt "Common Setting"
    contains all8.txt "146.010000"
    pdftotext five.pdf five.txt
    contains five.txt "Memory CH"
fi

# Usage errors and output that cannot be written.
expect 2 "$cli" print "$memory"
contains err.txt "-o OUT.pdf is missing"
expect 2 "$cli" print "$memory" --font-size 13 -o x.pdf
expect 2 "$cli" print "$memory" --paper a5 -o x.pdf
expect 2 "$cli" print GI_Sheet_Nothing,1 -o x.pdf
expect 2 "$cli" print "[St_ColCut]GI_Sheet_MemoryCH,0,150" -o x.pdf
contains err.txt "lies outside the sheets"
[ -e x.pdf ] && fail "print of a reference outside the sheets wrote x.pdf"
expect 2 "$cli" print --all "$memory" -o x.pdf
expect 1 "$cli" print "$memory" -o missing-folder/x.pdf
expect 1 "$cli" print "[St_ColCut]GI_Sheet_MemoryCH,1,100" -o empty.pdf
contains err.txt "nothing to print"
[ -e x.pdf ] && fail "a usage error wrote x.pdf"

[ "$failures" -eq 0 ] && echo "all print command cases passed"
exit "$failures"
