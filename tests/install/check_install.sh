#!/bin/sh
# Installs the build into a scratch root and checks what a desktop needs:
# program, command-line tool, desktop entry, icon and the clone-file type.
#   check_install.sh BUILD_DIR
set -eu
BUILD=$1
ROOT=$(mktemp -d)
trap 'rm -rf "$ROOT"' EXIT INT TERM
DESTDIR="$ROOT" cmake --install "$BUILD" --prefix /usr >/dev/null
fail() { echo "FAIL: $*" >&2; exit 1; }
for f in bin/rw6810pn bin/rw6810pn-cli share/applications/rw6810pn.desktop \
         share/icons/hicolor/scalable/apps/rw6810pn.svg share/mime/packages/rw6810pn.xml; do
    [ -f "$ROOT/usr/$f" ] || fail "$f not installed"
done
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
echo "installed: program, tool, desktop entry, icon, $type"
