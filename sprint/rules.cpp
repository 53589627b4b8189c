// rules.cpp -- the sprint's rules: phases, counted presses, distance and run cycle
#include "sprint/rules.h"

#include <stdlib.h>

#include "draw/pose.h"

enum {
    KEY_ENTER = 13,
    KEY_ESC = 27,
    KEY_X = 120,
    KEY_Z = 122
};

static const double SPEED_STEP = 0.0055; // speed added by one counted press
static const double COUNTDOWN = 4.0;     // seconds from ENTER to the start
static const float ARM_LIMIT = 90.0f;    // shoulders swing within +-90 degrees
static const float LEG_LIMIT = 75.0f;    // hips swing within +-75 degrees

// The race as the program starts; ENTER after a finished race returns to it.
static constexpr RaceState raceStart = {
    0,    // lastKey
    0,    // started
    0,    // running
    0,    // finished
    0.0f, // speed
    0.0f, // runDistance
    0.0f, // hipBob
    1,    // armSwing
    1,    // legSwing
    0.0f, // countdownStart
    0.0f, // runStart
    0.0f, // finishTime
    0.0f, // now
};

RaceState race = raceStart;

// Back to the title after a finished race; the last key and the times are kept.
static void raceReset(void)
{
    RaceState kept = race;
    race = raceStart;
    race.lastKey = kept.lastKey;
    race.countdownStart = kept.countdownStart;
    race.runStart = kept.runStart;
    race.finishTime = kept.finishTime;
    race.now = kept.now;
    figurePose = FigurePose();
}

// A z or x counts only while running, and only when it breaks a repetition.
static void raceCountPress(unsigned char key)
{
    if (race.running == 1 && race.finished == 0 && race.lastKey != key)
        race.speed = (float)(race.speed + SPEED_STEP);
}

// ENTER starts or resets, z and x in turn speed up; ESC changes nothing and
// tells the caller to end the game.
bool raceKey(unsigned char key, float now)
{
    switch (key) {
    case KEY_ENTER:
        // the start test comes first, so one press never both resets and starts
        if (race.started == 0 && race.running == 0 && race.finished == 0) {
            race.started = 1;
            race.countdownStart = now;
        }
        if (race.started == 1 && race.running == 1 && race.finished == 1)
            raceReset();
        break;
    case KEY_ESC:
        return false;
    case KEY_X:
    case KEY_Z:
        raceCountPress(key);
        break;
    default:
        break;
    }
    if (race.speed > 1.0f)
        race.speed = 1.0f;
    if (race.speed < 0.0f)
        race.speed = 0.0f;
    race.lastKey = key;
    return true;
}

// One swing step of a pair of opposite joints; at a limit the angle stops
// there and the swing turns back for the next tick.
static void raceSwing(float *joint1, float *joint2, int32_t *swing, double step, float limit)
{
    *joint1 = (float)(*joint1 + step * *swing);
    *joint2 = -*joint1;
    if (*joint1 > limit) {
        *joint1 = limit;
        *joint2 = -limit;
        *swing = -*swing;
    }
    if (*joint1 < -limit) {
        *joint1 = -limit;
        *joint2 = limit;
        *swing = -*swing;
    }
}

// The smaller of a value and its ceiling, as stored.
static float raceCapped(double value, double ceiling)
{
    return (float)(value > ceiling ? ceiling : value);
}

// Turns the speed of one tick into the pose's angles and the hip bob.
static void raceRunCycle(float speed)
{
    const double s = speed;
    FigurePose *pose = &figurePose;
    pose->torso = raceCapped(s * 120.0, 85.0);
    pose->head = raceCapped(s * 20.0, 30.0);
    raceSwing(&pose->arm1Shoulder, &pose->arm2Shoulder, &race.armSwing, s * 20.0 + 1.0, ARM_LIMIT);
    pose->arm1Elbow = raceCapped(s * 400.0 + 20.0, 90.0);
    pose->arm2Elbow = pose->arm1Elbow;
    raceSwing(&pose->leg1Hip, &pose->leg2Hip, &race.legSwing, s * 50.0 + 1.0, LEG_LIMIT);
    pose->leg1Knee = (float)((pose->leg1Hip + 75.0) * 45.0 / 150.0);
    pose->leg2Knee = (float)((pose->leg2Hip + 75.0) * 45.0 / 150.0);
    race.hipBob = (float)(abs((int)pose->leg1Hip) * 0.5 / 75.0);
}

// The tick's rules at one clock reading: count-down, motion, finish, run cycle.
void raceAdvance(float now)
{
    race.now = now;
    if (race.started == 1 && race.running == 0 && race.now > race.countdownStart + COUNTDOWN) {
        race.running = 1;
        race.runStart = race.now;
    }
    // the runner moves by its speed per tick, after the finish too
    if (race.running == 1 && race.speed > 0.0f) {
        race.runDistance = (float)(race.runDistance + (double)race.speed);
        if (race.runDistance > RACE_LENGTH && race.finished == 0) {
            race.finished = 1;
            race.finishTime = race.now;
        }
        raceRunCycle(race.speed);
    }
}
