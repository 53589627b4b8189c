# shellcheck shell=bash
# watched.sh -- runs a long step of a command so that it is never quiet for long
#
# Source it, with WATCHED_LOG naming a file for the step's output and STARTED
# the value of SECONDS when the command began; then `watched WHAT COMMAND...`.
#
# A long step can be quiet for minutes on a busy machine: apt unpacking a large
# package, ctest and node's reporter naming a test only when it ends, a compiler
# saying nothing until it is done. The command runs with its output copied to
# the log, looked at every second: after 20 s with no new line it says what is
# still running (for ctest the tests started and not yet ended), again every 20 s.

watcher=""
watch() { # watch WHAT: "ctest", "the browser tests" or what the step does
    local said=$SECONDS quiet
    while sleep 1; do
        quiet=$(($(date +%s) - $(stat -c %Y "$WATCHED_LOG")))
        [ $((SECONDS - said)) -lt "$quiet" ] && quiet=$((SECONDS - said))
        [ "$quiet" -ge 20 ] || continue
        case $1 in
        ctest) # "Start 12: name" when a test starts, "3/40 Test #12: name ..." when it ends
            echo "   still running:$(awk '$1 == "Start" { r[$3] = 1 } $2 == "Test" { delete r[$4] }
                END { for (n in r) printf " %s", n }' "$WATCHED_LOG") ($((SECONDS - STARTED)) s so far)" ;;
        "the browser tests")
            echo "   the browser tests still run, $(grep -c '^ *ok ' "$WATCHED_LOG") passed so far ($((SECONDS - STARTED)) s so far)" ;;
        *) echo "   still $1 ($((SECONDS - STARTED)) s so far)" ;;
        esac
        said=$SECONDS
    done
}

stop_watch() {
    if [ -n "$watcher" ]; then
        kill "$watcher" 2>/dev/null || true
        wait "$watcher" 2>/dev/null || true
        watcher=""
    fi
}
trap stop_watch EXIT

watched() { # watched WHAT COMMAND...: the command's status
    local what=$1 status=0
    shift
    mkdir -p "$(dirname "$WATCHED_LOG")"
    : >"$WATCHED_LOG"
    watch "$what" &
    watcher=$!
    "$@" | tee -a "$WATCHED_LOG" || status=$?
    stop_watch
    return "$status"
}
