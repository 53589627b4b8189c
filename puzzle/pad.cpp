// pad.cpp -- what a gamepad's buttons and stick press in the puzzle
#include "puzzle/pad.h"

#include "puzzle/rules.h"

// BACK and GUIDE press nothing, so no button ends the game.
static const GamepadBinding puzzleBindings[] = {
    {GAMEPAD_DPAD_UP, GAMEPAD_SPECIAL, PUZZLE_KEY_UP},
    {GAMEPAD_DPAD_DOWN, GAMEPAD_SPECIAL, PUZZLE_KEY_DOWN},
    {GAMEPAD_DPAD_LEFT, GAMEPAD_SPECIAL, PUZZLE_KEY_LEFT},
    {GAMEPAD_DPAD_RIGHT, GAMEPAD_SPECIAL, PUZZLE_KEY_RIGHT},
    {GAMEPAD_STICK_UP, GAMEPAD_SPECIAL, PUZZLE_KEY_UP},
    {GAMEPAD_STICK_DOWN, GAMEPAD_SPECIAL, PUZZLE_KEY_DOWN},
    {GAMEPAD_STICK_LEFT, GAMEPAD_SPECIAL, PUZZLE_KEY_LEFT},
    {GAMEPAD_STICK_RIGHT, GAMEPAD_SPECIAL, PUZZLE_KEY_RIGHT},
    {GAMEPAD_A, GAMEPAD_KEYBOARD, 13},
    {GAMEPAD_START, GAMEPAD_KEYBOARD, 13},
};

const GamepadMap puzzlePadMap = {puzzleBindings, sizeof puzzleBindings / sizeof puzzleBindings[0]};
