// pad.h -- what a gamepad's buttons and stick press in the puzzle
#pragma once

#include "platform/gamepad.h"

// The D-pad and the left stick are the arrow keys; A and START are ENTER.
extern const GamepadMap puzzlePadMap;
