#!/bin/bash
# test_sprint_race.sh -- a whole race played with real key presses: the title,
# the count-down, the run, the finish and the result, then back to the title.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/sprint_lib.sh"

e2e_start_display 640x480
e2e_copy_models
e2e_launch pudwig100m
e2e_wait_window "PUDWIG 100M"

shot title
e2e_check "the title PUDWIG is missing" [ "$(title_word title)" -gt 5000 ]
e2e_check "100M is missing under the title" [ "$(title_m100 title)" -gt 1000 ]
e2e_check "the track is missing at the title" [ "$(track title)" -gt 20000 ]

sprint_start_race e2e_key Return

# Out of the count-down, 20 presses of z and x in turn: a slow runner, whose
# running time is waited for; then 380 more (182 give full speed) to the finish.
presses=()
for _ in $(seq 10); do presses+=(z x); done
xdotool key --delay 5 "${presses[@]}"
sprint_wait_run
e2e_record_start
presses=()
for _ in $(seq 190); do presses+=(z x); done
xdotool key --delay 5 "${presses[@]}" &
keys=$!
sprint_watch_finish 30000

# The prompt under the result blinks once 2 s have passed.
sprint_watch_prompt
e2e_check "PUSH ENTER never blinked under the result" [ -n "$prompted" ]
wait "$keys"

e2e_press Return
shot back
e2e_check "ENTER after the race does not bring the title back" [ "$(title_word back)" -gt 5000 ]

e2e_key Escape
e2e_wait_exit 5 >"$E2E_DIR/status"
e2e_check "ESC ended the game with status $(cat "$E2E_DIR/status"), not 0" [ "$(cat "$E2E_DIR/status")" = 0 ]
e2e_check "the game wrote to stderr: $(head -c 300 "$E2E_DIR/stderr")" [ ! -s "$E2E_DIR/stderr" ]
echo "PASS: run in $run, finish in $finish, result in $result, prompt in $prompted"
