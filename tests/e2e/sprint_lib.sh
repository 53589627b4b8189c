# sprint_lib.sh -- what the sprint's end-to-end tests look for: where each
# caption stands and its colour, and sleeping until a given moment. Source it after lib.sh.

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

millis() { date +%s%3N; }
sleep_until() { # sleep_until millis
    local left=$(($1 - $(millis)))
    [ "$left" -gt 0 ] && sleep "$((left / 1000)).$(printf %03d $((left % 1000)))"
}

# 1.6 s after the race was started ($enter), a count-down digit shows, and the title is gone.
sprint_check_countdown() {
    sleep_until $((enter + 1600))
    shot countdown
    e2e_check "no count-down digit 1.6 s after the start" [ "$(digit countdown)" -gt 1500 ]
    e2e_check "the title stays during the count-down" [ "$(title_word countdown)" -lt 100 ]
}

# Screenshots race1, race2, ... for $1 ms, then sorts them in the order they
# came: the first showing the running time ($run), then FINISH ($finish), then
# the result ($result). Fails unless all three showed, in that order.
sprint_watch_race() {
    local start i
    shots=0
    start=$(millis)
    while [ $(($(millis) - start)) -lt "$1" ]; do
        shots=$((shots + 1))
        shot "race$shots"
    done
    run="" finish="" result=""
    for i in $(seq "$shots"); do
        if [ -z "$run" ]; then
            [ "$(time_label "race$i")" -gt 300 ] && run=race$i
        elif [ -z "$finish" ]; then
            [ "$(time_label "race$i")" -lt 50 ] && [ "$(caption "race$i")" -gt 2000 ] && finish=race$i
        elif [ -z "$result" ]; then
            [ "$(result "race$i")" -gt 2000 ] && result=race$i
        fi
    done
    e2e_check "no running time was seen during the run" [ -n "$run" ]
    e2e_check "the track is missing during the run" [ "$(track "$run")" -gt 20000 ]
    e2e_check "no FINISH caption after the run (shots up to race$shots)" [ -n "$finish" ]
    e2e_check "no result time after the finish caption" [ -n "$result" ]
    e2e_check "the finish caption stays with the result" [ "$(caption "$result")" -lt 100 ]
}

# Screenshots prompt1 .. prompt8 until PUSH ENTER shows under the result
# ($prompted, empty if it never did).
sprint_watch_prompt() {
    local i
    prompted=""
    for i in $(seq 8); do
        shot "prompt$i"
        if [ "$(prompt "prompt$i")" -gt 800 ] && [ "$(result "prompt$i")" -gt 2000 ]; then
            prompted=prompt$i
            break
        fi
    done
}
