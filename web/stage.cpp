// stage.cpp -- puts one game straight into each of its phases, the way its keys and ticks do
#include "web/stage.h"

#include <GL/glut.h>

#include <stdio.h>
#include <string.h>

#include "draw/figure.h"

#if defined(STAGE_SPRINT)
#include "sprint/display.h"
#include "sprint/game.h"
#include "sprint/rules.h"
#elif defined(STAGE_PUZZLE)
#include "puzzle/board.h"
#include "puzzle/display.h"
#include "puzzle/game.h"
#include "puzzle/rules.h"
#include "tests/support/solutions.h"
#else
#error "build with STAGE_SPRINT or STAGE_PUZZLE"
#endif

static FigurePose startPose; // the figure as the game starts

#if defined(STAGE_SPRINT)

static RaceState startRace; // the race as the game starts

static const char *const stageNames[] = {"title", "countdown", "start", "running", "finish", "result"};

const char *stageGame(void) { return "pudwig100m"; }

void stageInit(const char *solutionsPath)
{
    (void)solutionsPath;
    startRace = race;
    startPose = figurePose;
}

// Ticks of 10 ms from the clock reading from up to until.
static void stageTicks(float from, float until)
{
    for (float now = from; now <= until; now += 0.01f)
        raceAdvance(now);
}

// The race at full speed from the start, run until the clock reads until.
static void stageFullSpeed(float until)
{
    race.started = 1;
    race.countdownStart = 10.0f;
    raceAdvance(14.01f); // the count-down ends
    race.speed = 1.0f;
    stageTicks(14.02f, until);
}

void stageSet(int i)
{
    race = startRace;
    figurePose = startPose;
    switch (i) {
    case 0: // the title, PUSH ENTER showing in an odd second
        race.now = 1.5f;
        break;
    case 1: // the count-down's 3, one and a half seconds after ENTER
        race.started = 1;
        race.countdownStart = 10.0f;
        raceAdvance(11.5f);
        break;
    case 2: // START, no key pressed yet
        race.started = 1;
        race.countdownStart = 10.0f;
        raceAdvance(14.01f);
        raceAdvance(14.5f);
        break;
    case 3: // full speed 50 m down the track, the time showing, mid-stride
        stageFullSpeed(14.37f);
        race.runDistance = 50.0f;
        race.now = 21.23f;
        break;
    case 4: // FINISH, the runner just over the line
        stageFullSpeed(15.01f);
        race.runDistance = 99.5f;
        stageTicks(15.02f, 15.4f);
        break;
    default: // the time of a finished race and PUSH ENTER, the runner long gone
        stageFullSpeed(15.01f);
        race.runDistance = 99.5f;
        stageTicks(15.02f, 17.5f);
        break;
    }
}

void stageDisplay(void) { raceDisplay(); }

#else

static PuzzleState startPuzzle;  // the puzzle as the game starts
static char stageSolutions[12][128]; // the kept solution of every stage, arrow letters

static const char *const stageNames[] = {"title", "stage", "walking", "clear", "fall"};

const char *stageGame(void) { return "pudwig1line"; }

void stageInit(const char *solutionsPath)
{
    startPuzzle = puzzle;
    startPose = figurePose;
    int found = 0;
    for (int stage = 0; stage < 12; stage++)
        found += solutionRead(solutionsPath, stage + 1, stageSolutions[stage], sizeof stageSolutions[stage]);
    if (!found)
        fprintf(stderr, "stage: no solutions in %s\n", solutionsPath);
}

static float stageNow = 20.0f; // the clock of the staged ticks

// Ticks of 20 ms.
static void stageTicks(int count)
{
    for (int t = 0; t < count; t++)
        puzzleAdvance(stageNow += 0.02f);
}

// Chooses a stage (1..12) from the title, as ENTER, the arrows and ENTER do.
static void stagePlay(int stage)
{
    gameKeyboard(13, 0, 0);
    for (int s = 1; s < stage; s++)
        gameSpecialKey(GLUT_KEY_RIGHT, 0, 0);
    gameKeyboard(13, 0, 0);
}

// Walks the first steps of a stage's solution, each step's five ticks in full.
static void stageWalk(int stage, size_t steps)
{
    const char *path = stageSolutions[stage - 1];
    for (size_t i = 0; i < steps && path[i]; i++) {
        gameSpecialKey(solutionArrow(path[i], false), 0, 0);
        stageTicks(5);
    }
}

void stageSet(int i)
{
    puzzle = startPuzzle;
    figurePose = startPose;
    stageNow = 20.0f;
    switch (i) {
    case 0: // the title over stage 1, the prompt showing in an odd second
        puzzle.now = 1.5f;
        break;
    case 1: // stage 11 chosen
        gameKeyboard(13, 0, 0);
        gameSpecialKey(GLUT_KEY_UP, 0, 0);
        puzzle.now = 2.2f;
        break;
    case 2: { // stage 11 half walked, the next step two ticks in
        stagePlay(11);
        size_t half = strlen(stageSolutions[10]) / 2;
        stageWalk(11, half);
        gameSpecialKey(solutionArrow(stageSolutions[10][half], false), 0, 0);
        stageTicks(2);
        break;
    }
    case 3: // stage 3 walked to its clear, CLEAR and the prompt showing
        stagePlay(3);
        stageWalk(3, strlen(stageSolutions[2]));
        while (stageNow < 23.2f) // CLEAR after half a second, the prompt in an odd second
            stageTicks(1);
        break;
    default: // stage 3: two steps, one back onto a visited tile, a third of the way down
        stagePlay(3);
        stageWalk(3, 2);
        gameSpecialKey(solutionArrow(stageSolutions[2][1], true), 0, 0);
        stageTicks(5);
        puzzleDisplay(); // the display is where the tile entered twice is noticed
        stageTicks(12);
        break;
    }
}

void stageDisplay(void) { puzzleDisplay(); }

#endif

int stageCount(void) { return (int)(sizeof stageNames / sizeof stageNames[0]); }

const char *stageName(int i) { return i >= 0 && i < stageCount() ? stageNames[i] : ""; }
