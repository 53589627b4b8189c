// platform_gamepad.cpp -- a gamepad presses the keys the games know: rules, maps, the browser's layout, and real pads through SDL
#include <gtest/gtest.h>

#include <GL/glut.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gamepad.h"
#include "puzzle/pad.h"
#include "sprint/pad.h"
#include "shell/game.h"
#include "sprint/game.h"
#include "sprint/rules.h"
#include "tests/support/gl_record.h"

#ifdef PUDWIG_GAMEPAD_SDL
#include <SDL.h>

#include "tests/support/virtual_pad.h"
#endif

namespace {

// ---- what an input presses in a game: "k122" for a key, "s101" for a special key ----

std::string pressed(const GamepadMap &map, int input)
{
    const GamepadBinding *binding = gamepadFind(&map, input);
    if (!binding)
        return "";
    return (binding->kind == GAMEPAD_KEYBOARD ? "k" : "s") + std::to_string(binding->key);
}

const char *const INPUT_NAMES[GAMEPAD_INPUT_COUNT] = {
    // clang-format off
    "A", "B", "X", "Y", "BACK", "GUIDE", "START", "left stick click", "right stick click",
    "left shoulder", "right shoulder", "D-pad up", "D-pad down", "D-pad left", "D-pad right",
    "stick left", "stick right", "stick up", "stick down",
    // clang-format on
};

// What every input of the pad must press in each game; "" is nothing.
struct GameKeys {
    const char *game;
    const GamepadMap *map;
    const char *keys[GAMEPAD_INPUT_COUNT];
};

const GameKeys GAME_KEYS[] = {
    {"sprint", &racePadMap, {"k122", "k120", "", "", "", "", "k13", "", "", "k122", "k120", "", "", "", "", "", "", "", ""}},
    {"puzzle", &puzzlePadMap, {"k13", "", "", "", "", "", "k13", "", "", "", "", "s101", "s103", "s100", "s102", "s100", "s102", "s101", "s103"}},
};

// ---- the rules, over plain data ----

TEST(GamepadRules, EveryInputPressesItsGamesKeyAndNothingElse)
{
    for (const GameKeys &game : GAME_KEYS) {
        for (int input = 0; input < GAMEPAD_INPUT_COUNT; input++)
            EXPECT_EQ(pressed(*game.map, input), game.keys[input]) << game.game << ": " << INPUT_NAMES[input];
    }
}

TEST(GamepadRules, AButtonPressesOnItsWayDownOnly)
{
    struct Step {
        int button, down, pressed; // pressed: the input it presses, or -1
    } steps[] = {
        {GAMEPAD_A, 1, GAMEPAD_A}, // down: a press
        {GAMEPAD_A, 1, -1},        // reported down again while held: nothing more
        {GAMEPAD_B, 1, GAMEPAD_B}, // another button while A is held
        {GAMEPAD_A, 0, -1},        // up: nothing
        {GAMEPAD_A, 0, -1},
        {GAMEPAD_A, 1, GAMEPAD_A},     // down again: the next press
        {GAMEPAD_BUTTON_COUNT, 1, -1}, // outside the standard layout (SDL's paddles, touchpad)
        {20, 1, -1},
        {-1, 1, -1},
    };
    GamepadState pad = {};
    for (const Step &s : steps)
        EXPECT_EQ(gamepadButton(&pad, s.button, s.down), s.pressed)
            << "button " << s.button << (s.down ? " down" : " up");
}

TEST(GamepadRules, TheStickPushesPastHalfWayAndRearmsInsideAQuarter)
{
    const int L = GAMEPAD_STICK_LEFT, R = GAMEPAD_STICK_RIGHT, U = GAMEPAD_STICK_UP,
              D = GAMEPAD_STICK_DOWN, X = GAMEPAD_AXIS_X, Y = GAMEPAD_AXIS_Y;
    struct Move {
        int axis, value, pushed; // pushed: the input it presses, or -1
    } moves[] = {
        {X, 16384, -1}, // exactly half-way is not past it
        {X, 16385, R},  // one past: a push
        {X, 32767, -1}, // further out: the same push
        {X, 8192, -1},  // exactly a quarter is not inside it ...
        {X, 16385, -1}, // ... so out again is no new push
        {X, 8191, -1},  // inside a quarter: re-armed
        {X, 16385, R},  // the next push
        {X, 0, -1},
        {X, -16384, -1},
        {X, -16385, L},
        {X, -8192, -1},
        {X, -16385, -1},
        {X, -8191, -1},
        {X, -32768, L},
        {X, 32767, R},  // reported straight from the far side: the stick crossed the middle
        {Y, -16385, U}, // y grows downwards: up is negative, and the axes count apart
        {Y, 16385, D},
        {X, 16385, -1}, // x is still pushed right
        {Y, 0, -1},
        {Y, 20000, D},
        {2, 32767, -1}, // any other axis
    };
    GamepadState pad = {};
    for (const Move &m : moves)
        EXPECT_EQ(gamepadStick(&pad, m.axis, m.value), m.pushed)
            << (m.axis == X ? "x" : "y") << " to " << m.value;
}

// ---- the browser's standard layout ----

// One look at a place whose pad holds the given standard buttons down and its
// stick at x, y; the inputs it presses.
std::vector<int> look(GamepadPlace *place, std::vector<int> held, double x = 0, double y = 0,
                      int capacity = GAMEPAD_POLL_MAX)
{
    GamepadReading reading = {};
    reading.connected = 1;
    for (int button : held)
        reading.pressed[button] = 1;
    reading.stick[0] = x;
    reading.stick[1] = y;
    int inputs[GAMEPAD_POLL_MAX];
    int count = gamepadLook(place, &reading, inputs, capacity);
    return std::vector<int>(inputs, inputs + count);
}

std::vector<int> unplugged(GamepadPlace *place)
{
    GamepadReading reading = {};
    int inputs[GAMEPAD_POLL_MAX];
    int count = gamepadLook(place, &reading, inputs, GAMEPAD_POLL_MAX);
    return std::vector<int>(inputs, inputs + count);
}

const std::vector<int> NONE;

TEST(GamepadStandard, EachButtonOfTheBrowsersLayoutPressesItsInputOnTheWayDown)
{
    // The browser's button numbers and the input each must press (-1: none).
    const int expected[GAMEPAD_STANDARD_BUTTONS] = {
        // clang-format off
        GAMEPAD_A, GAMEPAD_B, GAMEPAD_X, GAMEPAD_Y, GAMEPAD_LEFT_SHOULDER, GAMEPAD_RIGHT_SHOULDER,
        -1, -1, // the triggers
        GAMEPAD_BACK, GAMEPAD_START, GAMEPAD_LEFT_STICK_CLICK, GAMEPAD_RIGHT_STICK_CLICK,
        GAMEPAD_DPAD_UP, GAMEPAD_DPAD_DOWN, GAMEPAD_DPAD_LEFT, GAMEPAD_DPAD_RIGHT, GAMEPAD_GUIDE,
        // clang-format on
    };
    for (int button = 0; button < GAMEPAD_STANDARD_BUTTONS; button++) {
        GamepadPlace place = {};
        EXPECT_EQ(look(&place, {}), NONE);
        std::vector<int> down;
        if (expected[button] >= 0)
            down.push_back(expected[button]);
        EXPECT_EQ(look(&place, {button}), down) << "standard button " << button << " down";
        EXPECT_EQ(look(&place, {button}), NONE) << "standard button " << button << " held";
        EXPECT_EQ(look(&place, {}), NONE) << "standard button " << button << " up";
        EXPECT_EQ(look(&place, {button}), down) << "standard button " << button << " down again";
        if (expected[button] < 0)
            continue;
        for (const GameKeys &game : GAME_KEYS) // what that presses in each game, BACK and GUIDE nothing
            EXPECT_EQ(pressed(*game.map, down[0]), game.keys[expected[button]])
                << game.game << ": standard button " << button;
    }
    EXPECT_EQ(gamepadStandardInput(-1), -1);
    EXPECT_EQ(gamepadStandardInput(GAMEPAD_STANDARD_BUTTONS), -1);
}

// The page copies a pad's counts as reported and at most the report's arrays
// of its buttons and axes; only what both hold is read, whatever the counts say.
TEST(GamepadStandard, AReportIsReadOnlyAsFarAsThePadAndTheReportBothReach)
{
    struct Case {
        int connected, standard, buttons, axes;
        int reads;       // a pad is read at all
        int pressedUpTo; // buttons 0 .. pressedUpTo - 1 read as down, the rest up
        double x, y;     // the stick as read
        const char *what;
    } cases[] = {
        {1, 1, 17, 4, 1, 17, 0.75, -0.75, "the standard layout's 17 buttons and 4 axes"},
        {1, 1, 240, 40, 1, 17, 0.75, -0.75, "240 buttons and 40 axes: the standard layout's only"},
        {1, 1, 16, 4, 1, 16, 0.75, -0.75, "16 buttons: no GUIDE, whatever the report holds there"},
        {1, 1, 4, 1, 1, 4, 0.75, 0, "4 buttons and one axis"},
        {1, 1, 0, 0, 1, 0, 0, 0, "no buttons and no axes"},
        {1, 1, -5, -1, 1, 0, 0, 0, "counts below zero"},
        {1, 0, 17, 4, 0, 0, 0, 0, "another layout"},
        {0, 1, 17, 4, 0, 0, 0, 0, "a place whose pad is gone"},
    };
    for (const Case &c : cases) {
        GamepadReport report;
        memset(&report, 0, sizeof report);
        report.connected = c.connected;
        report.standard = c.standard;
        report.buttons = c.buttons;
        report.axes = c.axes;
        memset(report.pressed, 1, sizeof report.pressed); // every button the report holds is down
        report.axis[0] = 0.75;
        report.axis[1] = -0.75;
        GamepadReading reading;
        memset(&reading, 0xff, sizeof reading); // nothing of an earlier reading may stay
        gamepadReadReport(&report, &reading);
        EXPECT_EQ(reading.connected, c.reads) << c.what;
        for (int button = 0; button < GAMEPAD_STANDARD_BUTTONS; button++)
            EXPECT_EQ(reading.pressed[button], button < c.pressedUpTo ? 1 : 0) << c.what << ": button " << button;
        EXPECT_EQ(reading.stick[0], c.x) << c.what;
        EXPECT_EQ(reading.stick[1], c.y) << c.what;
    }
}

TEST(GamepadStandard, TheBrowsersStickReadingsKeepTheDesktopsThresholds)
{
    struct Units {
        double reading;
        int units;
    } units[] = {
        // clang-format off
        {0, 0}, {0.5, 16384}, {-0.5, -16384}, {0.25, 8192}, {-0.25, -8192}, {1, 32767}, {-1, -32768},
        {1.5, 32767}, {-7, -32768}, {HUGE_VAL, 32767}, {-HUGE_VAL, -32768}, {NAN, 0},
        // clang-format on
    };
    for (const Units &u : units)
        EXPECT_EQ(gamepadStickUnits(u.reading), u.units) << "reading " << u.reading;

    const int L = GAMEPAD_STICK_LEFT, R = GAMEPAD_STICK_RIGHT, U = GAMEPAD_STICK_UP, D = GAMEPAD_STICK_DOWN;
    struct Move {
        double x, y;
        int pushed; // the input it presses, or -1
    } moves[] = {
        {0.5, 0, -1},    // exactly half-way is not past it
        {0.5001, 0, R},  // just past: a push
        {1, 0, -1},      // further out: the same push
        {0.25, 0, -1},   // exactly a quarter is not inside it ...
        {0.9, 0, -1},    // ... so out again is no new push
        {0.2499, 0, -1}, // inside a quarter: re-armed
        {0.9, 0, R},     // the next push
        {-1, 0, L},      // straight to the far side
        {0, 0, -1},
        {0, -0.8, U}, // y grows downwards
        {0, 0.8, D},
        {NAN, 0.8, -1}, // a reading that is no number counts as the middle
        {0.8, 0.8, R},
    };
    GamepadPlace place = {};
    for (const Move &m : moves) {
        std::vector<int> pushed;
        if (m.pushed >= 0)
            pushed.push_back(m.pushed);
        EXPECT_EQ(look(&place, {}, m.x, m.y), pushed) << "stick to " << m.x << ", " << m.y;
    }
}

TEST(GamepadStandard, APadPulledOutIsForgottenAndPressesWhatItHoldsWhenItComesBack)
{
    GamepadPlace place = {};
    EXPECT_EQ(unplugged(&place), NONE) << "an empty place";
    EXPECT_EQ(place.open, 0);
    EXPECT_EQ(look(&place, {0}, 1, 0), (std::vector<int>{GAMEPAD_A, GAMEPAD_STICK_RIGHT}))
        << "a pad seen for the first time presses what it holds";
    EXPECT_EQ(place.open, 1);
    EXPECT_EQ(look(&place, {0}, 1, 0), NONE);
    EXPECT_EQ(unplugged(&place), NONE) << "pulled out with A held and the stick pushed: no release, no key";
    EXPECT_EQ(place.open, 0);
    EXPECT_EQ(look(&place, {0}, 1, 0), (std::vector<int>{GAMEPAD_A, GAMEPAD_STICK_RIGHT}))
        << "plugged in again, holding the same";
}

TEST(GamepadStandard, PressesBeyondAPollsRoomWaitForTheNextPoll)
{
    GamepadPlace place = {};
    EXPECT_EQ(look(&place, {0, 1, 9}, -1, 0, 2), (std::vector<int>{GAMEPAD_A, GAMEPAD_B}));
    EXPECT_EQ(look(&place, {0, 1, 9}, -1, 0), (std::vector<int>{GAMEPAD_START, GAMEPAD_STICK_LEFT}));
    EXPECT_EQ(look(&place, {0, 1, 9}, -1, 0), NONE);
}

#ifdef PUDWIG_GAMEPAD_SDL

// ---- real pads: SDL's virtual joystick in the standard controller layout ----

struct VirtualPad {
    SDL_Joystick *handle; // the test's own handle, to move its buttons and axes
};

VirtualPad padAttach(void)
{
    VirtualPad pad = {virtualPadAttach("test pad")};
    EXPECT_NE(pad.handle, nullptr) << SDL_GetError();
    return pad;
}

void padDetach(VirtualPad *pad)
{
    virtualPadDetach(pad->handle);
    pad->handle = NULL;
}

void padButton(const VirtualPad &pad, int button, int down)
{
    SDL_JoystickSetVirtualButton(pad.handle, button, (Uint8)down);
}

void padAxis(const VirtualPad &pad, int axis, int value)
{
    SDL_JoystickSetVirtualAxis(pad.handle, axis, (Sint16)value);
}

class GamepadSdl : public ::testing::Test {
  protected:
    const GamepadMap &sprint = racePadMap;
    const GamepadMap &puzzle = puzzlePadMap;

