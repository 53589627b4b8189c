// fuzz_game.cpp -- plays arbitrary bytes into a game's callbacks as keys, ticks and frames
#include "tools/fuzz/fuzz_game.h"

#include "draw/scene.h"
#include "tests/support/fake_clock.h"
#include "tools/fuzz/gl_balance.h"

#include <stdio.h>
#include <stdlib.h>

enum {
    KEY_ESC = 27,
    GL_MODELVIEW_STACK = 32, // the depths every GL guarantees
    GL_ATTRIB_STACK = 16,
    TICK_RUN = 32 // the most ticks of one op
};

static const unsigned char gameKeys[4] = {13, 'z', 'x', 'Z'}; // ENTER and the sprint's letters

static uint64_t clockMillis; // the script's clock, whole milliseconds since start

void fuzzFail(const char *what)
{
    fprintf(stderr, "fuzz: %s\n", what);
    abort();
}

// Moves the clock forward and hands the reading to the game's clock.
static void fuzzClockForward(uint64_t millis)
{
    clockMillis += millis;
    fakeClockSet((float)((double)clockMillis / 1000.0));
}

// The special-key code an argument stands for: mostly arrows, now and then
// a function, page or modifier key.
static int fuzzSpecialKey(uint8_t a)
{
    if (a >= 128)
        return a - 128;
    if (a >= 100 && a <= 103)
        return a;
    return 100 + a % 4;
}

// Mouse buttons, drags and window sizes, which the games must ignore.
static void fuzzPointer(uint8_t a)
{
    switch (a % 3) {
    case 0: onMouse(a / 3 % 3, a / 9 % 2, a, a); break;
    case 1: onMotion(a * 3, a); break;
    default: onReshape(a * 4, a % 16 * 40); break; // heights of 0 too
    }
}

// The driver's own rules, after every step.
static void fuzzCheckCalls(const FuzzGame &game, const FuzzStep &step)
{
    if (glNull.matrixDepth != 0 || glNull.attribDepth != 0 || glNull.insidePrimitive)
        fuzzFail("a callback left a matrix, an attribute group or a primitive open");
    if (glNull.misuses != 0)
        fuzzFail("a restore without a save, or a primitive begun inside another");
    if (glNull.matrixDeepest > GL_MODELVIEW_STACK || glNull.attribDeepest > GL_ATTRIB_STACK)
        fuzzFail("a frame saved more matrices or attribute groups than GL holds");
    if (step.kind == FUZZ_KEY || step.kind == FUZZ_SPECIAL || step.kind == FUZZ_TICK) {
        if (glNull.redisplays == 0)
            fuzzFail("a key or a tick asked for no redisplay");
    }
    if (step.kind == FUZZ_TICK) {
        if (glNull.timersArmed != 1 || glNull.timerMillis != (unsigned)game.game->tickMillis || glNull.timer != gameTick)
            fuzzFail("a tick did not re-arm its timer once with its own period: the game would freeze");
    } else if (glNull.timersArmed != 0) {
        fuzzFail("a callback other than the tick armed a timer");
    }
}

// Runs one callback step, then every check.
static void fuzzStep(const FuzzGame &game, FuzzStepKind kind, int key, uint64_t millis)
{
    FuzzStep step = {kind, key};
    glNullResetCalls();
    switch (kind) {
    case FUZZ_KEY: gameKeyboard((unsigned char)key, 0, 0); break;
    case FUZZ_SPECIAL: gameSpecialKey(key, 0, 0); break;
    case FUZZ_TICK:
        fuzzClockForward(millis);
        gameTick(0);
        break;
    case FUZZ_DISPLAY: game.game->display(); break;
    case FUZZ_POINTER: fuzzPointer((uint8_t)key); break;
    }
    fuzzCheckCalls(game, step);
    game.check(step);
}

void fuzzGamePlay(const FuzzGame &game, const uint8_t *data, size_t size)
{
    gameUse(game.game);
    clockMillis = 0;
    fakeClockSet(0.0f);
    glNullReset();
    for (size_t i = 0; i < size; i += 2) {
        uint8_t op = data[i];
        uint8_t a = i + 1 < size ? data[i + 1] : 0;
        switch (op % 8) {
        case 0:
            if (a != KEY_ESC)
                fuzzStep(game, FUZZ_KEY, a, 0);
            break;
        case 1: fuzzStep(game, FUZZ_SPECIAL, fuzzSpecialKey(a), 0); break;
        case 2: fuzzStep(game, FUZZ_TICK, 0, a); break;
        case 3: fuzzStep(game, FUZZ_TICK, 0, (uint64_t)a * 1000); break;
        case 4: fuzzStep(game, FUZZ_DISPLAY, 0, 0); break;
        case 5:
            for (int tick = 0; tick <= a % TICK_RUN; tick++)
                fuzzStep(game, FUZZ_TICK, 0, (uint64_t)game.game->tickMillis);
            fuzzStep(game, FUZZ_DISPLAY, 0, 0);
            break;
        case 6: fuzzStep(game, FUZZ_POINTER, a, 0); break;
        default: fuzzStep(game, FUZZ_KEY, gameKeys[a % 4], 0); break;
        }
    }
}
