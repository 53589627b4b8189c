// puzzle_input.cpp -- ENTER through the phases, stage selection, the move rule and ESC
#include "tests/puzzle_fixture.h"

#include <cstring>

#include "puzzle/display.h"

namespace {

using PuzzleInput = PuzzleTest;

// Counts every redraw request recorded since the last glRecordReset. SetUp resets the record, so a
// test may use the total directly, or take the difference around a few keys once other calls have
// added to it.
int redisplays() { return (int)glRecordNamed("glutPostRedisplay").size(); }

// Plays one game round by ENTER: title, stage selection, walking, fall, title again. Each phase is
// reached from the one before it, so the order of the blocks matters.
TEST_F(PuzzleInput, EnterMovesTheGameOnByOnePhaseAtATime)
{
    enter();
    EXPECT_EQ(puzzle.titleDone, 1) << "ENTER on the title should show the stage selection";
    EXPECT_EQ(puzzle.playing, 0) << "the ENTER that leaves the title must not also start a stage";

    // The index is zero-based: two RIGHT keys from 0 give 2, which the messages call stage 3.
    arrow(GLUT_KEY_RIGHT);
    arrow(GLUT_KEY_RIGHT);
    enter();
    EXPECT_EQ(puzzle.playing, 1) << "ENTER on the stage selection should start the stage";
    EXPECT_EQ(puzzle.stageIndex, 2);
    EXPECT_EQ(puzzle.floorCount, 13) << "stage 3 has 13 floor tiles to cover";

    PuzzleState walking = puzzle;
    enter();
    EXPECT_EQ(0, memcmp(&walking, &puzzle, sizeof puzzle)) << "ENTER while walking should change nothing";

    // walk runs the step's five ticks out. Without them the next arrow would arrive during the
    // step and be dropped.
    walk("L");             // stage 3: row 6, column 5 is a floor tile
    arrow(GLUT_KEY_RIGHT); // back onto the start cell ...
    puzzleDisplay();       // ... and the next frame starts the fall
    ASSERT_EQ(puzzle.falling, 1);
    enter();
    EXPECT_EQ(puzzle.titleDone, 0) << "ENTER after a fall should return to the title";
    EXPECT_EQ(puzzle.stageIndex, 2) << "the stage just played should stay selected";

    enter();
    EXPECT_EQ(puzzle.titleDone, 1);
    EXPECT_EQ(puzzle.playing, 0) << "the stage selection should show again before the stage restarts";

    // The flags are set by hand, so this part needs no solved stage, only the state that follows a
    // clear.
    puzzle.titleDone = puzzle.playing = puzzle.cleared = 1;
    enter();
    EXPECT_EQ(puzzle.titleDone + puzzle.playing + puzzle.cleared, 0) << "ENTER after a clear should return to the title";
}

// ENTER during the five ticks of the step that entered a tile twice ends that
// step too: the fresh board must not glide away from the figure.
TEST_F(PuzzleInput, EnterDuringTheFatalStepLeavesTheBoardUnderTheFigure)
{
    startStage(0);
    walk("L");
    arrow(GLUT_KEY_RIGHT); // back onto the start cell
    // Two of the step's five ticks have run, so three are still owed when ENTER arrives. The ten
    // ticks after the reset are more than enough to expose a step that was left running.
    ticks(2);
    puzzleDisplay();
    ASSERT_EQ(puzzle.falling, 1);
    enter();
    ticks(10);
    // Column 6, row 6 and heading 90 are the start pose. The walk to the left had already turned
    // the figure away from 90, so the last check shows that the heading is reset as well.
    EXPECT_EQ(puzzle.glideColumn, 6.0f) << "the board slid sideways after the reset";
    EXPECT_EQ(puzzle.glideRow, 6.0f) << "the board slid towards the viewer after the reset";
    EXPECT_EQ(puzzle.facing, 90.0f);
}

// LEFT and RIGHT change the index by 1, DOWN and UP by 10, and the result is held within 0 to 11.
// From 1, UP gives 11 exactly; from 5 it would give 15 and stops at 11; from 3, DOWN would give -7
// and stops at 0.
TEST_F(PuzzleInput, ArrowsChooseTheStageWithinOneToTwelve)
{
    struct Case {
        int from;
        int key;
        int expected;
    } cases[] = {
        {5, GLUT_KEY_UP, 11},
        {3, GLUT_KEY_DOWN, 0},
        {0, GLUT_KEY_UP, 10},
        {11, GLUT_KEY_RIGHT, 11},
        {0, GLUT_KEY_LEFT, 0},
        {4, GLUT_KEY_RIGHT, 5},
        {4, GLUT_KEY_LEFT, 3},
        {10, GLUT_KEY_DOWN, 0},
        {1, GLUT_KEY_UP, 11},
        {7, GLUT_KEY_F1, 7},
        {7, GLUT_KEY_HOME, 7},
    };
    enter();
    for (const Case &c : cases) {
        // Writing the index directly makes each case independent of where the previous key left
        // the selection.
        puzzle.stageIndex = c.from;
        arrow(c.key);
        EXPECT_EQ(puzzle.stageIndex, c.expected) << "key " << c.key << " at stage " << c.from + 1;
    }
    EXPECT_EQ(puzzle.playing, 0);
}

TEST_F(PuzzleInput, ArrowsOnTheTitleChangeNothing)
{
    for (int key : {GLUT_KEY_LEFT, GLUT_KEY_UP, GLUT_KEY_RIGHT, GLUT_KEY_DOWN})
        arrow(key);
    EXPECT_EQ(puzzle.stageIndex, 0);
    EXPECT_EQ(puzzle.playerColumn, 6);
    EXPECT_EQ(puzzle.playerRow, 6);
    EXPECT_EQ(puzzle.targetFacing, 90.0f);
    // The record was emptied in SetUp, so the total is one redraw for each of the four ignored
    // keys.
    EXPECT_EQ(redisplays(), 4);
}

// Moves from the start cell (row 6, column 6) of stages whose neighbours
// there are floor or wall; a wall cell beside an empty one stands in for the
// empty neighbour that no floor tile has.
TEST_F(PuzzleInput, TheFigureMovesOnlyOntoFloorTiles)
{
    struct Case {
        const char *what;
        int stage;
        int column, row; // where the figure stands
        int key;
        float heading;
        int toColumn, toRow; // where it stands afterwards
    } cases[] = {
        {"floor on the left", 11, 6, 6, GLUT_KEY_LEFT, 0.0f, 5, 6},
        {"floor on the right", 11, 6, 6, GLUT_KEY_RIGHT, 180.0f, 7, 6},
        {"floor above", 1, 6, 6, GLUT_KEY_UP, 270.0f, 6, 5},
        {"floor below", 5, 6, 6, GLUT_KEY_DOWN, 90.0f, 6, 7},
        {"wall above", 11, 6, 6, GLUT_KEY_UP, 270.0f, 6, 6},
        {"wall below", 1, 6, 6, GLUT_KEY_DOWN, 90.0f, 6, 6},
        {"empty cell on the left", 0, 3, 3, GLUT_KEY_LEFT, 0.0f, 3, 3},
    };
    for (const Case &c : cases) {
        // The framework calls SetUp once per test, not once per case. Without this call,
        // startStage would press ENTER in the middle of the previous case's walk instead of on the
        // title.
        SetUp();
        startStage(c.stage);
        // Placing the figure directly changes neither the visit table nor the glide position. That
        // is why the case at row 3, column 3 still expects a glide of 6 and a count of 1, from the
        // start cell alone.
        puzzle.playerColumn = c.column;
        puzzle.playerRow = c.row;
        // The arrow keys set only 0, 90, 180 or 270, so 45 cannot be mistaken for a value the key
        // wrote.
        puzzle.facing = puzzle.stepStartFacing = 45.0f;
        PuzzleState before = puzzle;
        arrow(c.key);
        bool moved = c.toColumn != c.column || c.toRow != c.row;
        EXPECT_EQ(puzzle.targetFacing, c.heading) << c.what << ": the key should set the heading even when refused";
        EXPECT_EQ(puzzle.playerColumn, c.toColumn) << c.what;
        EXPECT_EQ(puzzle.playerRow, c.toRow) << c.what;
        EXPECT_EQ(puzzle.stepping, moved ? 1 : 0) << c.what;
        EXPECT_EQ(puzzle.stepTick, 0) << c.what;
        if (moved) {
            EXPECT_EQ(puzzle.visits[c.toRow][c.toColumn], 1) << c.what << ": the entered tile should count once";
        } else {
            EXPECT_EQ(0, memcmp(before.visits, puzzle.visits, sizeof puzzle.visits)) << c.what;
        }
        // The count is 0 when the stage starts and is refreshed by the key. The start cell gives
        // 1, and a newly entered tile makes it 2.
        EXPECT_EQ(puzzle.visitedOnceCount, moved ? 2 : 1) << c.what;
        EXPECT_EQ(puzzle.facing, 45.0f) << c.what << ": the key itself never turns the figure";
        EXPECT_EQ(puzzle.stepStartFacing, 45.0f) << c.what;
        EXPECT_EQ(puzzle.glideColumn, 6.0f) << c.what << ": the key itself never moves the drawn figure";
        EXPECT_EQ(puzzle.glideRow, 6.0f) << c.what;
    }
}

// The visit count plays no part in the move test: a visited tile can be
// entered again, and the next frame notices it and starts the fall, once.
TEST_F(PuzzleInput, EnteringAVisitedTileStartsTheFallAtTheNextFrame)
{
    // From row 6, column 6, the path UL leads to row 5, column 5, and RIGHT then returns to row 5,
    // column 6. A path of n letters touches n + 1 tiles; once one of them has been entered twice,
    // n still count, which is why the expected count is the length of the path.
    struct Case {
        const char *what;
        const char *walked;
        int key;
        int row, column; // the tile entered twice
    } cases[] = {
        {"the tile just left", "UL", GLUT_KEY_RIGHT, 5, 6},
        {"the start cell", "U", GLUT_KEY_DOWN, 6, 6},
    };
    for (const Case &c : cases) {
        SetUp();
        startStage(1);
        walk(c.walked);
        fakeClockSet(4.25f);
        // Setting the fake clock alone does not reach the puzzle: a tick has to copy the time into
        // puzzle.now before the frame can stamp the fall with it.
        ticks(1);
        arrow(c.key);
        EXPECT_EQ(puzzle.visits[c.row][c.column], 2) << c.what;
        EXPECT_EQ(puzzle.visitedOnceCount, (int)strlen(c.walked)) << c.what << ": the tile entered twice no longer counts";
        EXPECT_EQ(puzzle.falling, 0) << c.what << ": the fall starts at the next frame, not at the key";
        puzzleDisplay();
        EXPECT_EQ(puzzle.falling, 1) << c.what;
        EXPECT_EQ(puzzle.outcomeTime, 4.25f) << c.what;
        fakeClockSet(5.0f);
        ticks(1);
        puzzleDisplay();
        EXPECT_EQ(puzzle.outcomeTime, 4.25f) << c.what << ": only the first frame of a fall may start its clock";
    }
}

TEST_F(PuzzleInput, ArrowsAreDroppedWhileSteppingFallingOrCleared)
{
    struct Case {
        const char *what;
        int stepping, falling, cleared;
    } cases[] = {
        {"during a step", 1, 0, 0},
        {"during a fall", 0, 1, 0},
        {"after a clear", 0, 0, 1},
    };
    for (const Case &c : cases) {
        SetUp();
        startStage(1);
        puzzle.stepping = c.stepping;
        puzzle.falling = c.falling;
        puzzle.cleared = c.cleared;
        // No walk produces a count of 99 here, so the comparison below also shows that a dropped
        // arrow does not even recount the tiles.
        puzzle.visitedOnceCount = 99;
        PuzzleState before = puzzle;
        // Starting the stage has already requested redraws, so only the growth from here on
        // belongs to the two arrows.
        int redrawn = redisplays();
        arrow(GLUT_KEY_LEFT);
        arrow(GLUT_KEY_UP);
        EXPECT_EQ(0, memcmp(&before, &puzzle, sizeof puzzle)) << "an arrow " << c.what << " moved or turned the figure";
        EXPECT_EQ(redisplays() - redrawn, 2) << "a dropped key should still redraw";
    }
}

TEST_F(PuzzleInput, OtherSpecialKeysWhileWalkingOnlyRecount)
{
    startStage(0);
    EXPECT_EQ(puzzle.visitedOnceCount, 0) << "nothing is counted before the first special key while walking";
    // F5 has no direction, yet it triggers the count: the marked start cell takes it from 0 to 1.
    arrow(GLUT_KEY_F5);
    EXPECT_EQ(puzzle.visitedOnceCount, 1);
    EXPECT_EQ(puzzle.playerColumn, 6);
    EXPECT_EQ(puzzle.targetFacing, 90.0f);
    EXPECT_EQ(puzzle.stepping, 0);
}

TEST_F(PuzzleInput, OtherCharactersOnlyRedraw)
{
    for (int key : {97, 90, 32, 10, 200}) // a, Z, space, line feed, a byte above ASCII
        gameKeyboard((unsigned char)key, 3, 4);
    // This compares seven consecutive 32-bit integers beginning at titleDone, so it depends on the
    // order of the fields in PuzzleState. Moving or inserting a field there changes what is
    // checked.
    EXPECT_EQ(0, memcmp(&puzzleAtLoad.titleDone, &puzzle.titleDone, sizeof(int32_t) * 7));
    EXPECT_EQ(redisplays(), 5);
}

TEST_F(PuzzleInput, EscapeEndsTheProgramInEveryPhase)
{
    // The exit happens in a child process, so this test carries on with the game still on the
    // title, and startStage can begin from there.
    EXPECT_EXIT(gameKeyboard(27, 0, 0), ::testing::ExitedWithCode(0), "") << "on the title";
    startStage(4);
    EXPECT_EXIT(gameKeyboard(27, 0, 0), ::testing::ExitedWithCode(0), "") << "while walking";
}

} // namespace
