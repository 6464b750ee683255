#!/bin/sh
# The manual pages render without a warning, and the rw6810pn-cli page names
# every command, subcommand and option the tool's own help names (the tool's
# --help and each COMMAND --help), so that the page cannot drift from the tool.
#   man_pages.sh CLI MAN_DIR
set -u
cli=$1 mandir=$2
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
export LC_ALL=C.UTF-8
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM

pages=0
for page in "$mandir"/*.1; do
    [ -f "$page" ] || continue
    pages=$((pages + 1))
    groff -man -Tutf8 -ww -z "$page" 2>"$tmp/warnings"
    [ -s "$tmp/warnings" ] && fail "$(basename "$page") renders with warnings: $(cat "$tmp/warnings")"
    grep -q '^\.SH "\{0,1\}SYNOPSIS' "$page" || fail "$(basename "$page") has no SYNOPSIS"
done
[ "$pages" -ge 2 ] || fail "no manual pages in $mandir"

# The page as plain text, each paragraph on one line.
groff -man -Tascii -rLL=2000n -P-cbou "$mandir/rw6810pn-cli.1" >"$tmp/page.txt" 2>/dev/null

"$cli" --help >"$tmp/help.txt"
# Each command's usage: its first line in the Commands section and the lines
# that continue it ("[", "|" or "(" after the indent), brackets removed.
awk '
    /^Commands:/ { inside = 1; next }
    inside && /^[^ ]/ { inside = 0 }
    !inside { next }
    /^  [a-z]/ { if (usage != "") print usage; usage = $0; next }
    /^ +[[|(]/ { usage = usage " " $0; next }
    { if (usage != "") print usage; usage = "" }
    END { if (usage != "") print usage }
' "$tmp/help.txt" | while IFS= read -r usage; do
    # Brackets hold options, nested ones included; strip the innermost first.
    while printf '%s' "$usage" | grep -q '\['; do
        usage=$(printf '%s' "$usage" | sed 's/\[[^][]*\]//g')
    done
    command=$(printf '%s\n' "$usage" | awk '{ print $1 }')
    printf '%s\n' "$command" >>"$tmp/commands"
    # Subcommands: the word after the command, and the first word of each
    # alternative after a "|".
    printf '%s\n' "$usage" | tr -d '()' | awk -F'|' -v command="$command" '{
        for (i = 1; i <= NF; i++) {
            n = split($i, word, " ")
            first = (i == 1) ? word[2] : word[1]
            if (first ~ /^[a-z][a-z0-9]*$/) print command, first
        }
    }' >>"$tmp/subcommands"
done

[ -s "$tmp/commands" ] || fail "no commands found in --help"
while IFS= read -r command; do
    grep -q "^ \{1,\}$command\( \|\$\)" "$tmp/page.txt" || fail "the page has no entry for '$command'"
done <"$tmp/commands"
while read -r command sub; do
    grep "^ \{1,\}$command " "$tmp/page.txt" | grep -q "[ |]$sub\( \|\$\||\)" ||
        fail "the page does not name '$command $sub'"
done <"$tmp/subcommands"

# Every option of --help and of each command's own help.
cp "$tmp/help.txt" "$tmp/all-help.txt"
while IFS= read -r command; do
    "$cli" "$command" --help >>"$tmp/all-help.txt" 2>&1
done <"$tmp/commands"
grep -o -- '\(^\|[^a-zA-Z-]\)\(--[a-z][a-z-]*\|-o\)' "$tmp/all-help.txt" |
    sed 's/^[^-]*//' | sort -u >"$tmp/options"
[ -s "$tmp/options" ] || fail "no options found in the help"
while IFS= read -r option; do
    grep -q -- "\(^\|[^a-zA-Z-]\)$option\([^a-zA-Z-]\|\$\)" "$tmp/page.txt" ||
        fail "the page does not name the option $option"
done <"$tmp/options"

echo "$pages pages, $(wc -l <"$tmp/commands") commands, $(wc -l <"$tmp/subcommands") subcommands, $(wc -l <"$tmp/options") options checked"
[ "$failures" -eq 0 ]
