#!/bin/bash
# test_soak_short.sh -- a minute of random real key presses for each game: no
# crash, ESC still ends it with status 0, nothing on stderr, and its resident
# memory grows by no more than 2 MB after start-up.
set -u
status=0
for game in pudwig100m pudwig1line; do
    "$PUDWIG_SOURCE_DIR/tools/soak.sh" "$game" 60 --max-growth 2048 || status=1
done
[ "$status" = 0 ] && echo PASS
exit "$status"