    void SetUp() override
    {
        ASSERT_EQ(gamepadInit(), 1) << "SDL's controller support did not start: " << SDL_GetError();
        tick(sprint); // nothing from earlier tests
    }
    void TearDown() override { gamepadQuit(); }

    // One game tick's poll; the keys its inputs press in that game.
    static std::vector<std::string> tick(const GamepadMap &map)
    {
        int inputs[GAMEPAD_POLL_MAX];
        int count = gamepadPoll(inputs, GAMEPAD_POLL_MAX);
        std::vector<std::string> keys;
        for (int i = 0; i < count; i++)
            if (!pressed(map, inputs[i]).empty())
                keys.push_back(pressed(map, inputs[i]));
        return keys;
    }
};

const std::vector<std::string> NOTHING;

TEST_F(GamepadSdl, EveryButtonOfARealPadPressesItsGamesKey)
{
    for (const GameKeys &game : GAME_KEYS) {
        const GamepadMap &map = *game.map;
        VirtualPad pad = padAttach();
        EXPECT_EQ(tick(map), NOTHING) << game.game << ": the pad plugged in pressed something";
        EXPECT_EQ(gamepadCount(), 1);
        for (int button = 0; button < GAMEPAD_BUTTON_COUNT; button++) {
            padButton(pad, button, 1);
            std::vector<std::string> expected;
            if (game.keys[button][0])
                expected.push_back(game.keys[button]);
            EXPECT_EQ(tick(map), expected) << game.game << ": " << INPUT_NAMES[button] << " down";
            padButton(pad, button, 0);
            EXPECT_EQ(tick(map), NOTHING) << game.game << ": " << INPUT_NAMES[button] << " up";
        }
        padDetach(&pad);
        tick(map);
    }
}

TEST_F(GamepadSdl, HoldingAButtonPressesOnce)
{
    VirtualPad pad = padAttach();
    tick(sprint);
    padButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    EXPECT_EQ(tick(sprint), std::vector<std::string>{"k122"});
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(tick(sprint), NOTHING) << "A held for " << i + 1 << " more ticks";
    padButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
    EXPECT_EQ(tick(sprint), NOTHING);
    padButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    EXPECT_EQ(tick(sprint), std::vector<std::string>{"k122"}) << "A pressed again";
    padDetach(&pad);
}

TEST_F(GamepadSdl, TheLeftStickIsOneArrowPerPush)
{
    VirtualPad pad = padAttach();
    tick(puzzle);
    struct Move {
        int axis, value;
        const char *key; // "" for nothing
    } moves[] = {
        // clang-format off
        {SDL_CONTROLLER_AXIS_LEFTX, 16384, ""},     {SDL_CONTROLLER_AXIS_LEFTX, 16385, "s102"},
        {SDL_CONTROLLER_AXIS_LEFTX, 8192, ""},      {SDL_CONTROLLER_AXIS_LEFTX, 30000, ""},
        {SDL_CONTROLLER_AXIS_LEFTX, 8191, ""},      {SDL_CONTROLLER_AXIS_LEFTX, 16385, "s102"},
        {SDL_CONTROLLER_AXIS_LEFTX, 0, ""},         {SDL_CONTROLLER_AXIS_LEFTX, -16385, "s100"},
        {SDL_CONTROLLER_AXIS_LEFTX, 0, ""},         {SDL_CONTROLLER_AXIS_LEFTY, -16385, "s101"},
        {SDL_CONTROLLER_AXIS_LEFTY, 0, ""},         {SDL_CONTROLLER_AXIS_LEFTY, 32767, "s103"},
        {SDL_CONTROLLER_AXIS_LEFTY, 0, ""},
        // the right stick and the triggers press nothing
        {SDL_CONTROLLER_AXIS_RIGHTX, 32767, ""},    {SDL_CONTROLLER_AXIS_RIGHTY, -32768, ""},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, ""}, {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, ""},
        // clang-format on
    };
    for (const Move &m : moves) {
        padAxis(pad, m.axis, m.value);
        std::vector<std::string> expected;
        if (m.key[0])
            expected.push_back(m.key);
        EXPECT_EQ(tick(puzzle), expected) << "axis " << m.axis << " to " << m.value;
    }
    padDetach(&pad);
}

