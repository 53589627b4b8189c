// gamepad_sdl.cpp -- game controllers through SDL's game-controller layer, with no SDL window
//
// SDL is not linked into the program: it is loaded when the controller
// support starts. It brings two dozen libraries with it (sound, Wayland,
// D-Bus, ...), which would otherwise hold back the game's first frame and
// take several MiB of memory where no pad can ever be read.
#include "platform/gamepad.h"

#include <SDL.h>
#include <dlfcn.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "platform/gamepad_watch.h"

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

// SDL's library, by the name its ABI keeps on every Linux system.
static const char GAMEPAD_SDL_LIBRARY[] = "libSDL2-2.0.so.0";

// The SDL functions the pads need, typed from SDL's own header and found once
// SDL is loaded.
struct GamepadSdl {
    decltype(&SDL_SetHint) setHint;
    decltype(&SDL_InitSubSystem) initSubSystem;
    decltype(&SDL_Quit) quit;
    decltype(&SDL_PollEvent) pollEvent;
    decltype(&SDL_JoystickGetDeviceInstanceID) deviceInstanceId;
    decltype(&SDL_GameControllerOpen) open;
    decltype(&SDL_GameControllerClose) close;
};

static GamepadSlot pads[GAMEPAD_MAX_PADS]; // the pads open now; more are ignored
static GamepadSdl sdl;                     // all set once SDL is loaded, all null before
static int gamepadReady;                   // SDL's controller support is up
static int gamepadStartPending;            // the next gamepadPoll decides when the support starts
static char gamepadDeviceDir[PATH_MAX];    // where that poll looks for device files
static int gamepadWatching;                // the support starts once a device file turns up
static int gamepadQuitRegistered;          // gamepadQuit runs at exit

// An SDL function as a program linked with SDL would reach it: a library
// loaded ahead of SDL (one preloaded to wrap it) first, then SDL itself.
static void *gamepadSdlSymbol(void *library, const char *name)
{
    void *symbol = dlsym(RTLD_DEFAULT, name);
    return symbol ? symbol : dlsym(library, name);
}

// Loads SDL (once; the same library when the program already has it) and
// finds its functions; 0 where SDL or one of them is missing.
static int gamepadSdlLoad(void)
{
    if (sdl.pollEvent)
        return 1;
    void *library = dlopen(GAMEPAD_SDL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return 0;
    GamepadSdl found;
    found.setHint = (decltype(found.setHint))gamepadSdlSymbol(library, "SDL_SetHint");
    found.initSubSystem = (decltype(found.initSubSystem))gamepadSdlSymbol(library, "SDL_InitSubSystem");
    found.quit = (decltype(found.quit))gamepadSdlSymbol(library, "SDL_Quit");
    found.pollEvent = (decltype(found.pollEvent))gamepadSdlSymbol(library, "SDL_PollEvent");
    found.deviceInstanceId = (decltype(found.deviceInstanceId))gamepadSdlSymbol(
        library, "SDL_JoystickGetDeviceInstanceID");
    found.open = (decltype(found.open))gamepadSdlSymbol(library, "SDL_GameControllerOpen");
    found.close = (decltype(found.close))gamepadSdlSymbol(library, "SDL_GameControllerClose");
    if (!found.setHint || !found.initSubSystem || !found.quit || !found.pollEvent ||
        !found.deviceInstanceId || !found.open || !found.close)
        return 0; // SDL stays loaded, unused: unloading a library that brought others is not safe
    sdl = found;
    return 1;
}

// Whether SDL is in the program already (brought by a library loaded with it,
// which may plug in virtual pads that have no device file).
static int gamepadSdlPresent(void)
{
    void *library = dlopen(GAMEPAD_SDL_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    if (library)
        dlclose(library); // only the reference this look took
    return library != NULL;
}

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
    SDL_JoystickID id = sdl.deviceInstanceId(deviceIndex);
    if (id < 0 || gamepadSlotOf(id))
        return;
    for (GamepadSlot &slot : pads) {
        if (slot.controller)
            continue;
        SDL_GameController *controller = sdl.open(deviceIndex);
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
    sdl.close(slot->controller);
    memset(slot, 0, sizeof *slot);
}

// Only the controller layer (with the events and joysticks under it): no
// video, so no SDL window and nothing of the display, keyboard or mouse is
// grabbed; and no signal handlers, so Ctrl-C in the console ends the game as before.
int gamepadInit(void)
{
    gamepadStartPending = gamepadWatching = 0;
    gamepadWatchClose();
    if (gamepadReady)
        return 1;
    if (!gamepadSdlLoad())
        return 0; // no SDL here: keys alone, and nothing said
    sdl.setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl.initSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return 0; // no controller support here: keys alone, and nothing said
    gamepadReady = 1;
    if (!gamepadQuitRegistered) {
        gamepadQuitRegistered = 1;
        atexit(gamepadQuit);
    }
    return 1;
}

void gamepadInitLater(const char *deviceDir)
{
    gamepadStartPending = 1;
    snprintf(gamepadDeviceDir, sizeof gamepadDeviceDir, "%s", deviceDir);
}

// The support starts at the first poll where a pad may be there already (or
// where the device folder cannot be watched), else at the poll that notices
// a device file appear; SDL's start queues the pads it finds, so they are
// opened and played in that same poll.
static void gamepadStartWhenNeeded(void)
{
    if (gamepadStartPending) {
        gamepadStartPending = 0;
        if (gamepadSdlPresent() || gamepadWatchOpen(gamepadDeviceDir) != 0)
            gamepadInit();
        else
            gamepadWatching = 1;
    } else if (gamepadWatching && gamepadWatchPoll()) {
        gamepadInit();
    }
}

// Each event presses one input at the most, so a full list leaves the rest
// of the queue to the next poll.
int gamepadPoll(int *inputs, int capacity)
{
    gamepadStartWhenNeeded();
    if (!gamepadReady)
        return 0;
    int count = 0;
    SDL_Event event;
    while (count < capacity && sdl.pollEvent(&event)) {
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
    gamepadStartPending = gamepadWatching = 0;
    gamepadWatchClose();
    if (!gamepadReady)
        return;
    for (GamepadSlot &slot : pads)
        if (slot.controller)
            gamepadClose(slot.id);
    sdl.quit();
    gamepadReady = 0;
}
