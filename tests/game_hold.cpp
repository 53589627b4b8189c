// game_hold.cpp -- a held game (a hidden page) runs no tick and goes on from where it stood
#include <gtest/gtest.h>

#include <GL/glut.h>

#include <string>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/game.h"
#include "puzzle/rules.h"
#include "sprint/game.h"
#include "sprint/rules.h"
#include "tests/support/fake_clock.h"
#include "tests/support/gl_record.h"

namespace {

const RaceState raceAtLoad = race;
const PuzzleState puzzleAtLoad = puzzle;

// The timer arms and redisplays the shell asked for since the record was reset.
std::vector<std::string> timerCalls(void)
{
    return glRecordTexts({"glutTimerFunc", "glutPostRedisplay"});
}

class GameHold : public ::testing::Test {
  protected:
    void SetUp() override
    {
        race = raceAtLoad;
        puzzle = puzzleAtLoad;
        puzzleMarkStart();
        fakeClockSet(0.0f);
        glRecordReset();
    }
    // The games as they loaded, for the tests that come after.
    void TearDown() override
    {
        gameHold(false);
        race = raceAtLoad;
        puzzle = puzzleAtLoad;
        fakeClockSet(0.0f);
    }
};

// Ticks while held change nothing and arm no timer; letting go arms it once,
// however many ticks were skipped, and the count-down goes on from its digit.
TEST_F(GameHold, TheCountDownStandsWhileHeldAndGoesOnFromItsDigit)
{
    gameUse(&sprintGame);
    fakeClockSet(1.0f);
    gameKeyboard(13, 0, 0); // ENTER at 1 s: the count-down
    fakeClockSet(2.5f);
    gameTick(0);
    ASSERT_TRUE(race.started && !race.running);
    const RaceState before = race;

    gameHold(true);
    EXPECT_TRUE(fakeClockHeld());
    glRecordReset();
    for (int i = 0; i < 3; i++)
        gameTick(0);
    EXPECT_TRUE(timerCalls().empty()) << "a held game armed its timer or redrew";
    EXPECT_EQ(race.now, before.now) << "a held game ran its tick";

    gameHold(false);
    EXPECT_FALSE(fakeClockHeld());
    EXPECT_EQ(timerCalls(), (std::vector<std::string>{"glutTimerFunc(10, 0)", "glutPostRedisplay()"}));
    EXPECT_EQ(glRecordCallbacks().timer, &gameTick);

    // The clock the shell reads is the held one: the page's clock resumes where it stood.
    fakeClockSet(2.6f);
    gameTick(0);
    EXPECT_EQ(race.countdownStart, 1.0f);
    EXPECT_TRUE(race.started && !race.running) << "the count-down ended early";
}

// A hide and show between two ticks (the armed timer has not fired) arms no
// second timer; hiding twice is hiding once.
TEST_F(GameHold, OnlyASkippedTickIsReArmed)
{
    gameUse(&sprintGame);
    gameHold(true);
    gameHold(false);
    EXPECT_TRUE(timerCalls().empty()) << "a second timer runs beside the armed one";

    gameHold(true);
    gameHold(true);
    gameTick(0);
    gameTick(0);
    gameHold(false);
    gameHold(false);
    EXPECT_EQ(timerCalls(), (std::vector<std::string>{"glutTimerFunc(10, 0)", "glutPostRedisplay()"}));
}

// A step of the puzzle held after two of its five ticks ends three ticks after
// the game goes on, where it would have ended unheld.
TEST_F(GameHold, APuzzleStepResumesMidStep)
{
    gameUse(&puzzleGame);
    gameKeyboard(13, 0, 0);
    for (int i = 0; i < 8; i++)
        gameSpecialKey(GLUT_KEY_RIGHT, 0, 0);
    gameKeyboard(13, 0, 0); // stage 9: rows 1 to 3 are open floor
    puzzle.playerRow = 2;
    gameSpecialKey(GLUT_KEY_RIGHT, 0, 0);
    ASSERT_TRUE(puzzle.stepping) << "no step started on stage 9";
    gameTick(0);
    gameTick(0);
    const PuzzleState midStep = puzzle;

    gameHold(true);
    for (int i = 0; i < 10; i++)
        gameTick(0);
    EXPECT_EQ(puzzle.stepTick, midStep.stepTick);
    EXPECT_EQ(puzzle.glideColumn, midStep.glideColumn);
    EXPECT_EQ(puzzle.glideRow, midStep.glideRow);
    gameHold(false);
    EXPECT_EQ(glRecordCallbacks().timerMillis, 20u);

    gameTick(0);
    gameTick(0);
    EXPECT_TRUE(puzzle.stepping) << "the step ended early";
    gameTick(0);
    EXPECT_FALSE(puzzle.stepping) << "the step did not end on its fifth tick";
}

} // namespace
