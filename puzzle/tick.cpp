// tick.cpp -- the puzzle's timer: clock, clear test, five-tick step, fall
#include "puzzle/tick.h"

#include <GL/glut.h>
#include <stdlib.h>

#include "draw/figure.h"
#include "platform/clock.h"
#include "puzzle/board.h"

enum { STEP_TICKS = 5, TURN_TICKS = 3, TICK_MILLIS = 20 };

static const float glidePerTick = 0.2f; // one tile over the five ticks of a step
static const float fallPerTick = 0.2f;  // ten tiles a second

// How much facing turns on each of a step's first three ticks, for the
// difference r = (start - target) mod 360: quarter turns the short way, half
// turns by the sign of r. facing is never wrapped, so only r decides.
static float turnPerTick(int r)
{
    switch (r) {
    case 90: return -30.0f;
    case -90: return 30.0f;
    case 180: return -60.0f;
    case -180: return 60.0f;
    case 270: return 30.0f;
    case -270: return -30.0f;
    default: return 0.0f;
    }
}

// One tick of a step: turn (first three ticks), swing the limbs, glide the
// board a fifth of a tile, and end the step on its fifth tick.
static void stepAdvance(void)
{
    if (puzzle.stepTick < TURN_TICKS) {
        int difference = (int)(puzzle.stepStartFacing - puzzle.targetFacing);
        puzzle.facing += turnPerTick(difference % 360);
    }

    // 0, 22.5, 45, 22.5, 0 over the five ticks: arms and legs swing in opposition.
    float swing = 45.0f - (float)abs(2 - puzzle.stepTick) * 22.5f;
    figurePose.arm1Shoulder = swing;
    figurePose.arm2Shoulder = -swing;
    figurePose.leg1Hip = -swing;
    figurePose.leg2Hip = swing;

    if (puzzle.targetFacing == 180.0f)
        puzzle.glideColumn += glidePerTick;
    else if (puzzle.targetFacing == 0.0f)
        puzzle.glideColumn -= glidePerTick;
    else if (puzzle.targetFacing == 90.0f)
        puzzle.glideRow += glidePerTick;
    else if (puzzle.targetFacing == 270.0f)
        puzzle.glideRow -= glidePerTick;

    puzzle.stepTick += 1;
    if (puzzle.stepTick == STEP_TICKS)
        puzzle.stepping = 0;
}

// The clear is tested before the step animation, so a stage counts as cleared
// one tick after its last step has ended; a fall waits for the step that
// entered the tile twice to finish gliding over the gap.
void puzzleAdvance(float now)
{
    puzzle.now = now;

    if (puzzle.playing == 1 && puzzle.cleared == 0 && puzzle.stepping == 0 &&
        puzzle.floorCount == puzzle.visitedOnceCount) {
        puzzle.cleared = 1;
        puzzle.outcomeTime = puzzle.now;
    }

    if (puzzle.stepping == 1)
        stepAdvance();

    if (puzzle.falling == 1 && puzzle.stepping == 0) {
        puzzle.fallDepth += fallPerTick;
        figurePose.arm1Shoulder = 180.0f; // arms raised straight up
        figurePose.arm2Shoulder = 180.0f;
    }
}

// The timer is re-armed after the tick, so a slow tick slows the game down.
void puzzleTick(int value)
{
    (void)value;
    puzzleAdvance(gameClockSeconds());
    glutTimerFunc(TICK_MILLIS, puzzleTick, 0);
    glutPostRedisplay();
}
