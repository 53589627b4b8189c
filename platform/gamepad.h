// gamepad.h -- game controllers: the presses since the last look, and the key each stands for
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
enum GamepadAxis { GAMEPAD_AXIS_X = 0,
                   GAMEPAD_AXIS_Y = 1 };

// A push counts once the axis is past half-way; the next push on that axis
// needs the stick back inside a quarter first.
enum { GAMEPAD_STICK_PUSH = 16384,
       GAMEPAD_STICK_BACK = 8192 };

// Which of the game's two kinds of key a binding presses.
enum GamepadKeyKind { GAMEPAD_KEYBOARD = 0,
                      GAMEPAD_SPECIAL = 1 };

// One input and the key it presses.
struct GamepadBinding {
    int input; // a GamepadInput
    int kind;  // GAMEPAD_KEYBOARD (a character code) or GAMEPAD_SPECIAL (a GLUT special key)
    int key;   // the character code or special key it presses
};

// A game's whole mapping.
struct GamepadMap {
    const GamepadBinding *bindings; // inputs not listed press nothing
    int count;                      // entries in bindings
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

// The map's binding for an input, or null: an input the map does not bind presses nothing.
const GamepadBinding *gamepadFind(const GamepadMap *map, int input);

// ---- the browser's standard layout, over plain data ----

// The Gamepad API's standard layout has 17 buttons, numbered otherwise than
// GamepadInput: 0 A, 1 B, 2 X, 3 Y, 4 and 5 the shoulders, 6 and 7 the
// triggers, 8 BACK, 9 START, 10 and 11 the stick clicks, 12 to 15 the D-pad
// up, down, left and right, 16 GUIDE. Its axes 0 and 1 are the left stick.
enum { GAMEPAD_STANDARD_BUTTONS = 17 };

// What one look at one place of the browser's list of pads found.
struct GamepadReading {
    int connected;                                   // 0: no pad in this place
    unsigned char pressed[GAMEPAD_STANDARD_BUTTONS]; // 1 while the button is down
    double stick[2];                                 // the left stick's x and y, -1..1 (y grows downwards)
};

// What the page copies of one place of the browser's list: the pad's own
// counts, as it reports them, and of its buttons and axes no more than these
// arrays hold (the page is given their sizes and checks its counts before it
// copies anything), so that no pad, however many buttons it has, writes past them.
struct GamepadReport {
    int connected;                                   // 0: no pad in this place
    int standard;                                    // 1: the browser gives it in the standard layout
    int buttons;                                     // the buttons the pad reports, any number
    int axes;                                        // the axes it reports, any number
    unsigned char pressed[GAMEPAD_STANDARD_BUTTONS]; // its first buttons, 1 while down
    double axis[2];                                  // its first two axes
};

// One place of the browser's list between two looks.
struct GamepadPlace {
    int open;           // 1 while a pad is in this place
    GamepadState state; // what it holds down
};

// What a report says in the standard layout: no pad unless it is connected
// and in that layout; of its buttons and axes only those that the pad reports
// and the report holds count (any others are up, and the stick in the middle).
void gamepadReadReport(const GamepadReport *report, GamepadReading *reading);

// The input a button of the standard layout stands for, or -1 (the triggers,
// and numbers outside the layout).
int gamepadStandardInput(int button);

// A stick reading of the browser's -1..1 in the pad's units, -32768..32767,
// so that the stick's thresholds are the same as on the desktop.
int gamepadStickUnits(double value);

// One look at one place: writes the inputs pressed since the last look into
// inputs (room for capacity), buttons first, and returns how many. A pad
// pulled out is forgotten at once, buttons held and all; a pad seen for the
// first time presses what it holds, as a pad just opened does. Inputs beyond
// capacity wait for the next look.
int gamepadLook(GamepadPlace *place, const GamepadReading *reading, int *inputs, int capacity);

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

// Presses one poll hands back at the most; any more wait for the next poll.
enum { GAMEPAD_POLL_MAX = 32 };

// Called at the start of each game tick: opens pads plugged in, closes pads
// pulled out, and writes the inputs pressed since the last call, oldest
// first, into inputs (room for capacity). Returns how many it wrote.
int gamepadPoll(int *inputs, int capacity);

// Pads open now.
int gamepadCount(void);

// Closes every pad and the controller support, and stops a watch that
// gamepadInitLater began; gamepadInit opens them again. Registered to run
// when the program ends.
void gamepadQuit(void);
