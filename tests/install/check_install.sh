#!/bin/sh
# Installs the build into a scratch root and checks what a desktop needs:
# program, command-line tool, desktop entry, icon and the clone-file type;
# and for the shell the simulator, the tool's bash completion and the manual
# pages named after the build folder.
#   check_install.sh BUILD_DIR [MANUAL_PAGE...]
set -eu
BUILD=$1
shift
ROOT=$(mktemp -d)
trap 'rm -rf "$ROOT"' EXIT INT TERM
DESTDIR="$ROOT" cmake --install "$BUILD" --prefix /usr >/dev/null
fail() { echo "FAIL: $*" >&2; exit 1; }
for f in bin/rw6810pn bin/rw6810pn-cli bin/tr6810-sim share/applications/rw6810pn.desktop \
         share/icons/hicolor/scalable/apps/rw6810pn.svg share/mime/packages/rw6810pn.xml \
         share/bash-completion/completions/rw6810pn-cli; do
    [ -f "$ROOT/usr/$f" ] || fail "$f not installed"
done
for page in "$@"; do
    grep -q '^\.TH ' "$ROOT/usr/share/man/man1/$page.1" 2>/dev/null ||
        fail "manual page $page(1) not installed"
done
grep -q '^complete -F [_a-z0-9]* rw6810pn-cli$' "$ROOT/usr/share/bash-completion/completions/rw6810pn-cli" ||
    fail "the completion file does not complete rw6810pn-cli"
[ -x "$ROOT/usr/bin/rw6810pn" ] || fail "program not executable"
desktop="$ROOT/usr/share/applications/rw6810pn.desktop"
type=$(sed -n 's/.*mime-type type="\([^"]*\)".*/\1/p' "$ROOT/usr/share/mime/packages/rw6810pn.xml")
grep -q "^MimeType=$type;\$" "$desktop" || fail "desktop entry does not name $type"
grep -q '^Exec=rw6810pn %f$' "$desktop" || fail "desktop entry does not pass the file"
grep -q '^Icon=rw6810pn$' "$desktop" || fail "desktop entry names another icon"
grep -q '<svg' "$ROOT/usr/share/icons/hicolor/scalable/apps/rw6810pn.svg" || fail "icon is no SVG"
if command -v update-mime-database >/dev/null 2>&1; then
    update-mime-database "$ROOT/usr/share/mime" >/dev/null 2>&1
    grep -q ":$type:\*\.qcf" "$ROOT/usr/share/mime/globs2" || fail "*.qcf is not $type"
fi
echo "installed: program, tool, simulator, completion, desktop entry, icon, $type, manual pages: $*"
