#!/bin/bash
# test_sprint_startup.sh -- the sprint opens its pale yellow 640 x 480 window at
# the screen's top left whatever the command line asks, prints its help text,
# and ESC ends it with status 0.
. "$(dirname "$0")/lib.sh"

export LANG=C.UTF-8 LC_ALL=C.UTF-8 # the help text stays in UTF-8

e2e_start_display
e2e_copy_models
e2e_launch pudwig100m -geometry 320x200+40+50
e2e_wait_window "PUDWIG 100M"

eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
e2e_check "the window opened at $X,$Y, not at the screen's top left" [ "$X,$Y" = 0,0 ]
e2e_check "the window is ${WIDTH}x$HEIGHT, not 640x480" [ "${WIDTH}x$HEIGHT" = 640x480 ]

e2e_shot title
for corner in "4 4" "635 4" "4 200" "635 200"; do
    e2e_check "the background at $corner is $(e2e_pixel title $corner), not pale yellow" \
        [ "$(e2e_pixel title $corner)" = 255,255,204 ]
done

e2e_key Escape
e2e_wait_exit 5 >"$E2E_DIR/status"
e2e_check "ESC ended the game with status $(cat "$E2E_DIR/status"), not 0" [ "$(cat "$E2E_DIR/status")" = 0 ]
e2e_check "the help text differs from the 17 lines (diff above)" \
    diff "$PUDWIG_SOURCE_DIR/tests/e2e/sprint_console.txt" "$E2E_DIR/stdout"
e2e_check "the game wrote to stderr: $(head -c 300 "$E2E_DIR/stderr")" [ ! -s "$E2E_DIR/stderr" ]
echo PASS
