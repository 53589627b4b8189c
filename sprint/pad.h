// pad.h -- what a gamepad's buttons press in the sprint
#pragma once

#include "platform/gamepad.h"

// A or the left shoulder is z, B or the right shoulder is x, START is ENTER.
extern const GamepadMap racePadMap;
