# Sourced by the scripts that run the program under Xvfb (the start-up
# benchmark, the end-to-end window tests). Needs WORK, a scratch folder.

# Starts Xvfb on a display number that no X server holds, from $1 up, sets
# DISPLAY and XVFB_PID, and waits until the server takes connections (a
# program started earlier fails to find a display and aborts).
start_xvfb() {
    xvfb_number=$1
    while [ -e "/tmp/.X$xvfb_number-lock" ]; do xvfb_number=$((xvfb_number + 1)); done
    Xvfb ":$xvfb_number" -screen 0 "${XVFB_SCREEN:-1920x1080x24}" -nolisten tcp -noreset \
        >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$xvfb_number"
    xvfb_tries=0
    until xdotool getdisplaygeometry >/dev/null 2>&1; do
        xvfb_tries=$((xvfb_tries + 1))
        [ "$xvfb_tries" -lt 200 ] && kill -0 "$XVFB_PID" 2>/dev/null ||
            { echo "Xvfb did not start on $DISPLAY" >&2; exit 1; }
        sleep 0.05
    done
}

# Settings of a finished earlier run with destination 0 in WORK, so that the
# main window opens at once (no Initial Setup dialog).
write_settings() {
    export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/run"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME/Orvo" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    cat > "$XDG_CONFIG_HOME/Orvo/RW-6810P-N.conf" <<'CONF'
[Global]
BBT=753951
ComPort=1
ComSpeedHigh=1
TransType=0
Current%20Directory=

[View%20Option]
FontSize%20Percentage=100
Toolbar%20Visible=1
FontSize%20Printer=10

[Window%20Position]
Left=0
Top=0
Width=1000
Height=700
SplitterV=200

[Setup]
ModelType=0
Etc%20Data=0
CONF
}
