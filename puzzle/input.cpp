// input.cpp -- the puzzle's keys: phases, stage selection and the one-stroke move rule
#include "puzzle/input.h"

#include <GL/glut.h>
#include <stdlib.h>

#include "puzzle/board.h"

enum { KEY_ENTER = 13, KEY_ESC = 27 };

// What an arrow key means in each phase that uses it.
struct ArrowKey {
    int key;         // GLUT special-key code
    int stageChange; // stage selection: added to stageIndex
    float heading;   // walking: the figure's heading towards the neighbour
    int columnStep;  // walking: the neighbour's offset along the columns
    int rowStep;     // walking: the neighbour's offset along the rows
};

static const ArrowKey arrowKeys[] = {
    {GLUT_KEY_LEFT, -1, 0.0f, -1, 0},
    {GLUT_KEY_UP, +10, 270.0f, 0, -1},
    {GLUT_KEY_RIGHT, +1, 180.0f, +1, 0},
    {GLUT_KEY_DOWN, -10, 90.0f, 0, +1},
};

// The entry of an arrow key, or null for any other special key.
static const ArrowKey *arrowKeyFind(int key)
{
    for (const ArrowKey &arrow : arrowKeys)
        if (arrow.key == key)
            return &arrow;
    return NULL;
}

// ENTER moves the game on by at most one phase: the tests run in this order
// on the values as each finds them, so leaving the title does not also start
// a stage. ESC ends the program.
void puzzleKeyboard(unsigned char key, int x, int y)
{
    (void)x;
    (void)y;
    if (key == KEY_ENTER) {
        if (puzzle.titleDone == 1 && puzzle.playing == 0) {
            puzzle.playing = 1;
            puzzle.floorCount = countFloorTiles(puzzle.stageIndex);
        }
        if (puzzle.titleDone == 0)
            puzzle.titleDone = 1;
        if (puzzle.cleared == 1 || puzzle.falling == 1)
            resetPuzzle();
    } else if (key == KEY_ESC) {
        exit(0);
    }
    glutPostRedisplay();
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
void puzzleSpecialKey(int key, int x, int y)
{
    (void)x;
    (void)y;
    const ArrowKey *arrow = arrowKeyFind(key);
    if (puzzle.titleDone == 1 && puzzle.playing == 0)
        stageSelectKey(arrow);
    else if (puzzle.playing == 1 && puzzle.falling == 0 && puzzle.cleared == 0 &&
             puzzle.stepping == 0)
        walkKey(arrow);
    glutPostRedisplay();
}
