// pad.cpp -- what a gamepad's buttons press in the sprint
#include "sprint/pad.h"

// Two buttons under each hand, so A, B, A, B runs as z, x, z, x does; BACK
// and GUIDE press nothing, so no button ends the game.
static const GamepadBinding raceBindings[] = {
    {GAMEPAD_A, GAMEPAD_KEYBOARD, 'z'},
    {GAMEPAD_LEFT_SHOULDER, GAMEPAD_KEYBOARD, 'z'},
    {GAMEPAD_B, GAMEPAD_KEYBOARD, 'x'},
    {GAMEPAD_RIGHT_SHOULDER, GAMEPAD_KEYBOARD, 'x'},
    {GAMEPAD_START, GAMEPAD_KEYBOARD, 13},
};

// No pad input is a special key in the sprint.
const GamepadMap racePadMap = {raceBindings, sizeof raceBindings / sizeof raceBindings[0]};
