#!/bin/bash
# test_puzzle_startup.sh -- the puzzle opens its pale blue 640 x 480 window at the
# screen's top left whatever the command line asks, prints its 21 lines of help,
# shows the title with a blinking prompt, then the stage selection with the
# start tile marked; ESC ends it with status 0.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/puzzle_lib.sh"

e2e_start_display
e2e_copy_models
e2e_launch pudwig1line -geometry 320x200+40+50
e2e_wait_window "PUDWIG 1LINE"

eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
e2e_check "the window opened at $X,$Y, not at the screen's top left" [ "$X,$Y" = 0,0 ]
e2e_check "the window is ${WIDTH}x$HEIGHT, not 640x480" [ "${WIDTH}x$HEIGHT" = 640x480 ]

e2e_shot title
for corner in "4 4" "635 4" "4 470" "635 470"; do
    e2e_check "the background at $corner is $(e2e_pixel title $corner), not pale blue" \
        [ "$(e2e_pixel title $corner)" = "$PUZZLE_BACKGROUND" ]
done
blue=$(puzzle_count title "$PUZZLE_BLUE")
green=$(puzzle_count title "$PUZZLE_GREEN")
e2e_check "the title shows no blue PUDWIG ($blue pixels)" [ "$blue" -gt 5000 ]
e2e_check "the title shows no green 1LINE ($green pixels)" [ "$green" -gt 1500 ]
e2e_check "the start tile is not marked on the title's board" [ "$(puzzle_count title "$PUZZLE_VISITED")" -gt 300 ]

red=$(puzzle_watch title_prompt 10 "$PUZZLE_RED")
e2e_check "the title's red prompt did not blink over 2.5 s (pixels: $(echo $red))" \
    puzzle_blinks 1500 <<<"$red"

e2e_key Return
sleep 0.3
e2e_shot stage1
blue=$(puzzle_count stage1 "$PUZZLE_BLUE")
e2e_check "the stage selection shows no blue STAGE 1 ($blue pixels)" [ "$blue" -gt 3000 ]
e2e_check "the stage selection still shows 1LINE" [ "$(puzzle_count stage1 "$PUZZLE_GREEN")" -lt 50 ]
e2e_check "the stage selection shows a prompt" [ "$(puzzle_count stage1 "$PUZZLE_RED")" -lt 50 ]
e2e_check "stage 1 shows no unvisited floor" [ "$(puzzle_count stage1 "$PUZZLE_FLOOR")" -gt 3000 ]
e2e_check "stage 1 shows no visited start tile" [ "$(puzzle_count stage1 "$PUZZLE_VISITED")" -gt 300 ]

e2e_key Escape
e2e_wait_exit 5 >"$E2E_DIR/status"
e2e_check "ESC ended the game with status $(cat "$E2E_DIR/status"), not 0" [ "$(cat "$E2E_DIR/status")" = 0 ]
e2e_check "the help text differs from the 21 lines (diff above)" \
    diff "$PUDWIG_SOURCE_DIR/tests/e2e/puzzle_console.txt" "$E2E_DIR/stdout"
e2e_check "the game wrote to stderr: $(head -c 300 "$E2E_DIR/stderr")" [ ! -s "$E2E_DIR/stderr" ]
echo PASS
