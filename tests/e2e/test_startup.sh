#!/bin/bash
# test_startup.sh -- each game opens its 640 x 480 window in its own colour at
# the screen's top left whatever the command line asks, prints its help text,
# shows its first screen, and ESC ends it with status 0. The puzzle's title
# also blinks its prompt and leads to the stage selection with the start tile
# marked. Where no pad can be read, neither game loads SDL.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/puzzle_lib.sh" # the help text stays in UTF-8

# What the puzzle shows after its window opens: the title, then stage 1.
puzzle_first_screens() {
    local blue green red
    blue=$(puzzle_count title "$PUZZLE_BLUE")
    green=$(puzzle_count title "$PUZZLE_GREEN")
    e2e_check "the title shows no blue PUDWIG ($blue pixels)" [ "$blue" -gt 5000 ]
    e2e_check "the title shows no green 1LINE ($green pixels)" [ "$green" -gt 1500 ]
    e2e_check "the start tile is not marked on the title's board" [ "$(puzzle_count title "$PUZZLE_VISITED")" -gt 300 ]

    red=$(puzzle_watch title_prompt 10 "$PUZZLE_RED")
    e2e_check "the title's red prompt did not blink over 2.5 s (pixels: ${red//$'\n'/ })" \
        puzzle_blinks 1500 <<<"$red"

    e2e_press Return
    e2e_shot stage1
    blue=$(puzzle_count stage1 "$PUZZLE_BLUE")
    e2e_check "the stage selection shows no blue STAGE 1 ($blue pixels)" [ "$blue" -gt 3000 ]
    e2e_check "the stage selection still shows 1LINE" [ "$(puzzle_count stage1 "$PUZZLE_GREEN")" -lt 50 ]
    e2e_check "the stage selection shows a prompt" [ "$(puzzle_count stage1 "$PUZZLE_RED")" -lt 50 ]
    e2e_check "stage 1 shows no unvisited floor" [ "$(puzzle_count stage1 "$PUZZLE_FLOOR")" -gt 3000 ]
    e2e_check "stage 1 shows no visited start tile" [ "$(puzzle_count stage1 "$PUZZLE_VISITED")" -gt 300 ]
}

e2e_start_display
e2e_copy_models

# program | title | background, its name | row of the corners checked (the
# sprint's track fills the lower half) | help text | lines | what follows
while IFS="|" read -r -u 3 program title background colour row console lines after; do
    e2e_launch "$program" -geometry 320x200+40+50
    e2e_wait_window "$title"

    eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
    e2e_check "$title opened at $X,$Y, not at the screen's top left" [ "$X,$Y" = 0,0 ]
    e2e_check "$title is ${WIDTH}x$HEIGHT, not 640x480" [ "${WIDTH}x$HEIGHT" = 640x480 ]

    e2e_shot title
    for corner in "4 4" "635 4" "4 $row" "635 $row"; do
        read -r x y <<<"$corner"
        e2e_check "$title's background at $corner is $(e2e_pixel title "$x" "$y"), not $colour" \
            [ "$(e2e_pixel title "$x" "$y")" = "$background" ]
    done
    [ -n "$after" ] && "$after"

    # The gamepad loads SDL only where a pad can be read: with no input event
    # or raw HID device readable here, a game that has been ticking has none of it.
    readable=$(find /dev/input /dev -maxdepth 1 \( -name 'event*' -o -name 'hidraw*' \) -readable 2>/dev/null | head -n 1)
    if [ -z "$readable" ]; then
        e2e_check "$title loaded SDL with no device a pad could be read through" \
            [ -z "$(grep libSDL2 "/proc/$E2E_PID/maps")" ]
    fi

    e2e_key Escape
    e2e_wait_exit 5 >"$E2E_DIR/status"
    e2e_check "ESC ended $title with status $(cat "$E2E_DIR/status"), not 0" [ "$(cat "$E2E_DIR/status")" = 0 ]
    e2e_check "$title's help text differs from the $lines lines (diff above)" \
        diff "$PUDWIG_SOURCE_DIR/tests/e2e/$console" "$E2E_DIR/stdout"
    e2e_check "$title wrote to stderr: $(head -c 300 "$E2E_DIR/stderr")" [ ! -s "$E2E_DIR/stderr" ]
done 3<<'GAMES'
pudwig100m|PUDWIG 100M|255,255,204|pale yellow|200|sprint_console.txt|17|
pudwig1line|PUDWIG 1LINE|230,230,255|pale blue|470|puzzle_console.txt|21|puzzle_first_screens
GAMES
echo PASS