TEST_F(GamepadSdl, PadsComeAndGoWhileTheGameRuns)
{
    EXPECT_EQ(tick(sprint), NOTHING) << "no pad at all";
    EXPECT_EQ(gamepadCount(), 0);

    VirtualPad first = padAttach(); // plugged in mid-game
    EXPECT_EQ(tick(sprint), NOTHING);
    EXPECT_EQ(gamepadCount(), 1);
    padButton(first, SDL_CONTROLLER_BUTTON_A, 1);
    EXPECT_EQ(tick(sprint), std::vector<std::string>{"k122"});

    padDetach(&first); // pulled out with A held: no release, no key
    EXPECT_EQ(tick(sprint), NOTHING);
    EXPECT_EQ(gamepadCount(), 0);

    VirtualPad second = padAttach();
    VirtualPad third = padAttach(); // two at once: both play
    EXPECT_EQ(tick(sprint), NOTHING);
    EXPECT_EQ(gamepadCount(), 2);
    padButton(second, SDL_CONTROLLER_BUTTON_A, 1);
    EXPECT_EQ(tick(sprint), std::vector<std::string>{"k122"}) << "A on a pad plugged in again";
    padButton(third, SDL_CONTROLLER_BUTTON_B, 1);
    EXPECT_EQ(tick(sprint), std::vector<std::string>{"k120"}) << "B on the other pad";
    padDetach(&second);
    padDetach(&third);
    EXPECT_EQ(tick(sprint), NOTHING);
    EXPECT_EQ(gamepadCount(), 0);
}

