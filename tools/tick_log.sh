# shellcheck shell=bash
# tick_log.sh -- waiting on a game's own ticks, read from the log that
# tools/tick_log.c writes when it is preloaded into the game (LD_PRELOAD, with
# PUDWIG_TICK_LOG naming the log). Source it, and set TICK_LOG to the log.
#
# Every line of the log ends with the number of ticks the game has run.

tick_millis() { date +%s%3N; }

# The game's ticks so far (0 before its first); a line still being written
# reads as fewer, never as more.
tick_now() {
    local last
    last=$(tail -n 1 "$TICK_LOG" 2>/dev/null) || true
    echo "${last##* }" | grep -x '[0-9]\+' || echo 0
}

# Waits until the game has run N ticks, for up to SECONDS; fails when time runs out.
tick_wait() { # tick_wait N SECONDS
    local until=$(($(tick_millis) + $2 * 1000))
    while [ "$(tick_now)" -lt "$1" ]; do
        [ "$(tick_millis)" -lt "$until" ] || return 1
        sleep 0.02
    done
}

# Sends a key with COMMAND, waits until the game's callback has taken it (a
# line of KIND, key or special, after the log's present end), then until the
# game has run N ticks more: 5 end a puzzle step, 1 or 2 show the key's frame.
# Fails when either takes longer than 10 s.
tick_key() { # tick_key KIND N COMMAND...
    local kind=$1 more=$2 lines taken="" until
    shift 2
    lines=$(wc -l <"$TICK_LOG")
    "$@" || return 1
    until=$(($(tick_millis) + 10000))
    while :; do
        # a line counts once another follows it, so it is never read half-written
        taken=$(tail -n +$((lines + 1)) "$TICK_LOG" |
            awk -v kind="$kind" 'NR > 1 && split(last, f) == 3 && f[1] == kind { print f[3]; exit } { last = $0 }')
        [ -n "$taken" ] && break
        [ "$(tick_millis)" -lt "$until" ] || return 1
        sleep 0.02
    done
    tick_wait $((taken + more)) 10
}
