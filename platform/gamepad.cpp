// gamepad.cpp -- the pad's rules: presses on the way down, the stick's two thresholds, the map
#include "platform/gamepad.h"

#include <stddef.h>

// Only the way down presses: a button already held, or a repeated report of
// it, presses nothing more.
int gamepadButton(GamepadState *pad, int button, int down)
{
    if (button < 0 || button >= GAMEPAD_BUTTON_COUNT)
        return -1;
    int wasHeld = pad->held[button];
    pad->held[button] = down ? 1 : 0;
    return down && !wasHeld ? button : -1;
}

// Past half-way is one push. The axis then stays pushed until it is back
// inside a quarter; between the two thresholds nothing changes. A report from
// the far side means the stick has crossed the middle, so it pushes at once.
int gamepadStick(GamepadState *pad, int axis, int value)
{
    static const int pushes[2][2] = {
        {GAMEPAD_STICK_LEFT, GAMEPAD_STICK_RIGHT}, // x: negative, positive
        {GAMEPAD_STICK_UP, GAMEPAD_STICK_DOWN},    // y grows downwards
    };
    if (axis != GAMEPAD_AXIS_X && axis != GAMEPAD_AXIS_Y)
        return -1;
    signed char *latch = &pad->stick[axis];
    int direction = value > GAMEPAD_STICK_PUSH ? 1 : value < -GAMEPAD_STICK_PUSH ? -1 : 0;
    if (direction != 0 && direction != *latch) {
        *latch = (signed char)direction;
        return pushes[axis][direction > 0];
    }
    if (value < GAMEPAD_STICK_BACK && value > -GAMEPAD_STICK_BACK)
        *latch = 0;
    return -1;
}

const GamepadBinding *gamepadFind(const GamepadMap *map, int input)
{
    for (int i = 0; i < map->count; i++)
        if (map->bindings[i].input == input)
            return &map->bindings[i];
    return NULL;
}
