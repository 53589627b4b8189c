// gamepad.cpp -- the pad's rules: presses on the way down, the stick's two thresholds, the map
#include "platform/gamepad.h"

#include <math.h>
#include <stddef.h>
#include <string.h>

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
    int direction = value > GAMEPAD_STICK_PUSH ? 1 : value < -GAMEPAD_STICK_PUSH ? -1
                                                                                 : 0;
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

int gamepadStandardInput(int button)
{
    static const int inputs[GAMEPAD_STANDARD_BUTTONS] = {
        GAMEPAD_A,
        GAMEPAD_B,
        GAMEPAD_X,
        GAMEPAD_Y,
        GAMEPAD_LEFT_SHOULDER,
        GAMEPAD_RIGHT_SHOULDER,
        -1, // left trigger
        -1, // right trigger
        GAMEPAD_BACK,
        GAMEPAD_START,
        GAMEPAD_LEFT_STICK_CLICK,
        GAMEPAD_RIGHT_STICK_CLICK,
        GAMEPAD_DPAD_UP,
        GAMEPAD_DPAD_DOWN,
        GAMEPAD_DPAD_LEFT,
        GAMEPAD_DPAD_RIGHT,
        GAMEPAD_GUIDE,
    };
    if (button < 0 || button >= GAMEPAD_STANDARD_BUTTONS)
        return -1;
    return inputs[button];
}

// 32768 units to the browser's 1, so that its 0.5 is exactly half-way (not
// past it) and its 0.25 exactly a quarter, either way. A reading outside -1..1
// counts as all the way out; one that is no number, as the middle.
int gamepadStickUnits(double value)
{
    if (!(value == value))
        return 0;
    double units = nearbyint(value * 32768.0);
    if (units > 32767.0)
        return 32767;
    if (units < -32768.0)
        return -32768;
    return (int)units;
}

void gamepadReadReport(const GamepadReport *report, GamepadReading *reading)
{
    memset(reading, 0, sizeof *reading);
    if (!report->connected || !report->standard)
        return;
    reading->connected = 1;
    for (int button = 0; button < report->buttons && button < GAMEPAD_STANDARD_BUTTONS; button++)
        reading->pressed[button] = report->pressed[button] ? 1 : 0;
    for (int axis = GAMEPAD_AXIS_X; axis < report->axes && axis <= GAMEPAD_AXIS_Y; axis++)
        reading->stick[axis] = report->axis[axis];
}

int gamepadLook(GamepadPlace *place, const GamepadReading *reading, int *inputs, int capacity)
{
    if (!reading->connected) {
        memset(place, 0, sizeof *place);
        return 0;
    }
    place->open = 1;
    int count = 0;
    for (int button = 0; button < GAMEPAD_STANDARD_BUTTONS && count < capacity; button++) {
        int input = gamepadStandardInput(button);
        if (input < 0)
            continue;
        int pressed = gamepadButton(&place->state, input, reading->pressed[button]);
        if (pressed >= 0)
            inputs[count++] = pressed;
    }
    for (int axis = GAMEPAD_AXIS_X; axis <= GAMEPAD_AXIS_Y && count < capacity; axis++) {
        int pushed = gamepadStick(&place->state, axis, gamepadStickUnits(reading->stick[axis]));
        if (pushed >= 0)
            inputs[count++] = pushed;
    }
    return count;
}