TEST_F(GamepadSdl, WithoutControllerSupportThePollDoesNothing)
{
    VirtualPad pad = padAttach();
    tick(sprint);
    padButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    gamepadQuit(); // as where SDL could not start: never initialised
    EXPECT_EQ(gamepadCount(), 0);
    EXPECT_EQ(tick(sprint), NOTHING);
}

// The real map reaches the race's own rules through the game's key callback:
// A, B alternate as z, x do, A, A counts once, and pulling the pad out
// mid-race changes nothing.
TEST_F(GamepadSdl, APadRunsTheRaceAsTheKeysDo)
{
    gameUse(&sprintGame);
    glRecordReset();
    race = RaceState();
    race.started = 1;
    race.running = 1;
    race.armSwing = race.legSwing = 1;
    VirtualPad pad = padAttach();
    gamePadPresses();
    const int presses[] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                           SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                           SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_A};
    for (int button : presses) {
        padButton(pad, button, 1);
        gamePadPresses();
        padButton(pad, button, 0);
        gamePadPresses();
    }
    RaceState keys = RaceState();
    keys.started = keys.running = 1;
    keys.armSwing = keys.legSwing = 1;
    RaceState saved = race;
    race = keys;
    for (char key : std::string("zxzxzz"))
        gameKeyboard((unsigned char)key, 0, 0);
    keys = race;
    race = saved;
    EXPECT_EQ(race.speed, keys.speed) << "the pad counted other presses than z x z x z z";
    EXPECT_EQ(race.lastKey, 'z');
    EXPECT_EQ(glRecordNamed("glutPostRedisplay").size(), 12u) << "every press asks for a redisplay";

    padButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
    padDetach(&pad); // pulled out mid-race, B held
    gamePadPresses();
    EXPECT_EQ(std::memcmp(&race, &saved, sizeof race), 0) << "unplugging the pad changed the race";
}

#endif

} // namespace
