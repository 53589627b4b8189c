// gamepad_web.cpp -- game controllers in a browser: the Gamepad API's standard layout, looked at once a tick once a pad is announced
//
// The browser keeps no queue of pad events: each poll samples what every pad
// holds now (through Emscripten's html5.h) and the rules in gamepad.cpp turn
// the changes since the last poll into presses.
#include "platform/gamepad.h"

#include <emscripten/html5.h>
#include <string.h>

enum { GAMEPAD_MAX_PADS = 8 };

static GamepadPlace places[GAMEPAD_MAX_PADS]; // the browser's list of pads, place by place; later places are ignored
static int gamepadReady;                      // the browser has the Gamepad API
static int padAnnounced;                      // the browser has announced a pad: only then is its list read

// The browser announces each pad it will list (once a button of it is
// pressed); until one is, the list is empty and reading it each tick would
// only cost the page's thread.
static EM_BOOL gamepadAnnounced(int eventType, const EmscriptenGamepadEvent *event, void *userData)
{
    (void)eventType;
    (void)event;
    (void)userData;
    padAnnounced = 1;
    return EM_FALSE;
}

// Silent, and nothing to open: pads plugged in later show up in the browser's list.
int gamepadInit(void)
{
    if (!gamepadReady && emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS) {
        gamepadReady = 1;
        emscripten_set_gamepadconnected_callback(NULL, EM_FALSE, gamepadAnnounced);
    }
    return gamepadReady;
}

// The browser's pads cost nothing to look for, so they are looked for at once.
void gamepadInitLater(const char *deviceDir)
{
    (void)deviceDir;
    gamepadInit();
}

// Place i of the list sampled last (listed places in all). A pad in a layout
// other than the standard one reads as no pad: its buttons could press anything.
static void gamepadRead(int i, int listed, GamepadReading *reading)
{
    EmscriptenGamepadEvent pad;
    memset(reading, 0, sizeof *reading);
    if (i >= listed || emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected ||
        strcmp(pad.mapping, "standard") != 0)
        return;
    reading->connected = 1;
    for (int button = 0; button < GAMEPAD_STANDARD_BUTTONS && button < pad.numButtons; button++)
        reading->pressed[button] = pad.digitalButton[button] ? 1 : 0;
    for (int axis = 0; axis < 2 && axis < pad.numAxes; axis++)
        reading->stick[axis] = pad.axis[axis];
}

int gamepadPoll(int *inputs, int capacity)
{
    if (!gamepadReady || !padAnnounced || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS)
        return 0;
    int listed = emscripten_get_num_gamepads();
    int count = 0;
    for (int i = 0; i < GAMEPAD_MAX_PADS; i++) {
        GamepadReading reading;
        gamepadRead(i, listed, &reading);
        count += gamepadLook(&places[i], &reading, inputs + count, capacity - count);
    }
    return count;
}

int gamepadCount(void)
{
    int count = 0;
    for (const GamepadPlace &place : places)
        count += place.open;
    return count;
}

void gamepadQuit(void)
{
    memset(places, 0, sizeof places);
    gamepadReady = 0;
}
