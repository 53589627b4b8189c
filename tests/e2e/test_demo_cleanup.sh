#!/bin/bash
# test_demo_cleanup.sh -- however the headless play ends, tools/demo ends the X
# server, the game and its helpers it started and removes its temporary folder:
# a game that ends before its window opens, one that never opens a window, a
# demo stopped from outside while its game runs, and an X server that never starts.
. "$(dirname "$0")/lib.sh"

# A build folder whose game is a stand-in script: it writes its process number
# (the script's own, which exec keeps) and then does what the case asks.
fake=$E2E_DIR/build
mkdir -p "$fake/tools" "$E2E_DIR/bin"
ln -s "$PUDWIG_BUILD_DIR/tools/tick_log.so" "$fake/tools/tick_log.so"
make_game() { # make_game COMMAND: what the game does once started
    printf '#!/bin/sh\necho $$ >"%s/game.pid"\n%s\n' "$E2E_DIR" "$1" >"$fake/pudwig100m"
    chmod +x "$fake/pudwig100m"
}
# An X server that fails at once, found before the real one.
printf '#!/bin/sh\necho "no screens found" >&2\nexit 1\n' >"$E2E_DIR/bin/Xvfb"
chmod +x "$E2E_DIR/bin/Xvfb"

# Runs the demo in the background, in a session of its own, under a time limit
# (the demo's parent, whose process number is kept in timer.pid), with a private
# temporary folder; DEMO is the shell that waits for it, and the demo's status
# goes to $E2E_DIR/status once it ends. Every process the demo starts stays in
# its session, so none may be left in it once the demo has ended.
start_demo() { # start_demo [PATH]
    rm -rf "$E2E_DIR/tmp" "$E2E_DIR/game.pid" "$E2E_DIR/status" "$E2E_DIR/timer.pid"
    mkdir "$E2E_DIR/tmp"
    (
        env -u DISPLAY TMPDIR="$E2E_DIR/tmp" PATH="${1:-$PATH}" setsid timeout 120 "$PUDWIG_SOURCE_DIR/tools/demo" \
            --build "$fake" --out "$E2E_DIR/out" pudwig100m >"$E2E_DIR/demo.log" 2>&1 &
        echo $! >"$E2E_DIR/timer.pid"
        status=0
        wait $! || status=$?
        echo "$status" >"$E2E_DIR/status"
    ) &
    DEMO=$!
}

gone() { ! kill -0 "$1" 2>/dev/null; }         # gone PID
session_empty() { ! pgrep -s "$1" >/dev/null; } # session_empty SESSION

# Waits up to 150 s for the demo to end, then checks it ended with status 1 or
# more and left no process and nothing in its temporary folder.
check_left_nothing() { # check_left_nothing CASE
    local _
    for _ in $(seq 1500); do
        [ -e "$E2E_DIR/status" ] && break
        sleep 0.1
    done
    wait "$DEMO"
    e2e_check "$1: the demo did not end within 150 s" [ -e "$E2E_DIR/status" ]
    e2e_check "$1: the demo ended with status 0: $(cat "$E2E_DIR/demo.log")" [ "$(cat "$E2E_DIR/status")" != 0 ]
    local session
    session=$(cat "$E2E_DIR/timer.pid")
    e2e_check "$1: processes were left running: $(pgrep -a -s "$session")" session_empty "$session"
    if [ -e "$E2E_DIR/game.pid" ]; then
        e2e_check "$1: the game was left running" gone "$(cat "$E2E_DIR/game.pid")"
    fi
    e2e_check "$1: the demo left $(ls -A "$E2E_DIR/tmp") in its temporary folder" \
        [ -z "$(ls -A "$E2E_DIR/tmp")" ]
}

# The game ends before its window opens (as when it cannot open the display).
make_game 'echo "failed to open display" >&2; exit 1'
start_demo
check_left_nothing "a game that ended at once"
e2e_check "the demo did not say the game ended: $(cat "$E2E_DIR/demo.log")" \
    grep -q "the game ended before its window opened: failed to open display" "$E2E_DIR/demo.log"

# The game runs but never opens a window: the demo gives up after 30 s.
make_game 'exec sleep 300'
start_demo
check_left_nothing "a game that opened no window"
e2e_check "the demo did not say no window appeared: $(cat "$E2E_DIR/demo.log")" \
    grep -q 'no window "PUDWIG 100M" appeared' "$E2E_DIR/demo.log"

# The demo is stopped from outside (as by a time limit) while its game runs.
start_demo
for _ in $(seq 300); do
    [ -s "$E2E_DIR/game.pid" ] && break
    sleep 0.1
done
e2e_check "the stand-in game did not start" [ -s "$E2E_DIR/game.pid" ]
kill -TERM "$(pgrep -P "$(cat "$E2E_DIR/timer.pid")")" # the demo itself, not its time limit
check_left_nothing "a demo stopped while its game ran"

# The X server never starts, so neither does the game.
start_demo "$E2E_DIR/bin:$PATH"
check_left_nothing "an X server that did not start"
e2e_check "the demo did not say the X server failed: $(cat "$E2E_DIR/demo.log")" \
    grep -q "the X server did not start" "$E2E_DIR/demo.log"
e2e_check "a game was started without an X server" [ ! -e "$E2E_DIR/game.pid" ]
echo PASS
