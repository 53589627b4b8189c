#!/bin/bash
# test_demo.sh -- the headless play: with no display, tools/demo plays a whole
# race and a whole puzzle by itself and leaves a screenshot of every phase, none
# of them blank, and an animation of each run.
. "$(dirname "$0")/lib.sh"

# One game after the other, each on its own private display; neither may hang.
# (Side by side they halve each other's tick rate on a two-core machine, and a
# puzzle step that runs long drops the next arrow key.)
demo() { # demo GAME
    env -u DISPLAY timeout 240 "$PUDWIG_SOURCE_DIR/tools/demo" --build "$PUDWIG_BUILD_DIR" \
        --out "$E2E_DIR/$1" "$1" >"$E2E_DIR/$1.log" 2>&1
    echo $? >"$E2E_DIR/$1.status"
    echo "$1 demo: $SECONDS s"
}
demo pudwig100m
demo pudwig1line

# A picture is blank when the game drew little or nothing: one sky colour, or
# black; the flattest of the game's scenes shows some fifty colours.
not_blank() { [ "$(convert "$1" -format %k info:)" -gt 20 ]; }

# Both games' scenes have strongly coloured parts: the track's blocks, the visited tiles.
in_colour() {
    [ "$(convert "$1" -colorspace HSL -channel G -separate +channel -format '%[fx:int(100*maxima)]' info:)" -gt 30 ]
}

check_run() { # check_run GAME "WINDOW TITLE" PHASE...
    local game=$1 title=$2 phase
    shift 2
    e2e_check "the $game demo ended with status $(cat "$E2E_DIR/$game.status"): $(tail -n 3 "$E2E_DIR/$game.log")" \
        [ "$(cat "$E2E_DIR/$game.status")" = 0 ]
    for phase in "$@"; do
        local still=$E2E_DIR/$game/$phase.png
        e2e_check "the $game demo left no picture $phase" [ -f "$still" ]
        e2e_check "the $game picture $phase is $(identify -format %wx%h "$still"), not the 640x480 window" \
            [ "$(identify -format %wx%h "$still")" = 640x480 ]
        e2e_check "the $game picture $phase is blank" not_blank "$still"
    done
    local gif=$E2E_DIR/$game/$game.gif frames seconds bytes
    e2e_check "the $game demo left no animation" [ -f "$gif" ]
    frames=$(identify "$gif" | wc -l)
    seconds=$(identify -format '%T\n' "$gif" | awk '{ t += $1 } END { print int(t / 100) }')
    bytes=$(stat -c %s "$gif")
    e2e_check "the $game animation has $frames frames: no whole run" [ "$frames" -ge 20 ]
    e2e_check "the $game animation lasts $seconds s: no whole run" [ "$seconds" -ge 10 ]
    e2e_check "the $game animation takes $bytes bytes, over 5 MB" [ "$bytes" -lt 5000000 ]
    convert "${gif}[0-$((frames / 2))]" -coalesce -delete 0--2 "$E2E_DIR/$game-middle.png"
    e2e_check "the $game animation's middle frame is blank" not_blank "$E2E_DIR/$game-middle.png"
    e2e_check "the $game animation's middle frame has lost its colours" in_colour "$E2E_DIR/$game-middle.png"
    e2e_check "the $game demo kept no console text with its banner" grep -q "$title" "$E2E_DIR/$game/console.txt"
    e2e_check "the $game demo did not say where its pictures are" grep -q "are in $E2E_DIR/$game" "$E2E_DIR/$game.log"
}

# START and FINISH show for a second each and may pass unseen on a busy machine.
check_run pudwig100m "PUDWIG 100M" 01-title 02-countdown 04-run 05-full-tilt 07-result 08-result-prompt \
    09-title-again
check_run pudwig1line "PUDWIG 1LINE" 01-title 02-stage-1 03-stage-5 04-start 05-walk 06-clear \
    07-title-again 08-before-the-fall 09-fall 10-fall-prompt
echo PASS
