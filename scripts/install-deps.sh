#!/bin/sh
# Installs the Debian 12 packages needed to build, run and test the program,
# as root or through sudo; does nothing when they are all present.
set -e
PACKAGES="cmake ninja-build g++ ccache pkg-config
qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev qt6-qpa-plugins
libgtest-dev libgmock-dev libbenchmark-dev
fonts-dejavu-core xvfb xauth xdotool time poppler-utils jq scdoc groff-base"
# jq reads the command-line tool's --json output in its tests; scdoc builds
# the manual pages and groff checks them.
[ "${RW_WITH_FUZZ:-0}" = 1 ] && PACKAGES="$PACKAGES clang libclang-rt-dev"
# The spreadsheet round-trip test runs only where LibreOffice is installed.
[ "${RW_WITH_OFFICE:-0}" = 1 ] && PACKAGES="$PACKAGES libreoffice-calc-nogui"

missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "These packages are missing and neither root nor sudo is available:$missing" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
