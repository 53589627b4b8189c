#!/bin/bash
# test_fuzz_short.sh -- a short, fixed run of every fuzz target: the DXF reader
# on arbitrary files, each game on arbitrary keys, ticks and frames; any crash,
# sanitizer report or broken game rule fails the test.
. "$(dirname "$0")/lib.sh"

fuzz=$PUDWIG_SOURCE_DIR/tools/fuzz
command -v clang++ >/dev/null ||
    e2e_fail "clang++ is missing, so nothing can be fuzzed (tools/setup --tests installs it)"

# The targets are built in one clang tree inside the build folder, and rebuilt
# there when a source changes.
export PUDWIG_FUZZ_BUILD_DIR=$PUDWIG_BUILD_DIR/fuzz
"$fuzz/run_fuzz_dxf.sh" --runs 30000 >"$E2E_DIR/dxf" 2>&1
status=$?
cat "$E2E_DIR/dxf"
e2e_check "the DXF reader broke on a fuzzed file (see above)" [ "$status" = 0 ]

"$fuzz/run_fuzz_games.sh" --runs 6000 >"$E2E_DIR/games" 2>&1
status=$?
cat "$E2E_DIR/games"
e2e_check "a game crashed or broke one of its rules on fuzzed input (see above)" [ "$status" = 0 ]
for game in race puzzle; do
    runs=$(grep -A1 "^== $game" "$E2E_DIR/games" | sed -n 's/^stat::number_of_executed_units: *//p')
    e2e_check "the $game target ran $runs scripts, not 6000" [ "$runs" = 6000 ]
done
echo PASS
