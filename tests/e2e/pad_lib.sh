# shellcheck shell=bash
# pad_lib.sh -- a virtual game controller for the end-to-end tests: the game is
# started with tests/e2e/pad_script.c preloaded, and the test writes the pad's
# script line by line. Source it after lib.sh.

PAD_SCRIPT=$E2E_DIR/pad_script # the lines for the pad, appended as the test goes
PAD_LOG=$E2E_DIR/pad_log       # "done N" once line N has been carried out
PAD_LINES=0                    # lines written so far
: >"$PAD_SCRIPT"
: >"$PAD_LOG"

# Starts a program as e2e_launch does, with the scripted pad preloaded into it alone.
pad_launch() {
    local library=$PUDWIG_BUILD_DIR/tests/pad_script.so
    [ -e "$library" ] || e2e_fail "the scripted pad $library was not built (SDL2 missing?)"
    LD_PRELOAD=$library PUDWIG_PAD_SCRIPT=$PAD_SCRIPT PUDWIG_PAD_LOG=$PAD_LOG e2e_launch "$@"
}

# Hands the pad one line of words (see pad_script.c) and goes on at once.
pad_send() {
    echo "$*" >>"$PAD_SCRIPT"
    PAD_LINES=$((PAD_LINES + 1))
}

# Waits up to $1 seconds until the pad has carried out every line sent.
pad_wait() {
    local limit=$1
    for _ in $(seq 1 $((limit * 20))); do
        grep -q "^error" "$PAD_LOG" && e2e_fail "the pad's script went wrong: $(grep '^error' "$PAD_LOG")"
        grep -qx "done $PAD_LINES" "$PAD_LOG" && return 0
        kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the game ended while the pad played line $PAD_LINES"
        sleep 0.05
    done
    e2e_fail "the game did not take the pad's line $PAD_LINES within $limit s: $(tail -n 1 "$PAD_SCRIPT" | head -c 200)"
}

# One line, carried out before the test goes on: pad a 100 b
pad() {
    pad_send "$@"
    pad_wait 30
}
