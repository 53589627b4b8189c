#!/bin/bash
# test_puzzle_fall.sh -- on stage 1 the figure steps left and back onto the start
# tile: the tile vanishes at once, the figure drops through, the red prompt
# blinks only after a second, arrows are ignored, and ENTER returns to the title.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/puzzle_lib.sh"

e2e_start_display
e2e_copy_models
e2e_launch pudwig1line
e2e_wait_window "PUDWIG 1LINE"

e2e_press Return Return
puzzle_walk L
e2e_shot two_visited
before=$(puzzle_count two_visited "$PUZZLE_VISITED")

# Back onto the start tile. The fall's prompt waits a second from the first
# frame after the key: a screenshot done within a second of the key must not show it.
right_key=$(tick_millis)
e2e_press Right
e2e_shot vanished
if [ $(($(tick_millis) - right_key)) -lt 1000 ]; then
    e2e_check "the red prompt showed within the fall's first second" [ "$(puzzle_count vanished "$PUZZLE_RED")" -lt 50 ]
else
    echo "note: the screenshot after the step back came too late to tell whether the prompt waits a second"
fi
# The step's glide over the gap, then 25 ticks of the fall take the figure out of the board's way.
tick_wait $(($(tick_now) + 30)) 10 || e2e_fail "the game's ticks stopped during the fall"
e2e_shot fallen
after=$(puzzle_count fallen "$PUZZLE_VISITED")
e2e_check "the start tile entered twice did not vanish ($before blue pixels before, $after after)" \
    [ "$after" -gt 300 -a $((after * 4)) -lt $((before * 3)) ]

e2e_key Up Left # ignored while falling
red=$(puzzle_watch prompt 10 "$PUZZLE_RED")
e2e_check "the red prompt did not blink after the fall (pixels: ${red//$'\n'/ })" puzzle_blinks 1500 <<<"$red"
e2e_check "an arrow during the fall changed the board" [ "$(puzzle_count prompt_10 "$PUZZLE_VISITED")" = "$after" ]
for colour in "$PUZZLE_BLUE" "$PUZZLE_GREEN"; do
    e2e_check "a caption in $colour shows after the fall" [ "$(puzzle_count prompt_10 "$colour")" -lt 50 ]
done

e2e_press Return
e2e_shot title
e2e_check "ENTER after the fall did not return to the title" [ "$(puzzle_count title "$PUZZLE_GREEN")" -gt 1500 ]

e2e_key Escape
e2e_check "ESC did not end the game with status 0" [ "$(e2e_wait_exit 5)" = 0 ]
e2e_check "the game wrote to stderr: $(head -c 300 "$E2E_DIR/stderr")" [ ! -s "$E2E_DIR/stderr" ]
echo PASS
