#!/bin/sh
# run_fuzz_games.sh -- builds the games' fuzz targets with clang and runs them
#
# usage: tools/fuzz/run_fuzz_games.sh [race] [puzzle] [--seconds S | --runs N]
#        (default: both games, 60 seconds each)
# Builds into build-fuzz/ (or $PUDWIG_FUZZ_BUILD_DIR) when a source has
# changed, grows build-fuzz/corpus_<game> from the key scripts in
# tools/fuzz/corpus_<game>, and keeps each script that broke a rule in
# build-fuzz/findings_<game>/. With --runs the run starts from the seeds
# alone and with a fixed random seed, so it plays the same scripts each time.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${PUDWIG_FUZZ_BUILD_DIR:-$root/build-fuzz}
limit="-max_total_time=60"
games=""
while [ $# -gt 0 ]; do
    case "$1" in
    race | puzzle) games="$games $1" ;;
    --seconds) limit="-max_total_time=$2"; shift ;;
    --runs) limit="-runs=$2"; shift ;;
    *) echo "usage: $0 [race] [puzzle] [--seconds S | --runs N]" >&2; exit 2 ;;
    esac
    shift
done
[ -n "$games" ] || games="race puzzle"

# Builds fuzz_<game> from its game's sources, the shared code, the settable
# clock and the null GL, unless it is newer than every one of them. Two parts
# run tens of thousands of times a frame and take nothing from the keys: the
# null GL and the primitive shapes (their sizes are constants of the scenes).
# They are built plain, which makes a frame four times faster; the shapes
# have their own tests under the sanitizers.
build_target() {
    game=$1
    case "$game" in
    race) sources="$root/sprint/race.cpp $root/sprint/display.cpp $root/sprint/window.cpp $root/sprint/pad.cpp" ;;
    puzzle) sources=$(ls "$root"/puzzle/*.cpp | grep -v '/main\.cpp$') ;;
    esac
    sources="$sources $(ls "$root"/model/*.cpp "$root"/draw/*.cpp | grep -v '/shapes\.cpp$') $root/platform/console.cpp
        $root/platform/screen.cpp $root/platform/gamepad.cpp $root/platform/gamepad_null.cpp
        $root/tests/fake_clock.cpp $here/fuzz_game.cpp $here/fuzz_$game.cpp"
    target="$build/fuzz_$game"
    if [ -x "$target" ] && [ -z "$(find "$root/model" "$root/draw" "$root/platform" "$root/sprint" \
        "$root/puzzle" "$root/tests/fake_clock.cpp" "$root/tests/fake_clock.h" "$here" \
        -newer "$target" \( -name '*.cpp' -o -name '*.h' \) | head -n 1)" ]; then
        return 0
    fi
    echo "building $target"
    clang++-14 -std=c++17 -O2 -I"$root" -c "$here/gl_null.cpp" -o "$build/gl_null.o"
    clang++-14 -std=c++17 -O2 -I"$root" -c "$root/draw/shapes.cpp" -o "$build/shapes.o"
    # shellcheck disable=SC2086 # the sources are separate arguments
    clang++-14 -std=c++17 -g -O1 -Wno-format-security -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
        -I"$root" $sources "$build/gl_null.o" "$build/shapes.o" -o "$target"
}

mkdir -p "$build"
status=0
for game in $games; do
    build_target "$game"
    findings="$build/findings_$game"
    mkdir -p "$findings"
    if [ "${limit#-runs=}" != "$limit" ]; then
        corpus="$build/counted_corpus_$game"
        rm -rf "$corpus"
        options="-seed=1"
    else
        corpus="$build/corpus_$game"
        options=""
    fi
    mkdir -p "$corpus"
    log="$build/fuzz_$game.log"
    run=0
    # shellcheck disable=SC2086 # options may be empty
    "$build/fuzz_$game" "$limit" $options -max_len=1024 -timeout=5 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$corpus" "$here/corpus_$game" >"$log" 2>&1 || run=$?

    echo "== $game"
    grep -E '^stat::number_of_executed_units|^stat::average_exec_per_sec|^stat::new_units_added|^stat::peak_rss_mb' \
        "$log" || true
    grep -E '^fuzz:|ERROR|SUMMARY|runtime error|deadly signal|timeout' "$log" || true
    found=$(find "$findings" -type f | wc -l)
    echo "findings: $found (in $findings; log in $log)"
    [ "$run" -eq 0 ] && [ "$found" -eq 0 ] || status=1
done
exit "$status"
