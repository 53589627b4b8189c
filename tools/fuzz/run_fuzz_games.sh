#!/bin/sh
# run_fuzz_games.sh -- builds the games' fuzz targets with clang and runs them
#
# usage: tools/fuzz/run_fuzz_games.sh [race] [puzzle] [--seconds S | --runs N]
#        (default: both games, 60 seconds each)
# Builds fuzz_<game> in the clang build tree build-fuzz/ (or
# $PUDWIG_FUZZ_BUILD_DIR), grows build-fuzz/corpus_<game> from the key scripts in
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

targets=""
for game in $games; do
    targets="$targets fuzz_$game"
done
# shellcheck disable=SC2086 # the targets are separate arguments
"$here/build.sh" "$build" $targets
status=0
for game in $games; do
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
    "$build/tools/fuzz/fuzz_$game" "$limit" $options -max_len=1024 -timeout=5 -print_final_stats=1 \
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
