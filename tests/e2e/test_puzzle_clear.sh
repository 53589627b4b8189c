#!/bin/bash
# test_puzzle_clear.sh -- stage 3 chosen with two right arrows and walked along
# its kept solution: every tile turns blue, CLEAR shows after half a second with
# a blinking green prompt, and ENTER returns to the title and then to stage 3.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/puzzle_lib.sh"

e2e_start_display
e2e_copy_models
e2e_launch pudwig1line
e2e_wait_window "PUDWIG 1LINE"

e2e_press Return Right Right
e2e_shot stage3
e2e_check "the stage selection shows no STAGE 3" [ "$(puzzle_count stage3 "$PUZZLE_BLUE")" -gt 3000 ]

e2e_press Return
e2e_shot walking
for colour in "$PUZZLE_BLUE" "$PUZZLE_GREEN" "$PUZZLE_RED"; do
    e2e_check "a caption in $colour shows while the stage is walked" [ "$(puzzle_count walking "$colour")" -lt 50 ]
done
floor=$(puzzle_count walking "$PUZZLE_FLOOR")
e2e_check "stage 3 shows no floor to walk ($floor pixels)" [ "$floor" -gt 3000 ]

path=$(puzzle_solution 3)
puzzle_walk "${path%?}"
# The stage is cleared at the tick after the last step, at least six ticks (0.1 s)
# after its key, and CLEAR shows half a second later: a screenshot done within
# 0.6 s of the last key must not show it yet.
last_key=$(tick_millis)
puzzle_walk "${path: -1}"
e2e_shot walked
if [ $(($(tick_millis) - last_key)) -lt 600 ]; then
    e2e_check "CLEAR showed before half a second had passed" [ "$(puzzle_count walked "$PUZZLE_BLUE")" -lt 50 ]
else
    echo "note: the screenshot after the last step came too late to tell whether CLEAR waits half a second"
fi
e2e_until 10 puzzle_shows cleared "$PUZZLE_BLUE" -gt 2000
blue=$(puzzle_count cleared "$PUZZLE_BLUE")
floor=$(puzzle_count cleared "$PUZZLE_FLOOR")
visited=$(puzzle_count cleared "$PUZZLE_VISITED")
e2e_check "the cleared stage shows no CLEAR within 10 s ($blue pixels)" [ "$blue" -gt 2000 ]
e2e_check "a tile was left unvisited ($floor white pixels)" [ "$floor" -lt 50 ]
e2e_check "the visited tiles are not blue ($visited pixels)" [ "$visited" -gt 10000 ]

green=$(puzzle_watch prompt 10 "$PUZZLE_GREEN")
e2e_check "the green prompt did not blink over 2.5 s (pixels: ${green//$'\n'/ })" puzzle_blinks 1500 <<<"$green"

e2e_press Return
e2e_shot title
e2e_check "ENTER after the clear did not return to the title" [ "$(puzzle_count title "$PUZZLE_GREEN")" -gt 1500 ]
e2e_check "the title's board still shows the walked tiles" [ "$(puzzle_count title "$PUZZLE_FLOOR")" -gt 3000 ]

e2e_press Return
e2e_shot stage3_again
differ=$(compare -metric AE "$E2E_SHOTS/stage3.png" "$E2E_SHOTS/stage3_again.png" null: 2>&1)
e2e_check "the stage selection after the title differs from stage 3's by $differ pixels" [ "$differ" = 0 ]

e2e_key Escape
e2e_check "ESC did not end the game with status 0" [ "$(e2e_wait_exit 5)" = 0 ]
e2e_check "the game wrote to stderr: $(head -c 300 "$E2E_DIR/stderr")" [ ! -s "$E2E_DIR/stderr" ]
echo PASS
