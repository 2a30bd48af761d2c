# Sourced by the scripts that run the program in a private X server. Each start waits for
# the piece to say it is ready, never for a fixed time: a loaded machine starts them late.

# first_line FIFO: the first line written into FIFO within 30 s (empty when none). The
# FIFO is opened for reading and writing, so that the open never waits for a writer.
first_line() {
    local fd line=""
    exec {fd}<>"$1"
    read -r -t 30 -u "$fd" line || true
    exec {fd}<&-
    rm -f "$1"
    echo "$line"
}

# start_xvfb WORK: a private Xvfb (a screen of CELVORA_SCREEN, 1280x1024x24 by default) on
# a display no one uses (Xvfb itself takes the first free one, so scripts started at the
# same moment never share one); sets DISPLAY and XVFB_PID once it accepts connections.
start_xvfb() {
    local n
    mkfifo "$1/xvfb-display"
    Xvfb -displayfd 3 -screen 0 "${CELVORA_SCREEN:-1280x1024x24}" -nolisten tcp \
        3>"$1/xvfb-display" >"$1/xvfb.log" 2>&1 &
    XVFB_PID=$!
    n=$(first_line "$1/xvfb-display")
    [ -n "$n" ] || { echo "Xvfb did not start:"; cat "$1/xvfb.log"; return 1; }
    export DISPLAY=:$n
}

# start_openbox WORK: the window manager on $DISPLAY; sets OPENBOX_PID once it manages
# windows and has taken its keys (it runs its start-up command only then).
start_openbox() {
    mkfifo "$1/openbox-ready"
    openbox --startup "sh -c 'echo ready >\"$1/openbox-ready\"'" >"$1/openbox.log" 2>&1 &
    OPENBOX_PID=$!
    [ -n "$(first_line "$1/openbox-ready")" ] ||
        { echo "openbox did not start:"; cat "$1/openbox.log"; return 1; }
}
