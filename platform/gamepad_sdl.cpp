// gamepad_sdl.cpp -- game controllers through SDL's game-controller layer, with no SDL window
#include "platform/gamepad.h"

#include <SDL.h>
#include <stdlib.h>
#include <string.h>

// The standard layout's buttons keep SDL's numbers.
static_assert(GAMEPAD_A == (int)SDL_CONTROLLER_BUTTON_A && GAMEPAD_B == (int)SDL_CONTROLLER_BUTTON_B &&
                  GAMEPAD_BACK == (int)SDL_CONTROLLER_BUTTON_BACK &&
                  GAMEPAD_GUIDE == (int)SDL_CONTROLLER_BUTTON_GUIDE &&
                  GAMEPAD_START == (int)SDL_CONTROLLER_BUTTON_START &&
                  GAMEPAD_LEFT_SHOULDER == (int)SDL_CONTROLLER_BUTTON_LEFTSHOULDER &&
                  GAMEPAD_RIGHT_SHOULDER == (int)SDL_CONTROLLER_BUTTON_RIGHTSHOULDER &&
                  GAMEPAD_DPAD_UP == (int)SDL_CONTROLLER_BUTTON_DPAD_UP &&
                  GAMEPAD_DPAD_RIGHT == (int)SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
              "GamepadInput follows SDL_GameControllerButton");

enum { GAMEPAD_MAX_PADS = 8 };

// One open pad.
struct GamepadSlot {
    SDL_GameController *controller; // null while the slot is free
    SDL_JoystickID id;              // the pad's instance number, as its events name it
    GamepadState state;             // what it holds down
};

static GamepadSlot pads[GAMEPAD_MAX_PADS]; // the pads open now; more are ignored
static int gamepadReady;                   // SDL's controller support is up
static int gamepadQuitRegistered;          // gamepadQuit runs at exit

static GamepadSlot *gamepadSlotOf(SDL_JoystickID id)
{
    for (GamepadSlot &slot : pads)
        if (slot.controller && slot.id == id)
            return &slot;
    return NULL;
}

// A pad was plugged in (or was there at start): it works from the next event on.
static void gamepadOpen(int deviceIndex)
{
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || gamepadSlotOf(id))
        return;
    for (GamepadSlot &slot : pads) {
        if (slot.controller)
            continue;
        SDL_GameController *controller = SDL_GameControllerOpen(deviceIndex);
        if (!controller)
            return;
        memset(&slot, 0, sizeof slot);
        slot.controller = controller;
        slot.id = id;
        return;
    }
}

// A pad was pulled out: whatever it held is forgotten, and the game goes on as it was.
static void gamepadClose(SDL_JoystickID id)
{
    GamepadSlot *slot = gamepadSlotOf(id);
    if (!slot)
        return;
    SDL_GameControllerClose(slot->controller);
    memset(slot, 0, sizeof *slot);
}

// Only the controller layer (with the events and joysticks under it): no
// video, so no SDL window and nothing of the display, keyboard or mouse is
// grabbed; and no signal handlers, so Ctrl-C in the console ends the game as before.
int gamepadInit(void)
{
    if (gamepadReady)
        return 1;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return 0; // no controller support here: keys alone, and nothing said
    gamepadReady = 1;
    if (!gamepadQuitRegistered) {
        gamepadQuitRegistered = 1;
        atexit(gamepadQuit);
    }
    return 1;
}

// Each event presses one input at the most, so a full list leaves the rest
// of the queue to the next poll.
int gamepadPoll(int *inputs, int capacity)
{
    if (!gamepadReady)
        return 0;
    int count = 0;
    SDL_Event event;
    while (count < capacity && SDL_PollEvent(&event)) {
        GamepadSlot *slot = NULL;
        int input = -1;
        switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            gamepadOpen(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            gamepadClose(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            slot = gamepadSlotOf(event.cbutton.which);
            if (slot)
                input = gamepadButton(&slot->state, event.cbutton.button,
                                      event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            slot = gamepadSlotOf(event.caxis.which);
            if (slot && event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                input = gamepadStick(&slot->state, GAMEPAD_AXIS_X, event.caxis.value);
            else if (slot && event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                input = gamepadStick(&slot->state, GAMEPAD_AXIS_Y, event.caxis.value);
            break;
        }
        if (input >= 0)
            inputs[count++] = input;
    }
    return count;
}

int gamepadCount(void)
{
    int count = 0;
    for (const GamepadSlot &slot : pads)
        count += slot.controller != NULL;
    return count;
}

void gamepadQuit(void)
{
    if (!gamepadReady)
        return;
    for (GamepadSlot &slot : pads)
        if (slot.controller)
            gamepadClose(slot.id);
    SDL_Quit();
    gamepadReady = 0;
}
