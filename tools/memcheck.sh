#!/bin/bash
# memcheck.sh -- runs each game under Valgrind's memcheck in a private Xvfb:
# start-up, a few hundred frames with some play, then ESC. Reports the frames
# drawn, every invalid read or write, and every leak that Mesa's driver does
# not keep for itself (tools/memcheck.supp lists what it does).
#
# usage: tools/memcheck.sh [pudwig100m] [pudwig1line] [--seconds S]
#        (default: both games, 240 seconds of play each)
# The programs come from build/ (or $PUDWIG_BUILD_DIR). Exits 1 when memcheck
# reports an error or a leak; its log stays in the working directory then.
# A frame takes about a second under memcheck with Mesa's software renderer,
# which is why the tests do not run this.
root=$(cd "$(dirname "$0")/.." && pwd)
export PUDWIG_SOURCE_DIR=${PUDWIG_SOURCE_DIR:-$root}
export PUDWIG_BUILD_DIR=${PUDWIG_BUILD_DIR:-$root/build}
programs=$PUDWIG_BUILD_DIR
. "$root/tests/e2e/lib.sh"

games=()
seconds=240
while [ $# -gt 0 ]; do
    case $1 in
    pudwig100m | pudwig1line) games+=("$1") ;;
    --seconds) seconds=$2; shift ;;
    *) echo "usage: $0 [pudwig100m] [pudwig1line] [--seconds S]" >&2; exit 2 ;;
    esac
    shift
done
[ ${#games[@]} -gt 0 ] || games=(pudwig100m pudwig1line)

# Mesa's software renderer on the calling thread: memcheck runs one thread at
# a time anyway. The frame recorder of the benchmarks counts frames and ticks.
export LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=0
cc -O2 -shared -fPIC -o "$E2E_DIR/shim.so" "$root/bench/shim.c" -ldl ||
    e2e_fail "the frame recorder bench/shim.c did not build"

# A stand-in for the program that runs the real one under memcheck, so that the
# end-to-end helpers start, drive and wait for it as for the game itself.
# Where no session bus is set, libdbus (opened by SDL for the gamepad) forks
# to look for one; what that child leaves at its exit is not the game's.
wrap() { # wrap game
    mkdir -p "$E2E_DIR/bin"
    cat >"$E2E_DIR/bin/$1" <<WRAPPER
#!/bin/sh
PUDWIG_BENCH_OUT=$E2E_DIR/$1.frames LD_PRELOAD=$E2E_DIR/shim.so exec valgrind --tool=memcheck \\
    --leak-check=full --show-leak-kinds=definite,indirect,possible \\
    --errors-for-leak-kinds=definite,indirect,possible --error-exitcode=99 \\
    --keep-debuginfo=yes --num-callers=40 --suppressions=$root/tools/memcheck.supp \\
    --child-silent-after-fork=yes \\
    --log-file=$E2E_DIR/$1.memcheck "$programs/$1"
WRAPPER
    chmod +x "$E2E_DIR/bin/$1"
}

# Waits up to two minutes for a window: start-up under memcheck is slow.
wait_window() { # wait_window title
    local _
    for _ in $(seq 1 240); do
        xdotool search --name "^$1\$" >/dev/null 2>&1 && break
        [ -e "$E2E_DIR/exit_status" ] && e2e_fail "the game ended before its window \"$1\" opened"
        sleep 0.5
    done
    e2e_wait_window "$1"
}

# Some play in each game, spread over the run: races and stages, with ENTER.
play() { # play game seconds
    local end=$((SECONDS + $2))
    while [ "$SECONDS" -lt "$end" ]; do
        case $1 in
        pudwig100m) e2e_key Return; sleep 5; e2e_key z x z x z x Left; sleep 5 ;;
        pudwig1line) e2e_key Return Return Right; sleep 3; e2e_key Up Left Down; sleep 3 ;;
        esac
    done
}

e2e_start_display
e2e_copy_models
status=0
for game in "${games[@]}"; do
    case $game in
    pudwig100m) title="PUDWIG 100M" ;;
    pudwig1line) title="PUDWIG 1LINE" ;;
    esac
    wrap "$game"
    PUDWIG_BUILD_DIR=$E2E_DIR/bin e2e_launch "$game"
    started=$SECONDS
    wait_window "$title"
    startup=$((SECONDS - started))
    play "$game" "$seconds"
    e2e_key Escape
    exit_status=$(e2e_wait_exit 300)

    log=$E2E_DIR/$game.memcheck
    frames=$(grep -c '^frame' "$E2E_DIR/$game.frames" 2>/dev/null)
    ticks=$(grep -c '^tick' "$E2E_DIR/$game.frames" 2>/dev/null)
    errors=$(sed -n 's/.*ERROR SUMMARY: \([0-9]*\) errors.*/\1/p' "$log")
    suppressed=$(sed -n 's/.*ERROR SUMMARY: .*suppressed: \([0-9]*\) from.*/\1/p' "$log")
    leaked=$(sed -n 's/.*definitely lost: \([0-9,]*\) bytes.*/\1/p' "$log")
    echo "$game: start-up ${startup} s, ${frames:-0} frames and ${ticks:-0} ticks in $((SECONDS - started)) s," \
        "exit status $exit_status; memcheck: ${errors:-?} errors (${suppressed:-?} of the GL stack" \
        "suppressed), ${leaked:-0} bytes definitely lost in the games"
    if [ "$exit_status" != 0 ] || [ "${errors:-1}" != 0 ]; then
        grep -A12 -E 'Invalid|uninitialised|Conditional|lost in loss record|Mismatched|overlap' "$log" | head -80
        E2E_FAILED=1
        status=1
    fi
done
exit "$status"
