# shellcheck shell=bash
# lib.sh -- shared steps of the end-to-end tests: a private X server, a fresh
# working directory, the game started in it, real key presses and screenshots.
#
# Source it from a test script:  . "$(dirname "$0")/lib.sh"
# Needs PUDWIG_BUILD_DIR (the built programs) and PUDWIG_SOURCE_DIR (dxf/).

set -u

E2E_NAME=$(basename "$0" .sh)
E2E_DIR=$(mktemp -d "/tmp/pudwig-$E2E_NAME.XXXXXX") # the game's working directory
E2E_SHOTS=${PUDWIG_SHOTS_DIR:-$E2E_DIR/shots}         # where screenshots go
E2E_PID=""                                            # the game under test
E2E_WRAPPER=""                                        # the shell that waits for it
E2E_XVFB=""                                           # our X server
E2E_RECORDER=""                                       # the copier of e2e_record_start
E2E_FAILED=0
mkdir -p "$E2E_SHOTS"

# Every game started by e2e_launch writes its ticks and the keys it takes to
# this log (tools/tick_log.c), so that a test waits for the game's own ticks.
TICK_LOG=$E2E_DIR/ticks
. "$PUDWIG_SOURCE_DIR/tools/tick_log.sh"

e2e_cleanup() {
    [ -n "$E2E_PID" ] && kill "$E2E_PID" 2>/dev/null
    [ -n "$E2E_WRAPPER" ] && kill "$E2E_WRAPPER" 2>/dev/null
    [ -n "$E2E_XVFB" ] && kill "$E2E_XVFB" 2>/dev/null
    [ -n "$E2E_RECORDER" ] && kill "$E2E_RECORDER" 2>/dev/null
    rm -rf "$E2E_DIR/frames"
    if [ "$E2E_FAILED" = 0 ] && [ -z "${PUDWIG_KEEP:-}" ]; then
        rm -rf "$E2E_DIR"
    else
        echo "kept for inspection: $E2E_DIR" >&2
    fi
}
trap e2e_cleanup EXIT

e2e_fail() {
    echo "FAIL: $*" >&2
    E2E_FAILED=1
    exit 1
}

e2e_check() { # e2e_check "what a player would see go wrong" command...
    local what=$1
    shift
    "$@" || e2e_fail "$what"
}

# Starts a private Xvfb, 1024 x 768 unless given, and exports DISPLAY. The
# server picks a free display number itself (-displayfd), so tests running side
# by side never share one. Its screen is also the file $E2E_DIR/Xvfb_screen0.
e2e_start_display() { # e2e_start_display [WIDTHxHEIGHT]
    local _
    : >"$E2E_DIR/display"
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -fbdir "$E2E_DIR" -nolisten tcp \
        3>"$E2E_DIR/display" >/dev/null 2>&1 &
    E2E_XVFB=$!
    for _ in $(seq 1 200); do
        if [ -s "$E2E_DIR/display" ]; then
            DISPLAY=":$(head -n 1 "$E2E_DIR/display")"
            export DISPLAY
            xdpyinfo >/dev/null 2>&1 && return 0
        fi
        kill -0 "$E2E_XVFB" 2>/dev/null || break
        sleep 0.05
    done
    e2e_fail "no X server could be started"
}

# Copies the model files into the working directory (skip it to test their absence).
e2e_copy_models() { cp -r "$PUDWIG_SOURCE_DIR/dxf" "$E2E_DIR/dxf"; }

# Starts a program from the working directory with its tick log; output goes to
# $E2E_DIR/stdout and stderr, and its exit status to $E2E_DIR/exit_status once it
# ends. E2E_PID is the game.
e2e_launch() {
    local program=$1 tick_library=$PUDWIG_BUILD_DIR/tools/tick_log.so
    shift
    [ -e "$tick_library" ] || e2e_fail "the tick log $tick_library was not built"
    rm -f "$E2E_DIR/exit_status"
    : >"$TICK_LOG"
    E2E_TICKING=1 # the game writes its tick log
    (
        cd "$E2E_DIR" || exit 1
        LD_PRELOAD="$tick_library${LD_PRELOAD:+ $LD_PRELOAD}" PUDWIG_TICK_LOG=$TICK_LOG \
            "$PUDWIG_BUILD_DIR/$program" "$@" >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr"
        echo $? >"$E2E_DIR/exit_status.tmp" && mv "$E2E_DIR/exit_status.tmp" "$E2E_DIR/exit_status"
    ) &
    E2E_WRAPPER=$!
    E2E_PID=""
    for _ in $(seq 1 200); do
        E2E_PID=$(pgrep -P "$E2E_WRAPPER" | head -n 1)
        [ -n "$E2E_PID" ] && return 0
        [ -e "$E2E_DIR/exit_status" ] && { E2E_PID=$E2E_WRAPPER; return 0; }
        sleep 0.01
    done
    e2e_fail "$program did not start"
}

# Waits for the window with this exact title, gives it the keyboard focus, and
# waits for its first frames: two ticks of a game with a tick log, else 0.3 s.
e2e_wait_window() {
    local title=$1 id
    for _ in $(seq 1 100); do
        id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1)
        if [ -n "$id" ]; then
            xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
            # shellcheck disable=SC2034 # for the scripts that source this file
            E2E_WINDOW=$id
            if [ "${E2E_TICKING:-0}" = 1 ]; then
                e2e_next_frame
            else
                sleep 0.3
            fi
            return 0
        fi
        kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the game ended before its window \"$title\" opened"
        sleep 0.05
    done
    e2e_fail "no window titled \"$title\" appeared"
}

