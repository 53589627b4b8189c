#!/bin/bash
# test_sprint_no_models.sh -- started where there is no dxf/ folder, the sprint
# reports all 20 model files before its banner, then plays without captions.
. "$(dirname "$0")/lib.sh"

export LANG=C.UTF-8 LC_ALL=C.UTF-8

# The failure lines in catalogue order, read from the catalogue's one table.
grep -o 'MODEL_ENTRY("[^"]*"' "$PUDWIG_SOURCE_DIR/model/models.cpp" |
    sed 's/^MODEL_ENTRY("\(.*\)"$/\1 : No such file or directory/' >"$E2E_DIR/failures"
e2e_check "the catalogue table does not list 20 files" [ "$(wc -l <"$E2E_DIR/failures")" = 20 ]
console=$PUDWIG_SOURCE_DIR/tests/e2e/sprint_console.txt

# Colours in the caption area above the track: 1 when no caption shows.
caption_colours() { convert "$E2E_SHOTS/$1.png" -crop 440x160+100+15 +repage -format %k info:; }

ended_with_esc() {
    e2e_key Escape
    e2e_wait_exit 5 >"$E2E_DIR/status"
    e2e_check "ESC ended the game with status $(cat "$E2E_DIR/status"), not 0" [ "$(cat "$E2E_DIR/status")" = 0 ]
}

e2e_start_display
e2e_launch pudwig100m
e2e_wait_window "PUDWIG 100M"

e2e_shot title
e2e_check "a caption shows at the title without its model" [ "$(caption_colours title)" = 1 ]
e2e_check "the track is missing" [ "$(e2e_colours title)" -gt 100 ]

# The game runs on: ENTER starts a count-down that shows no digit. A digit
# would show from 1 s to 4 s after ENTER was taken, in the frame of a tick.
sent=$(tick_millis)
e2e_press Return
sleep 1.1
e2e_next_frame
e2e_shot countdown
if [ $(($(tick_millis) - sent)) -lt 4000 ]; then
    e2e_check "a count-down digit shows without its model" [ "$(caption_colours countdown)" = 1 ]
else
    echo "note: the screenshot of the count-down came too late to tell whether a digit shows"
fi

ended_with_esc
e2e_check "stderr is not the 20 failure lines in catalogue order (diff above)" \
    diff "$E2E_DIR/failures" "$E2E_DIR/stderr"
e2e_check "the help text differs from the 17 lines (diff above)" diff "$console" "$E2E_DIR/stdout"

# Both streams into one file, the help text line-buffered, so the file keeps
# the order in which the lines were written.
(cd "$E2E_DIR" && exec stdbuf -oL "$PUDWIG_BUILD_DIR/pudwig100m" >"$E2E_DIR/console" 2>&1) &
E2E_PID=$!
E2E_TICKING=0 # started without its tick log
e2e_wait_window "PUDWIG 100M"
ended_with_esc
cat "$E2E_DIR/failures" "$console" >"$E2E_DIR/expected"
e2e_check "the failure lines do not all come before the banner (diff above)" \
    diff "$E2E_DIR/expected" "$E2E_DIR/console"
echo PASS
