#!/bin/bash
# test_pad_sprint_race.sh -- a whole race played with a game controller plugged
# in while the game runs: START starts, A and B in turn and then the shoulder
# buttons run, the pad is pulled out and another plugged in mid-race, the result
# shows, and START brings the title back. BACK and GUIDE do nothing.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/sprint_lib.sh"
. "$(dirname "$0")/pad_lib.sh"

e2e_start_display 640x480
e2e_copy_models
pad_launch pudwig100m
e2e_wait_window "PUDWIG 100M"

pad attach 100 back 100 guide 300
shot title
e2e_check "BACK or GUIDE ended the game" kill -0 "$E2E_PID"
e2e_check "BACK or GUIDE left the title" [ "$(title_word title)" -gt 5000 ]

sprint_start_race pad start

# Out of the count-down, 20 presses of A and B in turn, 5 ms apart: a slow
# runner, whose running time is waited for; then 80 more, the pad swapped for
# another, and 100 presses of the shoulder buttons in turn, to the finish.
steps=()
for _ in $(seq 10); do steps+=(a 5 b 5); done
pad "${steps[@]}"
sprint_wait_run
e2e_record_start
steps=()
for _ in $(seq 40); do steps+=(a 5 b 5); done
steps+=(detach attach)
for _ in $(seq 50); do steps+=(leftshoulder 5 rightshoulder 5); done
pad_send "${steps[@]}"
sprint_watch_finish 30000
pad_wait 10

sprint_watch_prompt
e2e_check "PUSH ENTER never blinked under the result" [ -n "$prompted" ]

pad start
e2e_until 10 sprint_shows back title_word -gt 5000
e2e_check "START after the race does not bring the title back" [ "$(title_word back)" -gt 5000 ]

e2e_escape_ends
echo "PASS: run in $run, finish in $finish, result in $result, prompt in $prompted"
