#!/bin/sh
# run_fuzz_dxf.sh -- builds the DXF reader's fuzz target with clang and runs it
#
# usage: tools/fuzz/run_fuzz_dxf.sh [--seconds S | --runs N]   (default: 60 seconds)
# Builds fuzz_dxf in the clang build tree build-fuzz/ (or $PUDWIG_FUZZ_BUILD_DIR),
# grows build-fuzz/corpus from the seeds in tools/fuzz/corpus_dxf and the model
# files in dxf/, and keeps each input that broke the reader in build-fuzz/findings/.
# With --runs the random seed is fixed.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${PUDWIG_FUZZ_BUILD_DIR:-$root/build-fuzz}
limit="-max_total_time=60"
options=""
case "${1:-}" in
--seconds) limit="-max_total_time=$2" ;;
--runs) limit="-runs=$2" options="-seed=1" ;;
"") ;;
*) echo "usage: $0 [--seconds S | --runs N]" >&2; exit 2 ;;
esac

"$here/build.sh" "$build" fuzz_dxf
mkdir -p "$build/corpus" "$build/findings"

seeds="$here/corpus_dxf"
[ -d "$root/dxf" ] && seeds="$seeds $root/dxf"
status=0
# shellcheck disable=SC2086 # the seed folders are separate arguments, options may be empty
"$build/tools/fuzz/fuzz_dxf" "$limit" $options -timeout=5 -print_final_stats=1 \
    -artifact_prefix="$build/findings/" "$build/corpus" $seeds \
    >"$build/fuzz.log" 2>&1 || status=$?

grep -E '^stat::number_of_executed_units|^stat::average_exec_per_sec|^stat::new_units_added|^stat::peak_rss_mb' \
    "$build/fuzz.log" || true
grep -E 'ERROR|SUMMARY|runtime error|deadly signal|timeout' "$build/fuzz.log" || true
findings=$(find "$build/findings" -type f | wc -l)
echo "findings: $findings (in $build/findings; log in $build/fuzz.log)"
[ "$status" -eq 0 ] && [ "$findings" -eq 0 ]
