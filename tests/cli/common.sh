# Shared set-up of the command-line tests, sourced by each script with the
# path of rw6810pn-cli as its first argument: runs the script in a fresh
# temporary folder, removed on exit, and counts failures in $failures.
cli="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
failures=0
export LC_ALL=C

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# expect STATUS COMMAND...: runs the command, output in out.txt and err.txt.
expect() {
    want="$1"
    shift
    "$@" >out.txt 2>err.txt
    got=$?
    [ "$got" -eq "$want" ] || fail "'$*' exited $got, expected $want: $(cat err.txt)"
}

# contains FILE TEXT: FILE has a line matching TEXT.
contains() {
    grep -q -- "$2" "$1" || fail "$1 lacks '$2': $(cat "$1")"
}
