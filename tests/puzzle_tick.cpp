// puzzle_tick.cpp -- the 20 ms tick: turning, limb swing, glide, clear and fall
#include "tests/puzzle_fixture.h"

#include <cstring>
#include <vector>

#include "puzzle/display.h"

namespace {

using PuzzleTick = PuzzleTest;

// facing after each of a step's five ticks.
std::vector<float> facingsOfStep()
{
    // Runs a whole step, so the caller must have pressed an accepted arrow first. Element i holds
    // the facing after tick i + 1.
    std::vector<float> seen;
    for (int i = 0; i < 5; i++) {
        gameTick(0);
        seen.push_back(puzzle.facing);
    }
    return seen;
}

// The turn is split into three equal parts and the last two ticks hold the result. The target is
// taken as the equivalent angle nearest to the current facing: from 270, LEFT aims at 360 rather
// than 0 and adds 30 a tick. A half turn takes 60 a tick, and a facing that is not a multiple of
// 90 stays as it is.
TEST_F(PuzzleTick, AStepTurnsTheFigureTheShortWayOverThreeTicks)
{
    struct Case {
        const char *what;
        float from;
        int key;
        std::vector<float> facings;
    } cases[] = {
        {"90 to the right", 90.0f, GLUT_KEY_RIGHT, {120, 150, 180, 180, 180}},
        {"90 to up, a half turn", 90.0f, GLUT_KEY_UP, {150, 210, 270, 270, 270}},
        {"0 to up", 0.0f, GLUT_KEY_UP, {-30, -60, -90, -90, -90}},
        {"270 to the left", 270.0f, GLUT_KEY_LEFT, {300, 330, 360, 360, 360}},
        {"180 to the left, a half turn", 180.0f, GLUT_KEY_LEFT, {120, 60, 0, 0, 0}},
        {"-90 (up) to the right", -90.0f, GLUT_KEY_RIGHT, {-120, -150, -180, -180, -180}},
        {"-90 (up) to down", -90.0f, GLUT_KEY_DOWN, {-30, 30, 90, 90, 90}},
        {"450 (down) straight on", 450.0f, GLUT_KEY_DOWN, {450, 450, 450, 450, 450}},
        {"a heading off the four", 45.0f, GLUT_KEY_LEFT, {45, 45, 45, 45, 45}},
    };
    for (const Case &c : cases) {
        SetUp();
        startStage(8); // stage 9: an open field of floor around the start
        // Row 2 has floor on every side used here, so each key is accepted. The position and
        // facing must be set before the key, which starts the step from them.
        puzzle.playerRow = 2;
        puzzle.facing = c.from;
        arrow(c.key);
        ASSERT_EQ(puzzle.stepping, 1) << c.what;
        EXPECT_EQ(facingsOfStep(), c.facings) << c.what;
    }
}

// The figure walks a small square, and its last UP enters row 2, column 2 for the second time. No
// fall interrupts it, because falls are declared by puzzleDisplay, which this test does not call.
TEST_F(PuzzleTick, QuarterTurnsOneWayAccumulateWithoutWrapping)
{
    startStage(8); // stage 9: rows 1 to 3 are open floor
    puzzle.playerColumn = 2;
    puzzle.playerRow = 3;
    puzzle.facing = 0.0f;
    const struct {
        int key;
        float facing;
    } moves[] = {{GLUT_KEY_UP, -90}, {GLUT_KEY_RIGHT, -180}, {GLUT_KEY_DOWN, -270}, {GLUT_KEY_LEFT, -360}, {GLUT_KEY_UP, -450}};
    for (const auto &m : moves) {
        arrow(m.key);
        ASSERT_EQ(puzzle.stepping, 1);
        // The step must be over before the next key, or that key would be dropped and the stepping
        // check would fail.
        ticks(5);
        EXPECT_EQ(puzzle.facing, m.facing) << "the figure should keep turning clockwise, a quarter at a time";
    }
}

TEST_F(PuzzleTick, ARefusedKeyLeavesTheNextStepsTurnAlone)
{
    startStage(1); // stage 2: a wall below the start, floor above
    arrow(GLUT_KEY_DOWN);
    ticks(5);
    EXPECT_EQ(puzzle.facing, 90.0f) << "a refused key must not turn the figure";
    arrow(GLUT_KEY_UP);
    // These are the same values as for a plain half turn from 90 to 270, 60 degrees a tick, so the
    // refused key has left no trace in the turn.
    EXPECT_EQ(facingsOfStep(), (std::vector<float>{150, 210, 270, 270, 270}));
}

// The swing peaks at 45 on the third tick and is back at 0 on the fifth, so a step ends with the
// limbs at rest. Arm 1 moves with leg 2, and arm 2 with leg 1. The values are exact in binary,
// which allows EXPECT_EQ.
TEST_F(PuzzleTick, LimbsSwingUpAndBackOverAStep)
{
    startStage(1);
    arrow(GLUT_KEY_UP);
    const float swings[5] = {0.0f, 22.5f, 45.0f, 22.5f, 0.0f};
    for (float s : swings) {
        gameTick(0);
        EXPECT_EQ(figurePose.arm1Shoulder, s);
        EXPECT_EQ(figurePose.arm2Shoulder, -s);
        EXPECT_EQ(figurePose.leg1Hip, -s);
        EXPECT_EQ(figurePose.leg2Hip, s);
    }
    EXPECT_EQ(figurePose.head + figurePose.torso + figurePose.arm1Elbow + figurePose.arm2Elbow + figurePose.leg1Knee +
                  figurePose.leg2Knee,
              0.0f)
        << "only shoulders and hips move";
}

TEST_F(PuzzleTick, TheBoardGlidesOneTileAndTheStepEndsOnTheNewCell)
{
    struct Case {
        int key;
        float column, row; // drawn position after the step
    } cases[] = {
        {GLUT_KEY_LEFT, 5, 2},
        {GLUT_KEY_RIGHT, 7, 2},
        {GLUT_KEY_UP, 6, 1},
        {GLUT_KEY_DOWN, 6, 3},
    };
    for (const Case &c : cases) {
        SetUp();
        startStage(8); // stage 9: open floor all round row 2, column 6
        puzzle.playerRow = 2;
        // The glide position is separate from the figure's cell and still holds the start row, 6.
        // It has to match playerRow before the step for the drawn figure to finish on the new
        // cell.
        puzzle.glideRow = 2.0f;
        arrow(c.key);
        for (int i = 1; i <= 5; i++) {
            EXPECT_EQ(puzzle.stepping, 1) << "the step ended after " << i - 1 << " ticks";
            gameTick(0);
            EXPECT_EQ(puzzle.stepTick, i);
        }
        EXPECT_EQ(puzzle.stepping, 0) << "the step should end on its fifth tick";
        // The glide moves through fractions of a tile, so its end is compared with a small
        // tolerance, while the cell itself is an exact integer.
        EXPECT_NEAR(puzzle.glideColumn, c.column, 1e-5) << "key " << c.key;
        EXPECT_NEAR(puzzle.glideRow, c.row, 1e-5) << "key " << c.key;
        EXPECT_EQ((float)puzzle.playerColumn, c.column);
        EXPECT_EQ((float)puzzle.playerRow, c.row);
        ticks(3);
        EXPECT_NEAR(puzzle.glideColumn, c.column, 1e-5) << "the board kept gliding after the step";
    }
}

TEST_F(PuzzleTick, TheClearComesOneTickAfterTheLastStep)
{
    startStage(0);
    // From row 6, column 6 this path ends at row 4, column 5, and DOWN then enters row 5, column
    // 5. Six moves and the start cell make seven tiles, each entered once.
    walk("LLUUR");
    fakeClockSet(3.0f);
    arrow(GLUT_KEY_DOWN); // the last tile of stage 1
    EXPECT_EQ(puzzle.visitedOnceCount, puzzle.floorCount) << "the count should be complete at the key";
    ticks(5);
    EXPECT_EQ(puzzle.cleared, 0) << "the stage was cleared before its last step had ended";
    // The clock differs between the key, the declaring tick and the tick after it, so outcomeTime
    // shows which of the three set it.
    fakeClockSet(3.125f);
    ticks(1);
    EXPECT_EQ(puzzle.cleared, 1);
    EXPECT_EQ(puzzle.outcomeTime, 3.125f) << "the clear should be timed from the tick that declared it";
    fakeClockSet(4.0f);
    ticks(1);
    EXPECT_EQ(puzzle.outcomeTime, 3.125f);
}

TEST_F(PuzzleTick, AFallWaitsForItsStepThenDropsWithArmsUp)
{
    startStage(0);
    walk("L");
    arrow(GLUT_KEY_RIGHT); // back onto the start cell
    ticks(2);
    puzzleDisplay();
    ASSERT_EQ(puzzle.falling, 1);
    // Together with the two earlier ticks this makes four of the step's five, the last moment at
    // which the depth must still be 0.
    ticks(2);
    EXPECT_EQ(puzzle.fallDepth, 0.0f) << "the figure dropped before gliding over the gap";
    ticks(1); // the step's fifth tick already drops it
    EXPECT_NEAR(puzzle.glideColumn, 6.0f, 1e-5) << "the figure should fall where the tile was";
    float expected = 0.0f;
    for (int i = 0; i < 40; i++) {
        // The sum is built by repeated addition rather than as i * 0.2f, so that it rounds the way
        // a depth growing by 0.2 a tick does and can be compared exactly. The first pass expects
        // 0.2, from the tick before the loop.
        expected += 0.2f;
        EXPECT_EQ(puzzle.fallDepth, expected) << "after " << i << " ticks of the fall";
        EXPECT_EQ(figurePose.arm1Shoulder, 180.0f);
        EXPECT_EQ(figurePose.arm2Shoulder, 180.0f);
        EXPECT_EQ(figurePose.leg1Hip, 0.0f);
        // Overwriting the arm on every pass means the next tick has to set it to 180 again;
        // setting it once at the start of the fall would not pass.
        figurePose.arm1Shoulder = -180.0f; // as the drawing wraps it
        gameTick(0);
    }
    // The tick before the loop and the forty inside it make 41 drops, about 8.2.
    EXPECT_GT(puzzle.fallDepth, 8.0f) << "the fall has no floor";
}

TEST_F(PuzzleTick, EveryTickSamplesTheClockAndRearmsIn20ms)
{
    fakeClockSet(12.5f);
    gameTick(0);
    EXPECT_EQ(puzzle.now, 12.5f);
    // SetUp emptied the record, so these two calls, in this order, are everything a tick on the
    // title sends to GLUT.
    EXPECT_EQ(glRecordTexts(), (std::vector<std::string>{"glutTimerFunc(20, 0)", "glutPostRedisplay()"}));
    EXPECT_EQ(glRecordCallbacks().timer, &gameTick);
    PuzzleState before = puzzle;
    // The expected record is the old one with only the time changed, so a difference in another
    // field makes the comparison fail.
    before.now = 13.0f;
    fakeClockSet(13.0f);
    gameTick(0);
    EXPECT_EQ(0, memcmp(&before, &puzzle, sizeof puzzle)) << "a tick on the title should only read the clock";
}

} // namespace
