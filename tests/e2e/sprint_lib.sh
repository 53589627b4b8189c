# shellcheck shell=bash
# sprint_lib.sh -- what the sprint's end-to-end tests look for: where each
# caption stands and its colour, and waiting for each phase of a race. Source it after lib.sh.

# A screenshot of the game's window alone (faster than the whole screen).
shot() { import -window "$E2E_WINDOW" "$E2E_SHOTS/$1.png"; }

# Number of pixels of a colour class in a W x H rectangle at X, Y of a shot:
# blue, red, green (one channel well above the other two), grey (the lettering's
# mid grey) or colour (any of the track's three colours).
count() { # count shot class W H X Y
    convert "$E2E_SHOTS/$1.png" -crop "$3x$4+$5+$6" +repage -depth 8 -format %c histogram:info:- |
        awk -F'[(),]' -v class="$2" '
            function over(a, b, c) { return a - b > 64 && a - c > 64 }
            { n = $1 + 0; r = $2; g = $3; b = $4
              if (class == "blue" && over(b, r, g) || class == "red" && over(r, g, b) ||
                  class == "green" && over(g, r, b) ||
                  class == "colour" && (over(r, g, b) || over(g, r, b) || over(b, r, g)) ||
                  class == "grey" && r > 100 && r < 170 && (r - g) ^ 2 < 144 && (g - b) ^ 2 < 144)
                  total += n }
            END { print total + 0 }'
}

# Where each caption stands in the 640 x 480 window.
title_word() { count "$1" blue 440 100 100 15; }   # PUDWIG
title_m100() { count "$1" red 200 60 220 120; }    # 100M below it
digit() { count "$1" green 160 160 240 50; }       # the count-down digit
time_label() { count "$1" red 260 60 0 25; }       # TIME and the running time
caption() { count "$1" grey 340 90 150 75; }       # START or FINISH
result() { count "$1" red 300 110 170 95; }        # the result time
prompt() { count "$1" grey 330 50 150 270; }       # PUSH ENTER under the result
track() { count "$1" colour 640 200 0 260; }       # the coloured blocks


# Takes screenshot NAME of the window and tells whether a count of it (one of
# the functions above) is above (-gt) or below (-lt) N: with e2e_until, the
# way to wait for a phase.
sprint_shows() { # sprint_shows NAME COUNT -gt|-lt N
    shot "$1"
    test "$("$2" "$1")" "$3" "$4"
}

# Takes screenshot start and tells whether the race runs: START shows (for
# its first second), or the running time if START passed unseen.
sprint_started() {
    shot start
    [ "$(caption start)" -gt 2000 ] || [ "$(time_label start)" -gt 300 ]
}

# Presses ENTER with COMMAND and waits until the race runs. A count-down digit
# shows from 1 s to 4 s after ENTER, and the title is gone: the screen is
# recorded until the start, and the digit looked for in every third copy.
sprint_start_race() { # sprint_start_race COMMAND...
    local i
    e2e_record_start
    "$@"
    e2e_check "the race did not start within 15 s of ENTER" e2e_until 15 sprint_started
    e2e_record_stop
    countdown=""
    for ((i = 1; i <= E2E_FRAMES; i += 3)); do
        e2e_frame "$i" countdown
        [ "$(digit countdown)" -gt 1500 ] && countdown=countdown && break
    done
    e2e_check "no count-down digit showed between ENTER and the start" [ -n "$countdown" ]
    e2e_check "the title stays during the count-down" [ "$(title_word countdown)" -lt 100 ]
}

# With a slow runner (a few presses), the running time shows from 1 s after
# the start until the finish: waits for it ($run).
sprint_wait_run() {
    # shellcheck disable=SC2034 # for the scripts that source this file
    run=run
    e2e_check "no running time was seen during the run" e2e_until 10 sprint_shows run time_label -gt 300
    e2e_check "the track is missing during the run" [ "$(track run)" -gt 20000 ]
}

# With the screen recorded (e2e_record_start) from the run on: screenshots
# result1, result2, ... until one shows the result ($result), for up to $1 ms.
# FINISH shows for a second from the moment the running time goes: the first
# copy without the running time is found by halving, and must show it ($finish).
sprint_watch_finish() {
    local until lo hi mid i
    until=$(($(tick_millis) + $1))
    shots=0 result=""
    while [ -z "$result" ] && [ "$(tick_millis)" -lt "$until" ]; do
        shots=$((shots + 1))
        shot "result$shots"
        [ "$(result "result$shots")" -gt 2000 ] && result=result$shots
    done
    e2e_record_stop
    e2e_check "no result time within $(($1 / 1000)) s of the run" [ -n "$result" ]
    e2e_check "the finish caption stays with the result" [ "$(caption "$result")" -lt 100 ]
    lo=1 hi=$E2E_FRAMES
    e2e_frame "$lo" "race$lo"
    e2e_check "the screen was first copied after the run" [ "$(time_label "race$lo")" -gt 300 ]
    e2e_frame "$hi" "race$hi"
    e2e_check "the running time still shows with the result" [ "$(time_label "race$hi")" -lt 50 ]
    while [ $((hi - lo)) -gt 1 ]; do
        mid=$(((lo + hi) / 2))
        e2e_frame "$mid" "race$mid"
        if [ "$(time_label "race$mid")" -lt 50 ]; then hi=$mid; else lo=$mid; fi
    done
    finish=""
    for i in $hi $((hi + 1)); do # a copy taken while a frame was drawn may mix two
        [ "$i" -le "$E2E_FRAMES" ] && e2e_frame "$i" "race$i" && [ "$(caption "race$i")" -gt 2000 ] &&
            finish=race$i && break
    done
    e2e_check "no FINISH caption when the running time went (race$hi)" [ -n "$finish" ]
}

# PUSH ENTER under the result, blinking from 2 s after the finish: waited for
# up to 10 s in copies of the screen ($prompted, empty if it never showed).
sprint_prompted() { [ "$(prompt prompt)" -gt 800 ] && [ "$(result prompt)" -gt 2000 ]; }
sprint_watch_prompt() {
    prompted=""
    e2e_record_start
    # shellcheck disable=SC2034 # for the scripts that source this file
    e2e_recorded prompt 10 sprint_prompted && prompted=prompt
    e2e_record_stop
}
