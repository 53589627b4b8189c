// fuzz_puzzle.cpp -- plays arbitrary keys, ticks and frames into the puzzle and checks its rules after every step
#include "draw/figure.h"
#include "puzzle/board.h"
#include "puzzle/display.h"
#include "puzzle/game.h"
#include "puzzle/rules.h"
#include "tools/fuzz/fuzz_game.h"

#include <math.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

enum { START_CELL = 6 };

static PuzzleState initialPuzzle; // the record as start-up leaves it
static PuzzleState before;        // the record after the previous step

// titleDone, playing, stepping, falling, cleared as one number, 0..31.
static int puzzleFlags(const PuzzleState &state)
{
    return state.titleDone << 4 | state.playing << 3 | state.stepping << 2 | state.falling << 1 |
           state.cleared;
}

enum {
    PHASE_TITLE = 0x00,
    PHASE_SELECT = 0x10,
    PHASE_WALKING = 0x18,
    PHASE_STEPPING = 0x1c,
    PHASE_FALLING = 0x1a,
    PHASE_FALLING_STEP = 0x1e, // the step onto the tile entered twice still glides
    PHASE_CLEARED = 0x19
};

// The six phases (falling with or without its last step), and flags of 0 or 1.
static bool puzzlePhaseAllowed(void)
{
    const int32_t flags[] = {puzzle.titleDone, puzzle.playing, puzzle.stepping, puzzle.falling,
                             puzzle.cleared};
    for (int32_t flag : flags)
        if (flag != 0 && flag != 1)
            return false;
    switch (puzzleFlags(puzzle)) {
    case PHASE_TITLE:
    case PHASE_SELECT:
    case PHASE_WALKING:
    case PHASE_STEPPING:
    case PHASE_FALLING:
    case PHASE_FALLING_STEP:
    case PHASE_CLEARED: return true;
    default: return false;
    }
}

static bool puzzleIsFloor(int row, int column)
{
    return row >= 0 && row < BOARD_SIZE && column >= 0 && column < BOARD_SIZE &&
           stageTable[puzzle.stageIndex][row][column] == CELL_FLOOR;
}

// Visits only ever land on floor tiles of the stage on the board, and the
// figure's own cell is always counted.
static bool puzzleVisitsOnFloor(void)
{
    for (int row = 0; row < BOARD_SIZE; row++)
        for (int column = 0; column < BOARD_SIZE; column++) {
            int32_t count = puzzle.visits[row][column];
            if (count < 0 || (count > 0 && !puzzleIsFloor(row, column)))
                return false;
        }
    return puzzle.visits[puzzle.playerRow][puzzle.playerColumn] >= 1;
}

// Some tile of the board has been entered more than once.
static bool puzzleEnteredAgain(void)
{
    for (int row = 0; row < BOARD_SIZE; row++)
        for (int column = 0; column < BOARD_SIZE; column++)
            if (puzzle.visits[row][column] >= 2)
                return true;
    return false;
}

static bool puzzleSameCellAndVisits(const PuzzleState &a, const PuzzleState &b)
{
    return a.playerColumn == b.playerColumn && a.playerRow == b.playerRow &&
           memcmp(a.visits, b.visits, sizeof a.visits) == 0;
}

// Between steps the drawn figure stands on its cell, to single-precision rounding.
static bool puzzleGlideOnCell(void)
{
    return fabsf(puzzle.glideColumn - (float)puzzle.playerColumn) < 1e-3f &&
           fabsf(puzzle.glideRow - (float)puzzle.playerRow) < 1e-3f;
}

// Only a special key in the Walking phase moves the figure, by one cell onto
// a floor tile, counting it and starting a step; only ENTER after a fall or a
// clear puts it back on the start cell with a fresh board.
static void puzzleCheckMove(const FuzzStep &step)
{
    if (puzzleSameCellAndVisits(puzzle, before))
        return;
    bool walking = puzzleFlags(before) == PHASE_WALKING;
    if (step.kind == FUZZ_SPECIAL && walking) {
        int moved = abs(puzzle.playerColumn - before.playerColumn) + abs(puzzle.playerRow - before.playerRow);
        if (moved != 1 || puzzle.stepping != 1 ||
            puzzle.visits[puzzle.playerRow][puzzle.playerColumn] !=
                before.visits[puzzle.playerRow][puzzle.playerColumn] + 1)
            fuzzFail("an accepted move did not take one step onto a counted tile");
        return;
    }
    bool ended = puzzleFlags(before) == PHASE_FALLING || puzzleFlags(before) == PHASE_FALLING_STEP ||
                 puzzleFlags(before) == PHASE_CLEARED;
    if (step.kind == FUZZ_KEY && step.key == 13 && ended && puzzleFlags(puzzle) == PHASE_TITLE &&
        memcmp(puzzle.visits, initialPuzzle.visits, sizeof puzzle.visits) == 0 &&
        puzzle.playerColumn == START_CELL && puzzle.playerRow == START_CELL)
        return;
    fuzzFail("the figure moved or a tile was counted outside the Walking phase");
}

// The rules of the puzzle, after every step of the script.
static void puzzleCheck(const FuzzStep &step)
{
    if (!puzzlePhaseAllowed())
        fuzzFail("the puzzle's flags form none of its phases");
    if (puzzle.falling == 1 && puzzle.cleared == 1)
        fuzzFail("the stage is both fallen and cleared");
    if (puzzle.stageIndex < 0 || puzzle.stageIndex >= STAGE_COUNT)
        fuzzFail("the stage index left 0..11");
    if (!puzzleIsFloor(puzzle.playerRow, puzzle.playerColumn))
        fuzzFail("the figure stands on a cell that is not a floor tile");
    if (!puzzleVisitsOnFloor())
        fuzzFail("a visit was counted on a wall or an empty cell, or the figure's cell is uncounted");
    if (puzzle.stepTick < 0 || puzzle.stepTick > 5)
        fuzzFail("a step ran past its five ticks");
    if (puzzle.stepping == 0 && !puzzleGlideOnCell())
        fuzzFail("the board rests off the figure's cell");
    puzzleCheckMove(step);
    // The very same bytes as before (a copy of them), stricter than equal members.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison,cert-exp42-c,cert-flp37-c)
    if (step.kind == FUZZ_POINTER && memcmp(&puzzle, &before, sizeof puzzle) != 0)
        fuzzFail("the mouse or a resize changed the puzzle");
    if (step.kind == FUZZ_DISPLAY) {
        // a frame may start the fall, and changes nothing else
        PuzzleState drawn = puzzle;
        drawn.falling = before.falling;
        drawn.outcomeTime = before.outcomeTime;
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison,cert-exp42-c,cert-flp37-c)
        if (memcmp(&drawn, &before, sizeof drawn) != 0)
            fuzzFail("a frame changed the puzzle beyond starting the fall");
        if (puzzle.playing == 1 && puzzle.falling == 0 && puzzleEnteredAgain())
            fuzzFail("a frame left a tile entered twice on the board, and no fall began");
    }
    before = puzzle;
}

static const FuzzGame puzzleFuzz = {&puzzleGame, puzzleCheck};

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    initialPuzzle = puzzle;                           // before any script has played
    initialPuzzle.visits[START_CELL][START_CELL] = 1; // start-up counts the start cell
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    puzzle = initialPuzzle;
    figurePose = FigurePose();
    before = puzzle;
    fuzzGamePlay(puzzleFuzz, data, size);
    return 0;
}
