#!/bin/bash
# test_fullscreen.sh -- F11 in either game fills the 1024 x 768 screen with the
# frame, F11 again gives back the 640 x 480 window at the top left corner, and
# ESC still ends the game in full screen. In the puzzle F11 changes no stage.
. "$(dirname "$0")/lib.sh"

# "X,Y WIDTHxHEIGHT" of the game's window as the X server has it.
geometry() {
    xwininfo -id "$E2E_WINDOW" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x "," y " " w "x" h }'
}

# Waits up to 5 s for the window to take this geometry.
wait_geometry() {
    local _
    for _ in $(seq 1 100); do
        [ "$(geometry)" = "$1" ] && return 0
        sleep 0.05
    done
    return 1
}

# F11 there and back in one game, whose background is the given colour.
there_and_back() { # there_and_back program title "r,g,b"
    e2e_launch "$1"
    e2e_wait_window "$2"
    e2e_check "$2 did not open at 0,0 640x480 but at $(geometry)" wait_geometry "0,0 640x480"

    e2e_key F11
    e2e_check "F11 did not fill the screen: $2 is at $(geometry)" wait_geometry "0,0 1024x768"
    e2e_next_frame
    e2e_shot "$1-full"
    e2e_check "the frame does not reach the right edge of the screen in full screen" \
        [ "$(e2e_pixel "$1-full" 1015 8)" = "$3" ]
    e2e_check "the frame does not reach the bottom of the screen in full screen" \
        [ "$(e2e_pixel "$1-full" 8 760)" != "0,0,0" ]

    e2e_key F11
    e2e_check "F11 again did not give back the 640 x 480 window: $2 is at $(geometry)" \
        wait_geometry "0,0 640x480"
    e2e_next_frame
    e2e_shot "$1-window"
    e2e_check "the screen right of the window is not empty again" [ "$(e2e_pixel "$1-window" 1015 8)" = "0,0,0" ]
    e2e_check "the window lost its background" [ "$(e2e_pixel "$1-window" 630 8)" = "$3" ]
}

e2e_start_display
e2e_copy_models

# The sprint; ESC ends it in full screen.
there_and_back pudwig100m "PUDWIG 100M" "255,255,204"
e2e_key F11
e2e_check "F11 did not fill the screen a second time" wait_geometry "0,0 1024x768"
e2e_escape_ends

# The puzzle at its stage selection: F11 twice leaves the same stage, pixel for pixel.
there_and_back pudwig1line "PUDWIG 1LINE" "230,230,255"
e2e_press Return
e2e_shot stage1
e2e_key F11
wait_geometry "0,0 1024x768"
e2e_key F11
e2e_check "F11 again did not give back the window" wait_geometry "0,0 640x480"
e2e_next_frame
e2e_shot stage1_again
differ=$(compare -metric AE "$E2E_SHOTS/stage1.png" "$E2E_SHOTS/stage1_again.png" null: 2>&1)
e2e_check "F11 there and back changed the stage selection by $differ pixels" [ "$differ" = 0 ]
e2e_escape_ends
echo PASS
