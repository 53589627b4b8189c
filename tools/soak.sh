#!/bin/bash
# soak.sh -- plays a game under a private Xvfb with random real key presses for
# a given time, sampling its resident memory every second; then ends it with
# ESC and reports crashes, exit status and memory growth.
#
# usage: tools/soak.sh pudwig100m|pudwig1line SECONDS [--max-growth KB] [--warm-up S] [--seed N]
# The programs come from build/ (or $PUDWIG_BUILD_DIR). Exits 1 when the game
# crashed, hung on ESC, ended with a status other than 0, wrote to standard
# error, or grew by more than --max-growth KB (default 2048) once its first
# --warm-up seconds (default 5) of start-up are over. A screenshot every 10 s
# and the samples stay in the working directory when the soak fails or
# PUDWIG_KEEP is set.
root=$(cd "$(dirname "$0")/.." && pwd)
export PUDWIG_SOURCE_DIR=${PUDWIG_SOURCE_DIR:-$root}
export PUDWIG_BUILD_DIR=${PUDWIG_BUILD_DIR:-$root/build}
. "$root/tests/e2e/lib.sh"

game=${1:-}
seconds=${2:-}
shift 2 2>/dev/null
max_growth=2048
warm_up=5
seed=1
while [ $# -gt 0 ]; do
    case $1 in
    --max-growth) max_growth=$2; shift ;;
    --warm-up) warm_up=$2; shift ;;
    --seed) seed=$2; shift ;;
    *) seconds="" ;;
    esac
    shift
done
# The keys each game is played with, a key listed twice pressed twice as often.
case $game in
pudwig100m)
    title="PUDWIG 100M"
    keys=(z x z x z x z x z x z x z x z x Return Z X a space Left Right Up Down F1 Home Tab BackSpace) ;;
pudwig1line)
    title="PUDWIG 1LINE"
    keys=(Left Right Up Down Left Right Up Down Left Right Up Down Return Return z x space F5 Page_Up End) ;;
*) seconds="" ;;
esac
case $warm_up in
'' | *[!0-9]*) seconds="" ;;
esac
case $seconds in
'' | *[!0-9]*) echo "usage: $0 pudwig100m|pudwig1line SECONDS [--max-growth KB] [--warm-up S] [--seed N]" >&2; exit 2 ;;
esac

# Resident memory of the game in KB, one line a second, until it ends.
sample_memory() {
    while kill -0 "$E2E_PID" 2>/dev/null; do
        awk '/^VmRSS:/ { print $2 }' "/proc/$E2E_PID/status" 2>/dev/null
        sleep 1
    done >"$E2E_DIR/rss"
}

e2e_start_display
e2e_copy_models
e2e_launch "$game"
e2e_wait_window "$title"
sample_memory &
sampler=$!

RANDOM=$seed
presses=0
crashed=0
start=$SECONDS
end=$((start + seconds))
next_shot=$start
while [ "$SECONDS" -lt "$end" ]; do
    if [ "$SECONDS" -ge "$next_shot" ]; then
        e2e_shot "at_$((SECONDS - start))s"
        next_shot=$((next_shot + 10))
    fi
    if ! kill -0 "$E2E_PID" 2>/dev/null; then
        crashed=1
        break
    fi
    batch=()
    for _ in $(seq 20); do
        batch+=("${keys[RANDOM % ${#keys[@]}]}")
    done
    xdotool key --delay 25 "${batch[@]}" 2>/dev/null && presses=$((presses + ${#batch[@]}))
done

if [ "$crashed" = 0 ]; then
    e2e_key Escape
    status=$(e2e_wait_exit 10)
else
    status=$(e2e_wait_exit 1)
fi
wait "$sampler" 2>/dev/null
[ "$status" = "still running" ] && kill "$E2E_PID" 2>/dev/null

# Memory after the warm-up (start-up is done), at its peak and at the end.
read -r first peak last count < <(awk -v warm="$warm_up" 'NR == warm + 1 || (NR <= warm && NR == 1) { first = $1 }
    $1 > peak { peak = $1 } { last = $1 } END { print first + 0, peak + 0, last + 0, NR }' "$E2E_DIR/rss")
growth=$((last - first))
stderr_bytes=$(wc -c <"$E2E_DIR/stderr")
echo "$game: ${seconds} s, $presses key presses, crashes $crashed, exit status $status," \
    "resident memory ${first} KB after $warm_up s, ${peak} KB at most, ${last} KB at the end" \
    "(growth ${growth} KB over $count samples), $stderr_bytes bytes on stderr"

[ "$crashed" = 0 ] || e2e_fail "$game ended before ESC (exit status $status)"
[ "$status" = 0 ] || e2e_fail "$game ended with exit status $status after ESC"
[ "$stderr_bytes" = 0 ] || e2e_fail "$game wrote to stderr: $(head -c 300 "$E2E_DIR/stderr")"
[ "$growth" -le "$max_growth" ] || e2e_fail "$game grew by $growth KB, more than $max_growth KB"
