#!/bin/bash
# test_soak_short.sh -- 30 seconds of random real key presses for each game, the
# two side by side: no crash, ESC still ends it with status 0, nothing on
# stderr, and its resident memory grows by no more than 2 MB once its first
# 10 seconds (start-up on a busy machine) are over. tools/soak.sh GAME SECONDS
# plays longer.
set -u
"$PUDWIG_SOURCE_DIR/tools/soak.sh" pudwig100m 30 --max-growth 2048 --warm-up 10 &
sprint=$!
"$PUDWIG_SOURCE_DIR/tools/soak.sh" pudwig1line 30 --max-growth 2048 --warm-up 10 &
puzzle=$!
status=0
wait "$sprint" || status=1
wait "$puzzle" || status=1
[ "$status" = 0 ] && echo PASS
exit "$status"
