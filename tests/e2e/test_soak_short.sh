#!/bin/bash
# test_soak_short.sh -- 20 seconds of random real key presses for each game, the
# two side by side: no crash, ESC still ends it with status 0, nothing on
# stderr, and its resident memory grows by no more than 2 MB after start-up.
# tools/soak.sh GAME SECONDS plays longer.
set -u
"$PUDWIG_SOURCE_DIR/tools/soak.sh" pudwig100m 20 --max-growth 2048 &
sprint=$!
"$PUDWIG_SOURCE_DIR/tools/soak.sh" pudwig1line 20 --max-growth 2048 &
puzzle=$!
status=0
wait "$sprint" || status=1
wait "$puzzle" || status=1
[ "$status" = 0 ] && echo PASS
exit "$status"
