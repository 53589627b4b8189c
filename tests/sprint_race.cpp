// sprint_race.cpp -- the sprint's rules: counted presses, phases, finish and run cycle
#include <gtest/gtest.h>

#include <GL/glut.h>

#include <cstring>
#include <string>
#include <vector>

#include "draw/figure.h"
#include "sprint/game.h"
#include "sprint/rules.h"
#include "tests/support/fake_clock.h"
#include "tests/support/gl_record.h"

namespace {

enum { ENTER = 13,
       ESC = 27 };

// The two 1s are the swing directions of arms and legs, so the first running tick swings the first
// arm and leg forward.
const RaceState FRESH = {0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 1, 1, 0.0f, 0.0f, 0.0f, 0.0f};

// Every test starts from the program's start: title, upright figure, clock 0.
class SprintRace : public ::testing::Test {
  protected:
    // Table-driven tests also call this by hand before each row, so that no key, angle or time of
    // one row reaches the next.
    void SetUp() override
    {
        gameUse(&sprintGame);
        race = FRESH;
        figurePose = FigurePose();
        fakeClockSet(0.0f);
        glRecordReset();
    }
};

void press(const std::string &keys)
{
    for (char k : keys)
        gameKeyboard((unsigned char)k, 0, 0);
}

// The speed after n counted presses, summed the way the game sums it.
float speedAfter(int presses)
{
    float speed = 0.0f;
    // The additions are repeated one by one, because each sum is rounded to float: n * 0.0055 in
    // one step can differ in the last bits, and the tests compare exactly.
    for (int i = 0; i < presses; i++)
        speed = (float)(speed + 0.0055);
    return speed > 1.0f ? 1.0f : speed;
}

void setPhase(int started, int running, int finished)
{
    race.started = started;
    race.running = running;
    race.finished = finished;
}

struct PressCase {
    const char *what;
    int running, finished; // phase flags (started is 1 whenever running is)
    const char *keys;
    int counted;
};

TEST_F(SprintRace, OnlyAlternatingLowerCaseZAndXWhileRunningCountAsPresses)
{
    // A press counts when the key is z or x and differs from the key before it. Other keys add
    // nothing but do become the key before: in zZz the Z separates the two z, so both count, and
    // in Xx the X is a different key from x.
    const PressCase cases[] = {
        {"holding z counts one press", 1, 0, "zzzzzz", 1},
        {"z x z x counts every press", 1, 0, "zxzx", 4},
        {"z z x counts two presses", 1, 0, "zzx", 2},
        {"an upper-case Z breaks the repetition but counts nothing", 1, 0, "zZz", 2},
        {"ENTER between two z breaks the repetition", 1, 0, "z\rz", 2},
        {"upper-case Z and X never count", 1, 0, "ZXZX", 0},
        {"other letters count nothing", 1, 0, "aqa", 0},
        {"x after an upper-case X counts", 1, 0, "Xx", 1},
        {"presses at the title count nothing", 0, 0, "zxzx", 0},
        {"presses after the finish count nothing", 1, 1, "zxzx", 0},
    };
    for (const PressCase &c : cases) {
        SetUp();
        setPhase(c.running, c.running, c.finished);
        press(c.keys);
        EXPECT_EQ(race.speed, speedAfter(c.counted)) << c.what;
        EXPECT_EQ(race.lastKey, (unsigned char)c.keys[std::strlen(c.keys) - 1]) << c.what;
    }
}

TEST_F(SprintRace, APressDuringTheCountDownIsTheLastKeyOfTheRace)
{
    press("\r");
    press("z");
    EXPECT_EQ(race.speed, 0.0f) << "z counted before the start";
    // ENTER came at 0, so 4.5 is past the 4 s count-down and the next tick starts the race. The z
    // typed before it remains the last key.
    fakeClockSet(4.5f);
    gameTick(0);
    ASSERT_EQ(race.running, 1);
    press("z");
    EXPECT_EQ(race.speed, 0.0f) << "the same key again counted at the start";
    press("x");
    EXPECT_EQ(race.speed, speedAfter(1));
}

TEST_F(SprintRace, The182ndCountedPressReachesFullSpeedExactly)
{
    setPhase(1, 1, 0);
    // The keys alternate from z, so the 181st press is a z and the next must be x to count. 181 *
    // 0.0055 is 0.9955; one more would give 1.001 and is cut to 1.
    for (int i = 0; i < 181; i++)
        press(i % 2 ? "x" : "z");
    EXPECT_LT(race.speed, 1.0f) << "full speed came too early";
    EXPECT_NEAR(race.speed, 0.9955f, 1e-4f);
    press("x");
    EXPECT_EQ(race.speed, 1.0f) << "the 182nd press does not give full speed";
    press("zxzx");
    EXPECT_EQ(race.speed, 1.0f) << "the speed went past full";
}

TEST_F(SprintRace, EveryKeyButEscRedrawsTheWindow)
{
    for (const char *keys : {"z", "x", "\r", "Q", " "}) {
        glRecordReset();
        press(keys);
        EXPECT_EQ(glRecordTexts(), std::vector<std::string>{"glutPostRedisplay()"}) << keys;
    }
}

TEST_F(SprintRace, EscEndsTheGameWithStatusZeroInEveryPhase)
{
    // Phases 0 to 3 are title, count-down, running and finished: each step turns on one more flag.
    for (int phase = 0; phase < 4; phase++) {
        SetUp();
        setPhase(phase > 0, phase > 1, phase > 2);
        // The exit happens in a child process, so this one survives to test the next phase.
        EXPECT_EXIT(gameKeyboard(ESC, 0, 0), ::testing::ExitedWithCode(0), "") << "phase " << phase;
    }
}

TEST_F(SprintRace, ArrowAndFunctionKeysOnlyRedraw)
{
    setPhase(1, 1, 0);
    press("z");
    // Set after the press and well below the limit, so that a counted z at the end would show as
    // 0.2555.
    race.speed = 0.25f;
    const RaceState before = race;
    for (int key : {GLUT_KEY_LEFT, GLUT_KEY_UP, GLUT_KEY_RIGHT, GLUT_KEY_DOWN, GLUT_KEY_F1}) {
        glRecordReset();
        gameSpecialKey(key, 10, 20);
        EXPECT_EQ(glRecordTexts(), std::vector<std::string>{"glutPostRedisplay()"});
    }
    EXPECT_EQ(std::memcmp(&race, &before, sizeof race), 0) << "an arrow key changed the race";
    press("z");
    EXPECT_EQ(race.speed, 0.25f) << "an arrow key broke the repetition of z";
}

struct EnterCase {
    const char *what;
    int started, running, finished; // before ENTER
    int afterStarted, afterRunning, afterFinished;
};

TEST_F(SprintRace, EnterStartsAtTheTitleResetsWhenFinishedAndElseChangesNothing)
{
    const EnterCase cases[] = {
        {"title -> count-down", 0, 0, 0, 1, 0, 0},
        {"count-down stays", 1, 0, 0, 1, 0, 0},
        {"running stays", 1, 1, 0, 1, 1, 0},
        {"finished -> title, not a new count-down", 1, 1, 1, 0, 0, 0},
    };
    for (const EnterCase &c : cases) {
        SetUp();
        setPhase(c.started, c.running, c.finished);
        // Three different times, so the source of countdownStart can be told: 1 is an old start, 6
        // the last tick and 7.25 the clock. ENTER at the title must read the clock, since the
        // tick's time is already old; in the other phases the 1 stays.
        race.countdownStart = 1.0f;
        race.now = 6.0f;
        fakeClockSet(7.25f);
        press("\r");
        EXPECT_EQ(race.started, c.afterStarted) << c.what;
        EXPECT_EQ(race.running, c.afterRunning) << c.what;
        EXPECT_EQ(race.finished, c.afterFinished) << c.what;
        EXPECT_EQ(race.countdownStart, c.started ? 1.0f : 7.25f)
            << c.what << ": the count-down starts from a fresh clock reading, only at the title";
        EXPECT_EQ(race.lastKey, ENTER) << c.what;
    }
}

TEST_F(SprintRace, EnterAfterTheFinishRestoresTheResetListAndKeepsTheTimes)
{
    // No race field holds its reset value, so one forgotten by the reset shows up. The last four
    // are times, which the reset leaves alone.
    race = {'x', 1, 1, 1, 0.75f, 123.5f, 0.25f, -1, -1, 2.0f, 6.5f, 19.0f, 21.0f};
    figurePose = {10, 60, 90, 90, -90, 90, 75, 45, -75, 0};
    press("\r");
    const RaceState expected = {ENTER, 0, 0, 0, 0.0f, 0.0f, 0.0f, 1, 1, 2.0f, 6.5f, 19.0f, 21.0f};
    EXPECT_EQ(std::memcmp(&race, &expected, sizeof race), 0) << "the title after a race is not a fresh one";
    const FigurePose upright = FigurePose();
    EXPECT_EQ(std::memcmp(&figurePose, &upright, sizeof upright), 0) << "the runner does not stand upright again";
    fakeClockSet(30.0f);
    press("\r");
    EXPECT_EQ(race.started, 1) << "a second ENTER does not start a new count-down";
    EXPECT_EQ(race.countdownStart, 30.0f);
}

TEST_F(SprintRace, TheCountDownEndsAtTheFirstTickMoreThanFourSecondsAfterEnter)
{
    fakeClockSet(2.0f);
    press("\r");
    // The limit is strict: 6 - 2 is exactly 4 s and does not start the race, 6.001 does. 1.99 is a
    // reading older than ENTER, which gives a negative elapsed time.
    for (float now : {1.99f, 2.0f, 5.0f, 6.0f}) {
        fakeClockSet(now);
        gameTick(0);
        EXPECT_EQ(race.running, 0) << "the race started at " << now - 2.0f << " s of count-down";
        EXPECT_EQ(race.now, now);
    }
    fakeClockSet(6.001f);
    gameTick(0);
    EXPECT_EQ(race.running, 1) << "the race did not start after 4 s";
    EXPECT_EQ(race.runStart, 6.001f);
    fakeClockSet(7.0f);
    gameTick(0);
    EXPECT_EQ(race.runStart, 6.001f) << "the start time moved";
}

TEST_F(SprintRace, TickRearmsItselfAfter10msAndRedraws)
{
    fakeClockSet(3.5f);
    gameTick(0);
    // A GLUT timer fires once, so without a new glutTimerFunc call the game would stop after one
    // tick.
    EXPECT_EQ(glRecordTexts(), (std::vector<std::string>{"glutTimerFunc(10, 0)", "glutPostRedisplay()"}));
    EXPECT_EQ(glRecordCallbacks().timer, &gameTick);
    EXPECT_EQ(race.now, 3.5f);
}

TEST_F(SprintRace, WithoutAPressTheRunnerStandsStillAndNeverFinishes)
{
    setPhase(1, 1, 0);
    for (int t = 0; t < 500; t++) {
        fakeClockSet(5.0f + t * 0.01f);
        gameTick(0);
    }
    EXPECT_EQ(race.runDistance, 0.0f);
    EXPECT_EQ(race.finished, 0);
    EXPECT_EQ(figurePose.leg1Hip, 0.0f) << "the runner moved its legs at speed 0";
}

TEST_F(SprintRace, TheFinishIsTheFirstTickPast100mAndTheRunnerRunsOn)
{
    setPhase(1, 1, 0);
    race.speed = 0.5f;
    // Each tick adds the speed to the distance: 99.5 + 0.5 is exactly 100, which is not past the
    // line; 100.5 on the next tick is. The third tick gives 101 and leaves the finish time alone.
    race.runDistance = 99.5f;
    fakeClockSet(20.0f);
    gameTick(0);
    EXPECT_EQ(race.runDistance, 100.0f);
    EXPECT_EQ(race.finished, 0) << "exactly 100 m counted as a finish";
    fakeClockSet(20.01f);
    gameTick(0);
    EXPECT_EQ(race.finished, 1) << "the runner passed 100 m without finishing";
    EXPECT_EQ(race.finishTime, 20.01f);
    press("xz");
    EXPECT_EQ(race.speed, 0.5f) << "keys changed the speed after the finish";
    const float arm = figurePose.arm1Shoulder;
    fakeClockSet(20.02f);
    gameTick(0);
    EXPECT_EQ(race.runDistance, 101.0f) << "the runner stopped at the line";
    EXPECT_NE(figurePose.arm1Shoulder, arm) << "the run cycle stopped at the line";
    EXPECT_EQ(race.finishTime, 20.01f) << "the finish time was written twice";
}

TEST_F(SprintRace, AFullSpeedRaceFinishesOnItsHundredAndFirstTick)
{
    setPhase(1, 1, 0);
    race.speed = 1.0f;
    int ticks = 0;
    // The tick limit keeps a race that never finishes from hanging the test. Steps of 1 m reach
    // 100 on tick 100 and pass it on tick 101.
    while (race.finished == 0 && ticks < 1000) {
        fakeClockSet(10.0f + ++ticks * 0.01f);
        gameTick(0);
    }
    EXPECT_EQ(ticks, 101);
    EXPECT_EQ(race.runDistance, 101.0f);
}

TEST_F(SprintRace, HalfSpeedGivesTheWorkedPoseOfOneTick)
{
    setPhase(1, 1, 0);
    // From rest, with both swings forward, one tick takes the first hip to 26 degrees. Each knee
    // is (hip + 75) * 45 / 150, so hips of 26 and -26 give 30.3 and 14.7, and the bob is 26 * 0.5
    // / 75.
    race.speed = 0.5f;
    gameTick(0);
    EXPECT_EQ(figurePose.torso, 60.0f);
    EXPECT_EQ(figurePose.head, 10.0f);
    EXPECT_EQ(figurePose.arm1Shoulder, 11.0f);
    EXPECT_EQ(figurePose.arm2Shoulder, -11.0f);
    EXPECT_EQ(figurePose.arm1Elbow, 90.0f);
    EXPECT_EQ(figurePose.arm2Elbow, 90.0f);
    EXPECT_EQ(figurePose.leg1Hip, 26.0f);
    EXPECT_EQ(figurePose.leg2Hip, -26.0f);
    EXPECT_EQ(figurePose.leg1Knee, (float)(101.0 * 45 / 150));
    EXPECT_EQ(figurePose.leg2Knee, (float)(49.0 * 45 / 150));
    EXPECT_EQ(race.hipBob, (float)(26 * 0.5 / 75));
    EXPECT_EQ(race.runDistance, 0.5f);
}

TEST_F(SprintRace, LeanHeadAndElbowsStopAtTheirLimits)
{
    setPhase(1, 1, 0);
    race.speed = 1.0f;
    gameTick(0);
    EXPECT_EQ(figurePose.torso, 85.0f);
    EXPECT_EQ(figurePose.head, 20.0f);
    EXPECT_EQ(figurePose.arm1Elbow, 90.0f);
    // There is no reset between the two ticks: the torso falls from 85 to 12 at once, so these
    // angles follow the current speed and do not build up.
    race.speed = 0.1f;
    gameTick(0);
    EXPECT_EQ(figurePose.torso, 12.0f);
    EXPECT_EQ(figurePose.head, 2.0f);
    EXPECT_EQ(figurePose.arm1Elbow, 60.0f);
}

struct SwingCase {
    const char *what;
    float shoulder, hip; // arm1Shoulder and leg1Hip before the tick
    int armSwing, legSwing;
    float speed;
    float shoulder1, shoulder2; // after the first tick
    int armSwing1;
    float shoulderNext; // after the second tick
    float hip1, hip2;
    int legSwing1;
    float hipNext;
};

TEST_F(SprintRace, ArmsAndLegsStopAtTheirLimitsAndSwingBack)
{
    // At speed 0.1 an arm moves 3 degrees a tick and a leg 6. 88 + 3 would be 91, so the arm stops
    // at 90, its direction turns to -1 and the next tick gives 87; the hip goes 73, 75, 69. The
    // second arm and leg mirror the first.
    const SwingCase cases[] = {
        {"forward limits", 88.0f, 73.0f, 1, 1, 0.1f, 90.0f, -90.0f, -1, 87.0f, 75.0f, -75.0f, -1, 69.0f},
        {"backward limits", -88.0f, -73.0f, -1, -1, 0.1f, -90.0f, 90.0f, 1, -87.0f, -75.0f, 75.0f, 1, -69.0f},
        {"inside the limits", 10.0f, 10.0f, 1, -1, 0.1f, 13.0f, -13.0f, 1, 16.0f, 4.0f, -4.0f, -1, -2.0f},
    };
    for (const SwingCase &c : cases) {
        SetUp();
        setPhase(1, 1, 0);
        race.speed = c.speed;
        race.armSwing = c.armSwing;
        race.legSwing = c.legSwing;
        figurePose.arm1Shoulder = c.shoulder;
        figurePose.leg1Hip = c.hip;
        gameTick(0);
        EXPECT_EQ(figurePose.arm1Shoulder, c.shoulder1) << c.what;
        EXPECT_EQ(figurePose.arm2Shoulder, c.shoulder2) << c.what;
        EXPECT_EQ(race.armSwing, c.armSwing1) << c.what;
        EXPECT_EQ(figurePose.leg1Hip, c.hip1) << c.what;
        EXPECT_EQ(figurePose.leg2Hip, c.hip2) << c.what;
        EXPECT_EQ(race.legSwing, c.legSwing1) << c.what;
        EXPECT_EQ(figurePose.leg1Knee, (float)((c.hip1 + 75.0) * 45 / 150)) << c.what;
        EXPECT_EQ(figurePose.leg2Knee, (float)((c.hip2 + 75.0) * 45 / 150)) << c.what;
        gameTick(0);
        EXPECT_EQ(figurePose.arm1Shoulder, c.shoulderNext) << c.what;
        EXPECT_EQ(figurePose.leg1Hip, c.hipNext) << c.what;
    }
}

// The bob is the hip's whole degrees, without fraction or sign, times 0.5 / 75. 73.9 moves to just
// over 74.9 and counts as 74; -0.3 moves to about 0.7 and counts as 0; 74.5 is stopped at 75,
// which gives the largest bob, 0.5.
TEST_F(SprintRace, HipBobFollowsTheWholeDegreesOfTheFirstHip)
{
    // A crawl of 1e-6 m per tick moves the hip by a hair over one degree.
    const struct {
        float hipBefore;
        int legSwing;
        float bob;
    } cases[] = {
        {73.9f, 1, (float)(74 * 0.5 / 75)},
        {-73.9f, -1, (float)(74 * 0.5 / 75)},
        {-0.3f, 1, 0.0f},
        {74.5f, 1, 0.5f},
    };
    for (const auto &c : cases) {
        SetUp();
        setPhase(1, 1, 0);
        race.speed = 1e-6f;
        race.legSwing = c.legSwing;
        figurePose.leg1Hip = c.hipBefore;
        gameTick(0);
        EXPECT_EQ(race.hipBob, c.bob) << "hip at " << figurePose.leg1Hip;
    }
}

TEST_F(SprintRace, TheRunCycleKeepsEveryAngleWithinNinetyDegrees)
{
    setPhase(1, 1, 0);
    for (float speed : {0.0055f, 0.37f, 1.0f}) {
        // The pose carries over from one speed to the next, so a change of speed in mid-stride is
        // covered, as are ticks after the finish: 2000 ticks at 0.37 go well past 100 m.
        race.speed = speed;
        for (int t = 0; t < 2000; t++) {
            gameTick(0);
            // Walks the pose as ten floats in a row, which needs head to be the first member and
            // the other angles to follow it without a gap.
            const float *angle = &figurePose.head;
            for (int a = 0; a < 10; a++)
                ASSERT_TRUE(angle[a] >= -90.0f && angle[a] <= 90.0f)
                    << "angle " << a << " at " << angle[a] << " with speed " << speed;
            ASSERT_TRUE(race.hipBob >= 0.0f && race.hipBob <= 0.5f);
        }
    }
}

} // namespace
