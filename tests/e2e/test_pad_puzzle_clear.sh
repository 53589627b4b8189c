#!/bin/bash
# test_pad_puzzle_clear.sh -- stage 3 chosen with the left stick and walked to
# its clear with the D-pad of a game controller plugged in while the game runs;
# A and START are ENTER. A stick held out between a quarter and half-way
# gives no second push.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/puzzle_lib.sh"
. "$(dirname "$0")/pad_lib.sh"

e2e_start_display
e2e_copy_models
pad_launch pudwig1line
e2e_wait_window "PUDWIG 1LINE"

# Title, then stage 1 + 1 + 1; the stick let back only to a quarter and pushed
# out again is no fourth push.
pad attach 100 start 300 lx=20000 100 lx=0 100 lx=32767 100 lx=8192 100 lx=20000 100 lx=0 300
e2e_next_frame
e2e_shot stage3
e2e_check "the stage selection shows no STAGE caption" [ "$(puzzle_count stage3 "$PUZZLE_BLUE")" -gt 3000 ]

pad a
e2e_next_frame
e2e_shot walking
e2e_check "A did not start the stage" [ "$(puzzle_count walking "$PUZZLE_BLUE")" -lt 50 ]
floor=$(puzzle_count walking "$PUZZLE_FLOOR")
e2e_check "the stage shows no floor to walk ($floor pixels)" [ "$floor" -gt 3000 ]

# Stage 3's kept solution on the D-pad, each step ended before the next press.
puzzle_pad_walk "$(puzzle_solution 3)"
e2e_until 10 puzzle_shows cleared "$PUZZLE_BLUE" -gt 2000
blue=$(puzzle_count cleared "$PUZZLE_BLUE")
floor=$(puzzle_count cleared "$PUZZLE_FLOOR")
e2e_check "the walked stage shows no CLEAR ($blue pixels): not stage 3, or a step was lost" [ "$blue" -gt 2000 ]
e2e_check "a tile was left unvisited ($floor white pixels)" [ "$floor" -lt 50 ]

pad start
e2e_until 10 puzzle_shows title "$PUZZLE_GREEN" -gt 1500
e2e_check "START after the clear did not return to the title" [ "$(puzzle_count title "$PUZZLE_GREEN")" -gt 1500 ]

e2e_escape_ends
echo PASS
