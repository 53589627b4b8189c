// rules.cpp -- the puzzle's rules: ENTER through the phases, stage selection, the one-stroke move rule, the tick
#include "puzzle/rules.h"

#include <stdlib.h>

#include "draw/pose.h"
#include "puzzle/board.h"

enum { KEY_ENTER = 13,
       KEY_ESC = 27 };

// What an arrow key means in each phase that uses it.
struct ArrowKey {
    int key;         // special-key code
    int stageChange; // stage selection: added to stageIndex
    float heading;   // walking: the figure's heading towards the neighbour
    int columnStep;  // walking: the neighbour's offset along the columns
    int rowStep;     // walking: the neighbour's offset along the rows
};

static const ArrowKey ARROW_KEYS[] = {
    {PUZZLE_KEY_LEFT, -1, 0.0f, -1, 0},
    {PUZZLE_KEY_UP, +10, 270.0f, 0, -1},
    {PUZZLE_KEY_RIGHT, +1, 180.0f, +1, 0},
    {PUZZLE_KEY_DOWN, -10, 90.0f, 0, +1},
};

// The entry of an arrow key, or null for any other special key.
static const ArrowKey *arrowKeyFind(int key)
{
    for (const ArrowKey &arrow : ARROW_KEYS)
        if (arrow.key == key)
            return &arrow;
    return NULL;
}

// ENTER moves the game on by at most one phase: the tests run in this order
// on the values as each finds them, so leaving the title does not also start
// a stage.
bool puzzleKey(unsigned char key)
{
    if (key == KEY_ESC)
        return false;
    if (key == KEY_ENTER) {
        if (puzzle.titleDone == 1 && puzzle.playing == 0) {
            puzzle.playing = 1;
            puzzle.floorCount = countFloorTiles(puzzle.stageIndex);
        }
        if (puzzle.titleDone == 0)
            puzzle.titleDone = 1;
        if (puzzle.cleared == 1 || puzzle.falling == 1)
            resetPuzzle();
    }
    return true;
}

// Stage selection: arrows step through the stages by 1 or 10, without wrapping.
static void stageSelectKey(const ArrowKey *arrow)
{
    if (arrow)
        puzzle.stageIndex += arrow->stageChange;
    if (puzzle.stageIndex < 0)
        puzzle.stageIndex = 0;
    if (puzzle.stageIndex > STAGE_COUNT - 1)
        puzzle.stageIndex = STAGE_COUNT - 1;
}

// Walking: the figure turns towards every arrow but moves only onto a floor
// tile, visited or not; entering a tile twice is how the player loses.
static void walkKey(const ArrowKey *arrow)
{
    if (arrow) {
        puzzle.targetFacing = arrow->heading;
        int column = puzzle.playerColumn + arrow->columnStep;
        int row = puzzle.playerRow + arrow->rowStep;
        if (stageTable[puzzle.stageIndex][row][column] == CELL_FLOOR) {
            puzzle.playerColumn = column;
            puzzle.playerRow = row;
            puzzle.stepStartFacing = puzzle.facing;
            puzzle.stepping = 1;
            puzzle.stepTick = 0;
            puzzle.visits[row][column] += 1;
        }
    }
    puzzle.visitedOnceCount = countVisitedOnce();
}

// Arrow keys choose the stage or walk the figure; a key pressed while a step
// runs, after a fall or after a clear is dropped.
void puzzleArrowKey(int key)
{
    const ArrowKey *arrow = arrowKeyFind(key);
    if (puzzle.titleDone == 1 && puzzle.playing == 0)
        stageSelectKey(arrow);
    else if (puzzle.playing == 1 && puzzle.falling == 0 && puzzle.cleared == 0 &&
             puzzle.stepping == 0)
        walkKey(arrow);
}

enum { STEP_TICKS = 5,
       TURN_TICKS = 3 };

static const float GLIDE_PER_TICK = 0.2f; // one tile over the five ticks of a step
static const float FALL_PER_TICK = 0.2f;  // ten tiles a second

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
        puzzle.glideColumn += GLIDE_PER_TICK;
    else if (puzzle.targetFacing == 0.0f)
        puzzle.glideColumn -= GLIDE_PER_TICK;
    else if (puzzle.targetFacing == 90.0f)
        puzzle.glideRow += GLIDE_PER_TICK;
    else if (puzzle.targetFacing == 270.0f)
        puzzle.glideRow -= GLIDE_PER_TICK;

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
        puzzle.fallDepth += FALL_PER_TICK;
        figurePose.arm1Shoulder = 180.0f; // arms raised straight up
        figurePose.arm2Shoulder = 180.0f;
    }
}
