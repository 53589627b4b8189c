// puzzle_board.cpp -- the twelve stages, the state record at start and the reset to the title
#include "tests/puzzle_fixture.h"

namespace {

// Cell values beside the floor tile: the move rule tests only whether a cell is floor.
enum { CELL_EMPTY = 0,
       CELL_WALL = 2 };

// Counts the cells of one stage, given by its index from 0, that hold exactly this value.
int cellsOf(int stage, int value)
{
    int count = 0;
    for (int row = 0; row < BOARD_SIZE; row++)
        for (int column = 0; column < BOARD_SIZE; column++)
            count += stageTable[stage][row][column] == value;
    return count;
}

TEST(StageTable, EveryStageHasItsFloorTilesAndWallBlocks)
{
    // The counts stand in stage order. Changing a stage in stageTable means changing its entry
    // here and in walls, or the test fails for that stage.
    const int floors[STAGE_COUNT] = {7, 14, 13, 23, 22, 16, 33, 31, 47, 49, 66, 21};
    const int walls[STAGE_COUNT] = {16, 28, 22, 25, 32, 24, 60, 47, 39, 68, 78, 48};
    for (int stage = 0; stage < STAGE_COUNT; stage++) {
        EXPECT_EQ(countFloorTiles(stage), floors[stage]) << "stage " << stage + 1 << " has a tile too many or too few";
        EXPECT_EQ(cellsOf(stage, CELL_WALL), walls[stage]) << "stage " << stage + 1 << " has a wall too many or too few";
        // The three counts must add up to 144. Stage 1 has 7 floor tiles and 16 walls, which
        // leaves 121 empty cells; a cell with some other value would make the sum fall short.
        EXPECT_EQ(cellsOf(stage, CELL_EMPTY) + floors[stage] + walls[stage], BOARD_SIZE * BOARD_SIZE)
            << "stage " << stage + 1 << " holds a cell that is neither empty, floor nor wall";
    }
}

// The move rule makes no bounds test: it relies on these three properties.
TEST(StageTable, FloorTilesStartAtTheCentreAndAreWalledIn)
{
    for (int stage = 0; stage < STAGE_COUNT; stage++) {
        EXPECT_EQ(stageTable[stage][6][6], CELL_FLOOR) << "stage " << stage + 1 << " starts the figure off the floor";
        for (int row = 0; row < BOARD_SIZE; row++)
            for (int column = 0; column < BOARD_SIZE; column++) {
                if (stageTable[stage][row][column] != CELL_FLOOR)
                    continue;
                // This must be an ASSERT: the neighbours read next lie at row and column plus and
                // minus one, which stays inside the grid only for 1 to 10. Going on after a
                // failure could read outside it.
                ASSERT_TRUE(row > 0 && row < 11 && column > 0 && column < 11)
                    << "stage " << stage + 1 << ": a floor tile on the edge at row " << row << ", column " << column
                    << " would let the figure walk off the grid";
                const int neighbours[4] = {stageTable[stage][row][column - 1], stageTable[stage][row - 1][column],
                                           stageTable[stage][row][column + 1], stageTable[stage][row + 1][column]};
                // A neighbour may be floor or wall. Empty is ruled out because the figure would
                // then stand beside an open gap with no wall to mark the end of the floor.
                for (int value : neighbours)
                    EXPECT_NE(value, CELL_EMPTY) << "stage " << stage + 1 << ": the floor tile at row " << row
                                                 << ", column " << column << " borders on nothing";
            }
    }
}

TEST(StageTable, TheLastCellIsNeverAFloorTile)
{
    // The board pass ends on row 11, column 11, which leaves the figure's slot 0 current.
    for (int stage = 0; stage < STAGE_COUNT; stage++)
        EXPECT_NE(stageTable[stage][11][11], CELL_FLOOR) << "stage " << stage + 1;
}

TEST(PuzzleRecord, StartsOnTheTitleOfStageOneFacingDown)
{
    const PuzzleState &p = puzzleAtLoad;
    // Six fields are checked through their sum, so a failure shows the total but not which of them
    // was set.
    EXPECT_EQ(p.titleDone + p.playing + p.cleared + p.falling + p.stepping + p.stepTick, 0);
    EXPECT_EQ(p.stageIndex, 0);
    EXPECT_EQ(p.playerColumn, 6);
    EXPECT_EQ(p.playerRow, 6);
    EXPECT_EQ(p.glideColumn, 6.0f);
    EXPECT_EQ(p.glideRow, 6.0f);
    EXPECT_EQ(p.facing, 90.0f);
    EXPECT_EQ(p.stepStartFacing, 90.0f);
    EXPECT_EQ(p.targetFacing, 90.0f);
    EXPECT_EQ(p.fallDepth, 0.0f);
    EXPECT_EQ(p.floorCount, 0);
    EXPECT_EQ(p.visitedOnceCount, 0);
    EXPECT_EQ(p.now, 0.0f);
    EXPECT_EQ(p.outcomeTime, 0.0f);
    for (int row = 0; row < BOARD_SIZE; row++)
        for (int column = 0; column < BOARD_SIZE; column++)
            EXPECT_EQ(p.visits[row][column], 0) << "start-up, not the record, marks the start cell";
}

using PuzzleReset = PuzzleTest;

TEST_F(PuzzleReset, ReturnsToTheTitleKeepingTheStage)
{
    startStage(3);
    walk("UL");            // stage 4: two tiles entered
    arrow(GLUT_KEY_RIGHT); // back onto the first: its step is still running
    // The fall, the clocks and the pose are set by hand to values unlike those of a fresh board.
    // Otherwise the checks after the reset could pass although resetPuzzle had left a field alone.
    puzzle.falling = 1;
    puzzle.fallDepth = 1.4f;
    puzzle.now = 7.0f;
    puzzle.outcomeTime = 6.5f;
    figurePose.arm1Shoulder = figurePose.arm2Shoulder = 180.0f;
    figurePose.leg1Hip = 12.5f;

    resetPuzzle();

    EXPECT_EQ(puzzle.titleDone + puzzle.playing + puzzle.cleared + puzzle.falling, 0);
    EXPECT_EQ(puzzle.stepping, 0) << "a step left running would glide the fresh board off the figure";
    EXPECT_EQ(puzzle.stepTick, 0);
    EXPECT_EQ(puzzle.stageIndex, 3) << "the next stage selection should start at the stage just played";
    EXPECT_EQ(puzzle.playerColumn, 6);
    EXPECT_EQ(puzzle.playerRow, 6);
    EXPECT_EQ(puzzle.glideColumn, 6.0f);
    EXPECT_EQ(puzzle.glideRow, 6.0f);
    EXPECT_EQ(puzzle.facing, 90.0f);
    EXPECT_EQ(puzzle.stepStartFacing, 90.0f);
    EXPECT_EQ(puzzle.targetFacing, 90.0f);
    EXPECT_EQ(puzzle.fallDepth, 0.0f);
    EXPECT_EQ(puzzle.floorCount, 0);
    EXPECT_EQ(puzzle.visitedOnceCount, 0);
    // Exactly one cell may be marked, the start cell with 1, because the figure already stands on
    // it. This differs from the record at load, where that cell is still 0 too.
    for (int row = 0; row < BOARD_SIZE; row++)
        for (int column = 0; column < BOARD_SIZE; column++)
            EXPECT_EQ(puzzle.visits[row][column], row == 6 && column == 6 ? 1 : 0)
                << "row " << row << ", column " << column << " would show as visited on the fresh board";
    EXPECT_EQ(figurePose.arm1Shoulder, 0.0f) << "the arms should come down";
    EXPECT_EQ(figurePose.arm2Shoulder, 0.0f);
    EXPECT_EQ(figurePose.leg1Hip, 12.5f) << "the reset leaves the legs alone";
    // The clock and the time of the last outcome must come through the reset unchanged, so both
    // were given values other than 0 above.
    EXPECT_EQ(puzzle.now, 7.0f);
    EXPECT_EQ(puzzle.outcomeTime, 6.5f);
}

TEST(VisitCount, CountsOnlyCellsEnteredExactlyOnce)
{
    // This test has no fixture and works on the live record, so it keeps a copy and puts it back
    // at the end. EXPECT does not leave the function on failure, so the restore is still reached.
    PuzzleState saved = puzzle;
    for (auto &row : puzzle.visits)
        for (int32_t &count : row)
            count = 0;
    puzzle.visits[6][6] = 1;
    puzzle.visits[0][0] = 1;
    puzzle.visits[11][11] = 1;
    puzzle.visits[5][6] = 2;
    puzzle.visits[4][6] = 3;
    // The three cells holding 1 count, two of them at opposite corners to prove that the whole
    // grid is searched. The cells holding 2 and 3 do not, and neither do the zeros.
    EXPECT_EQ(countVisitedOnce(), 3) << "a tile entered twice must not count towards the clear";
    puzzle = saved;
}

} // namespace