# Waits until the game has drawn a frame of what it holds now: two ticks more.
e2e_next_frame() { tick_wait $(($(tick_now) + 2)) 10 || e2e_fail "the game's ticks stopped"; }

# Real key presses to the focused window: e2e_key Return z x Escape
e2e_key() { xdotool key --delay 30 "$@"; }

# Real key presses one at a time, each taken by the game's callback and its
# frame drawn (two ticks) before the next: e2e_press Return Right Right
e2e_press() {
    local key kind
    for key in "$@"; do
        case $key in
        Left | Right | Up | Down | F[0-9]*) kind=special ;;
        *) kind=key ;;
        esac
        tick_key "$kind" 2 e2e_key "$key" || e2e_fail "the game did not take the key $key within 10 s"
    done
}

# Screenshot of the whole screen (the game sits at its top left corner).
e2e_shot() { import -window root "$E2E_SHOTS/$1.png"; }

# Copies the screen's file about ten times a second into $E2E_DIR/frames/1.xwd,
# 2.xwd, ... until e2e_record_stop, which sets E2E_FRAMES to their number; the
# list frames/times has a line "N MILLIS" for each copy once it is whole. A
# copy costs far less than a screenshot, so on a busy machine too the copies
# catch a phase that shows for a second; they are looked at later (e2e_frame).
e2e_record_start() {
    rm -rf "$E2E_DIR/frames"
    mkdir "$E2E_DIR/frames"
    : >"$E2E_DIR/frames/times"
    (
        n=0
        while [ ! -e "$E2E_DIR/frames/stop" ] && [ "$n" -lt 400 ]; do
            n=$((n + 1))
            cp "$E2E_DIR/Xvfb_screen0" "$E2E_DIR/frames/$n.xwd"
            echo "$n $(tick_millis)" >>"$E2E_DIR/frames/times"
            sleep 0.1
        done
    ) &
    E2E_RECORDER=$!
}
e2e_record_stop() {
    touch "$E2E_DIR/frames/stop"
    wait "$E2E_RECORDER"
    E2E_RECORDER=""
    # shellcheck disable=SC2034 # for the scripts that source this file
    E2E_FRAMES=$(find "$E2E_DIR/frames" -name '*.xwd' | wc -l)
}

# Copy N of the record as screenshot NAME: the game's window at the screen's top left.
e2e_frame() { convert "xwd:$E2E_DIR/frames/$1.xwd" -crop 640x480+0+0 +repage "$E2E_SHOTS/$2.png"; }

# While the screen is recorded: looks at every third copy in turn, kept as
# screenshot NAME, until the check (a command) holds, among the copies taken
# in the first SECONDS of the record. On a busy machine the looking lags
# behind the copies, but misses nothing they caught.
e2e_recorded() { # e2e_recorded NAME SECONDS COMMAND...
    local name=$1 span=$(($2 * 1000)) n=1 first="" taken
    shift 2
    while :; do
        taken=$(sed -n "s/^$n //p" "$E2E_DIR/frames/times")
        if [ -z "$taken" ]; then
            kill -0 "$E2E_RECORDER" 2>/dev/null || return 1
            sleep 0.1
            continue
        fi
        first=${first:-$taken}
        [ $((taken - first)) -le "$span" ] || return 1
        e2e_frame "$n" "$name" && "$@" && return 0
        n=$((n + 3))
    done
}

# Runs a command (a screenshot and a look at it) until it succeeds, for up to
# SECONDS: the way to wait for a phase whatever the machine's load.
e2e_until() { # e2e_until SECONDS COMMAND...
    local until=$(($(tick_millis) + $1 * 1000))
    shift
    until "$@"; do
        [ "$(tick_millis)" -lt "$until" ] || return 1
        sleep 0.05
    done
}

# Colour of one pixel of a screenshot as "r,g,b" (0-255).
e2e_pixel() {
    convert "$E2E_SHOTS/$1.png" -format '%[fx:int(255*p{'"$2,$3"'}.r)],%[fx:int(255*p{'"$2,$3"'}.g)],%[fx:int(255*p{'"$2,$3"'}.b)]' info:
}

# Number of distinct colours inside the game's 640 x 480 window in a screenshot.
e2e_colours() { convert "$E2E_SHOTS/$1.png" -crop 640x480+0+0 +repage -format '%k' info:; }

# Waits up to $1 seconds for the game to end; prints its exit status, or
# "still running". Works inside $(...) too: the status comes from a file.
e2e_wait_exit() {
    local limit=$1
    for _ in $(seq 1 $((limit * 20))); do
        if [ -e "$E2E_DIR/exit_status" ]; then
            cat "$E2E_DIR/exit_status"
            return 0
        fi
        sleep 0.05
    done
    echo "still running"
}

# ESC ends the game with status 0, and it wrote nothing to stderr.
e2e_escape_ends() {
    e2e_key Escape
    e2e_check "ESC did not end the game with status 0" [ "$(e2e_wait_exit 5)" = 0 ]
    e2e_check "the game wrote to stderr: $(head -c 300 "$E2E_DIR/stderr")" [ ! -s "$E2E_DIR/stderr" ]
}
