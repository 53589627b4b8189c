#!/bin/bash
# test_pad_puzzle_unmapped.sh -- a game controller plays on while the window is
# unmapped and no frame is drawn: on stage 1, left, right, left, right, left
# enter the start tile and its left neighbour three times each. Mapped again,
# the first frame leaves both tiles out, the figure falls and its prompt
# blinks, and A returns to the title.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/puzzle_lib.sh"
. "$(dirname "$0")/pad_lib.sh"

e2e_start_display
e2e_copy_models
pad_launch pudwig1line
e2e_wait_window "PUDWIG 1LINE"

pad attach 100 start 100 a
e2e_next_frame
e2e_shot walking
e2e_check "A did not start stage 1" [ "$(puzzle_count walking "$PUZZLE_BLUE")" -lt 50 ]
e2e_check "stage 1 shows no visited start tile" [ "$(puzzle_count walking "$PUZZLE_VISITED")" -gt 300 ]
floor=$(puzzle_count walking "$PUZZLE_FLOOR")

xdotool windowunmap --sync "$E2E_WINDOW"
puzzle_pad_walk LRLRL
xdotool windowmap --sync "$E2E_WINDOW"
e2e_next_frame
e2e_shot mapped
visited=$(puzzle_count mapped "$PUZZLE_VISITED")
left=$(puzzle_count mapped "$PUZZLE_FLOOR")
e2e_check "a tile entered three times is still drawn as visited ($visited blue pixels)" [ "$visited" -lt 50 ]
e2e_check "the tiles entered three times are drawn as floor ($left white pixels, $floor before)" \
    [ $((left * 100)) -lt $((floor * 97)) ]

# The prompt blinks from a second after the fall began: looked for in copies of the screen.
e2e_record_start
e2e_check "no fall and no red prompt after the window came back" \
    e2e_recorded prompt 10 puzzle_has prompt "$PUZZLE_RED" -gt 1500
e2e_record_stop
pad a
e2e_check "A after the fall did not return to the title" e2e_until 10 puzzle_shows title "$PUZZLE_GREEN" -gt 1500

e2e_escape_ends
echo PASS
