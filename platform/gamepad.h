// gamepad.h -- game controllers: each press handed to the game as the key it stands for
#pragma once

// What a pad can press: the standard controller buttons in SDL's order, then
// the left stick pushed past half-way in one of four directions.
enum GamepadInput {
    GAMEPAD_A = 0,
    GAMEPAD_B,
    GAMEPAD_X,
    GAMEPAD_Y,
    GAMEPAD_BACK,
    GAMEPAD_GUIDE,
    GAMEPAD_START,
    GAMEPAD_LEFT_STICK_CLICK,
    GAMEPAD_RIGHT_STICK_CLICK,
    GAMEPAD_LEFT_SHOULDER,
    GAMEPAD_RIGHT_SHOULDER,
    GAMEPAD_DPAD_UP,
    GAMEPAD_DPAD_DOWN,
    GAMEPAD_DPAD_LEFT,
    GAMEPAD_DPAD_RIGHT,
    GAMEPAD_BUTTON_COUNT, // the buttons end here; the stick's pushes follow
    GAMEPAD_STICK_LEFT = GAMEPAD_BUTTON_COUNT,
    GAMEPAD_STICK_RIGHT,
    GAMEPAD_STICK_UP,
    GAMEPAD_STICK_DOWN,
    GAMEPAD_INPUT_COUNT
};

// The left stick's two axes, as the pad reports them (-32768..32767; y grows downwards).
enum GamepadAxis { GAMEPAD_AXIS_X = 0, GAMEPAD_AXIS_Y = 1 };

// A push counts once the axis is past half-way; the next push on that axis
// needs the stick back inside a quarter first.
enum { GAMEPAD_STICK_PUSH = 16384, GAMEPAD_STICK_BACK = 8192 };

// Which of the game's two key callbacks a binding goes to.
enum GamepadKeyKind { GAMEPAD_KEYBOARD = 0, GAMEPAD_SPECIAL = 1 };

// One input and the key it presses.
struct GamepadBinding {
    int input; // a GamepadInput
    int kind;  // GAMEPAD_KEYBOARD (a character code) or GAMEPAD_SPECIAL (a GLUT special key)
    int key;   // the code handed to that callback
};

// A game's whole mapping, and the callbacks its keys go to.
struct GamepadMap {
    const GamepadBinding *bindings;                 // inputs not listed press nothing
    int count;                                      // entries in bindings
    void (*keyboard)(unsigned char key, int x, int y); // the game's keyboard callback
    void (*special)(int key, int x, int y);         // its special-key callback (may be null)
};

// What one open pad holds down right now.
struct GamepadState {
    unsigned char held[GAMEPAD_BUTTON_COUNT]; // 1 while a button is down
    signed char stick[2];                     // per axis: -1 or +1 once pushed, 0 when back
};

// ---- the rules, over plain data ----

// A button went down (down 1) or up (down 0): the input pressed, or -1 when
// nothing is (a release, a button already held, or one outside the standard layout).
int gamepadButton(GamepadState *pad, int button, int down);

// The stick's axis moved to value: the push it makes, or -1.
int gamepadStick(GamepadState *pad, int axis, int value);

// The map's binding for an input, or null.
const GamepadBinding *gamepadFind(const GamepadMap *map, int input);

// Hands an input to the game exactly as the key it stands for; an input the
// map does not bind does nothing.
void gamepadPress(const GamepadMap *map, int input);

// ---- the device ----

// Opens the game-controller support and nothing else of the platform; silent.
// Returns 1 when pads can be used, 0 where there is no controller support
// (the game then runs as without a pad). Pads plugged in later are found by gamepadPoll.
int gamepadInit(void);

// Leaves gamepadInit to gamepadPoll, so that nothing of SDL is loaded before
// the game's first frame (GLUT draws it as soon as the window shows, before
// the first tick), nor at all while no pad can be there. The first poll starts
// the support when a device file a pad can be read through is in deviceDir
// (or SDL is in the program already); otherwise it watches deviceDir, and
// the poll that notices such a file appear starts it. A pad plugged in
// before start-up works from the first poll on, one plugged in later from
// the poll that notices it.
void gamepadInitLater(const char *deviceDir = "/dev");

// Called at the start of each game tick: opens pads plugged in, closes pads
// pulled out, and hands every press since the last call to the game.
void gamepadPoll(const GamepadMap *map);

// Pads open now.
int gamepadCount(void);

// Closes every pad and the controller support, and stops a watch that
// gamepadInitLater began; gamepadInit opens them again. Registered to run
// when the program ends.
void gamepadQuit(void);
