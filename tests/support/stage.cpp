// stage.cpp -- either game put straight into a named phase, drawn by its own display, and the frame read back
#include "tests/support/stage.h"

#include <GL/glut.h>

#include <stdio.h>
#include <string.h>
#include <time.h>

#include "draw/figure.h"
#include "puzzle/board.h"
#include "puzzle/display.h"
#include "puzzle/game.h"
#include "puzzle/rules.h"
#include "sprint/game.h"
#include "sprint/rules.h"
#include "tests/support/solutions.h"

static RaceState startRace;                  // the race as start-up leaves it
static PuzzleState startPuzzle;              // the puzzle as start-up leaves it, its start cell marked
static FigurePose startPose;                 // the figure as start-up leaves it
static const StageGame *staged;              // the game whose camera and callbacks are current
static float stageClock;                     // the clock of the staged ticks
static char stageSolution[STAGE_COUNT][128]; // the kept solution of every stage, arrow letters

// ---- the sprint ----

// Ticks of 10 ms from the clock reading from up to until.
static void raceTicks(float from, float until)
{
    for (float now = from; now <= until; now += 0.01f)
        raceAdvance(now);
}

// ENTER at 10 s, the count-down over at 14.01 s, then full speed until the
// clock reads until.
static void raceFullSpeed(float until)
{
    race.started = 1;
    race.countdownStart = 10.0f;
    raceAdvance(14.01f);
    race.speed = 1.0f;
    raceTicks(14.02f, until);
}

// The race in one phase (started/running/finished) at clock now; times are
// clock readings, and the runner has run distance metres with its limbs at
// rest. Blinking captions show in odd seconds; times end in 5 thousandths so
// that the hundredths a player reads survive the clock's float.
static void raceAt(int started, int running, int finished, float now, float runStart, float finishTime,
                   float distance)
{
    race.started = started;
    race.running = running;
    race.finished = finished;
    race.now = now;
    race.countdownStart = runStart - 4.0f;
    race.runStart = runStart;
    race.finishTime = finishTime;
    race.runDistance = distance;
}

// The title, PUSH ENTER showing in an odd second.
static void raceTitle(void) { race.now = 1.5f; }

// The count-down's 3, one and a half seconds after ENTER.
static void raceCountdown(void)
{
    race.started = 1;
    race.countdownStart = 10.0f;
    raceAdvance(11.5f);
}

// The count-down's 2.
static void raceCountdownTwo(void)
{
    race.started = 1;
    race.now = 2.5f;
}

// START, no key pressed yet.
static void raceStart(void)
{
    race.started = 1;
    race.countdownStart = 10.0f;
    raceAdvance(14.01f);
    raceAdvance(14.5f);
}

// START over a runner standing 0.3 m into the race.
static void raceStartStill(void) { raceAt(1, 1, 0, 14.5f, 14.0f, 0.0f, 0.3f); }

// Full speed 50 m down the track, the time showing, mid-stride.
static void raceRunning(void)
{
    raceFullSpeed(14.37f);
    race.runDistance = 50.0f;
    race.now = 21.23f;
}

// The heaviest frame: full speed 50 m down the track, 37 ticks in, so that
// arms and legs are mid-swing.
static void raceFullStride(void)
{
    race.started = race.running = 1;
    race.speed = 1.0f;
    race.runStart = 4.0f;
    for (int i = 0; i < 37; i++)
        raceAdvance(9.87f);
    race.runDistance = 50.0f;
}

static void raceRunningTwelve(void) { raceAt(1, 1, 0, 12.345f, 0.0f, -10.0f, 60.0f); }
static void raceRunningFive(void) { raceAt(1, 1, 0, 5.075f, 0.0f, -10.0f, 25.0f); }

// FINISH, the runner just over the line.
static void raceFinish(void)
{
    raceFullSpeed(15.01f);
    race.runDistance = 99.5f;
    raceTicks(15.02f, 15.4f);
}

static void raceFinishStill(void) { raceAt(1, 1, 1, 10.3f, 0.0f, 9.875f, 100.5f); }

// The time of a finished race and PUSH ENTER, the runner long gone.
static void raceResult(void)
{
    raceFullSpeed(15.01f);
    race.runDistance = 99.5f;
    raceTicks(15.02f, 17.5f);
}

// 9.50 over 2 s after the finish, in an odd second: the prompt shows.
static void raceResultFullStride(void)
{
    raceFullStride();
    race.finished = 1;
    race.finishTime = 13.5f;
    race.runDistance = 104.0f;
    race.now = 15.6f;
}

static void raceResultNine(void) { raceAt(1, 1, 1, 13.5f, 0.0f, 9.875f, 104.0f); }
static void raceResultTwelve(void) { raceAt(1, 1, 1, 15.5f, 0.0f, 12.345f, 104.0f); }

static const StagePhase racePhases[] = {
    {"title", raceTitle},
    {"countdown", raceCountdown},
    {"countdown-2", raceCountdownTwo},
    {"start", raceStart},
    {"start-still", raceStartStill},
    {"running", raceRunning},
    {"full-stride", raceFullStride},
    {"running-12.34", raceRunningTwelve},
    {"running-5.07", raceRunningFive},
    {"finish", raceFinish},
    {"finish-9.87", raceFinishStill},
    {"result", raceResult},
    {"result-9.50", raceResultFullStride},
    {"result-9.87", raceResultNine},
    {"result-12.34", raceResultTwelve},
};

const StageGame stageSprint = {"pudwig100m", &sprintGame, racePhases,
                               (int)(sizeof racePhases / sizeof racePhases[0])};

// ---- the puzzle ----

// Ticks of 20 ms.
static void puzzleTicks(int count)
{
    for (int t = 0; t < count; t++)
        puzzleAdvance(stageClock += 0.02f);
}

// Chooses a stage (1..12) from the title with ENTER and the right arrow, and,
// if play, starts it.
static void puzzleChoose(int stage, bool play)
{
    gameKeyboard(13, 0, 0);
    for (int s = 1; s < stage; s++)
        gameSpecialKey(GLUT_KEY_RIGHT, 0, 0);
    if (play)
        gameKeyboard(13, 0, 0);
}

// Walks steps of the stage's kept solution from first on, each step's five
// ticks in full.
static void puzzleWalk(int stage, size_t first, size_t steps)
{
    const char *path = stageSolution[stage - 1];
    for (size_t i = first; i < first + steps && path[i]; i++) {
        gameSpecialKey(solutionArrow(path[i]), 0, 0);
        puzzleTicks(5);
    }
}

// Two steps of the stage's solution, then one back onto the tile just left,
// the step run out and the board drawn, which notices the tile entered twice.
static void puzzleStepBack(int stage)
{
    const char *path = stageSolution[stage - 1];
    puzzleWalk(stage, 0, 2);
    gameSpecialKey(solutionArrow(path[1], true), 0, 0);
    puzzleTicks(5);
    puzzleDisplay();
}

// Ticks until the outcome is at least after seconds old and the clock is in
// an odd second, when the prompt shows.
static void puzzlePromptAfter(float after)
{
    while (stageClock - puzzle.outcomeTime < after || (int)stageClock % 2 != 1)
        puzzleTicks(1);
}

// The puzzle past its title (titleDone) and into the stage (playing) or not,
// with the given stage selected (0..11), at clock now.
static void puzzleAt(int stage, float now, int titleDone, int playing)
{
    puzzle.titleDone = titleDone;
    puzzle.playing = playing;
    puzzle.stageIndex = stage;
    puzzle.now = now;
}

// The title over stage 1, the prompt showing in an odd second.
static void puzzleTitle(void) { puzzle.now = 1.5f; }

// Stage 11 chosen.
static void puzzleStageEleven(void)
{
    gameKeyboard(13, 0, 0);
    gameSpecialKey(GLUT_KEY_UP, 0, 0);
    puzzle.now = 2.2f;
}

// Stage 5 chosen from stage 1.
static void puzzleStageFive(void)
{
    puzzleChoose(5, false);
    puzzle.now = stageClock = 3.2f;
}

static void puzzleStageOne(void) { puzzleAt(0, 4.5f, 1, 0); }
static void puzzleStageEight(void) { puzzleAt(7, 4.5f, 1, 0); }
static void puzzleStageTen(void) { puzzleAt(9, 4.5f, 1, 0); }
static void puzzleStageTwelve(void) { puzzleAt(11, 4.5f, 1, 0); }

// The stage chosen and half its solution walked, the next step two ticks in.
static void puzzleHalfWalked(int stage)
{
    puzzleChoose(stage, true);
    size_t half = strlen(stageSolution[stage - 1]) / 2;
    puzzleWalk(stage, 0, half);
    gameSpecialKey(solutionArrow(stageSolution[stage - 1][half]), 0, 0);
    puzzleTicks(2);
}

// The heaviest frame: stage 11 half walked, mid-step.
static void puzzleWalking(void) { puzzleHalfWalked(11); }

// Stage 5 half walked from 3.2 s on, mid-step.
static void puzzleWalkFive(void)
{
    stageClock = 3.2f;
    puzzleHalfWalked(5);
}

// Stage 3 walked to its clear, CLEAR and the prompt showing.
static void puzzleClear(void)
{
    puzzleChoose(3, true);
    puzzleWalk(3, 0, strlen(stageSolution[2]));
    while (stageClock < 23.2f) // CLEAR after half a second, the prompt in an odd second
        puzzleTicks(1);
}

// Stage 5 walked on to its clear, CLEAR and the prompt showing.
static void puzzleClearFive(void)
{
    puzzleWalkFive();
    puzzleTicks(3);
    size_t half = strlen(stageSolution[4]) / 2;
    puzzleWalk(5, half + 1, strlen(stageSolution[4]));
    puzzleTicks(1);
    puzzlePromptAfter(0.6f);
}

// Stage 1 with every floor tile entered once, a second after the clear.
static void puzzleClearOne(void)
{
    puzzleAt(0, 7.5f, 1, 1);
    puzzle.cleared = 1;
    puzzle.outcomeTime = 6.5f;
    for (int row = 0; row < BOARD_SIZE; row++)
        for (int column = 0; column < BOARD_SIZE; column++)
            if (stageTable[0][row][column] == CELL_FLOOR)
                puzzle.visits[row][column] = 1;
}

// Stage 3: two steps, one back onto a visited tile, a third of the way down.
static void puzzleFall(void)
{
    puzzleChoose(3, true);
    puzzleStepBack(3);
    puzzleTicks(12);
}

// Stage 5, after its clear, tried again: two steps, one back, the figure
// three ticks into its fall.
static void puzzleFallFive(void)
{
    puzzleClearFive();
    resetPuzzle();
    puzzle.stageIndex = 0;
    puzzleChoose(5, true);
    puzzleStepBack(5);
    puzzleTicks(3);
}

// The same fall with its prompt showing.
static void puzzleFallFivePrompt(void)
{
    puzzleFallFive();
    puzzlePromptAfter(1.2f);
}

// Stage 1 with the start tile entered again: it is gone and the figure sinks.
static void puzzleFallOne(void)
{
    puzzleAt(0, 9.5f, 1, 1);
    puzzle.falling = 1;
    puzzle.outcomeTime = 8.0f;
    puzzle.fallDepth = 0.6f;
    puzzle.visits[puzzle.playerRow][puzzle.playerColumn] = 2;
}

static const StagePhase puzzlePhases[] = {
    {"title", puzzleTitle},
    {"stage", puzzleStageEleven},
    {"stage-1", puzzleStageOne},
    {"stage-5", puzzleStageFive},
    {"stage-8", puzzleStageEight},
    {"stage-10", puzzleStageTen},
    {"stage-12", puzzleStageTwelve},
    {"walking", puzzleWalking},
    {"walk-5", puzzleWalkFive},
    {"clear", puzzleClear},
    {"clear-1", puzzleClearOne},
    {"clear-5", puzzleClearFive},
    {"fall", puzzleFall},
    {"fall-1", puzzleFallOne},
    {"fall-5", puzzleFallFive},
    {"fall-5-prompt", puzzleFallFivePrompt},
};

const StageGame stagePuzzle = {"pudwig1line", &puzzleGame, puzzlePhases,
                               (int)(sizeof puzzlePhases / sizeof puzzlePhases[0])};

// ---- staging ----

int stageSolutions(const char *path)
{
    int found = 0;
    for (int stage = 0; stage < STAGE_COUNT; stage++)
        found += solutionRead(path, stage + 1, stageSolution[stage], sizeof stageSolution[stage]);
    if (!found)
        fprintf(stderr, "stage: no solutions in %s\n", path);
    return found;
}

void stageOpen(const StageGame *game, int *argc, char **argv)
{
    glutInit(argc, argv);
    windowInit(game->game);
    glutReshapeFunc(onReshape);
    onReshape(STAGE_WIDTH, STAGE_HEIGHT);
    staged = game;
    puzzleMarkStart(); // as the puzzle's start-up does
    startRace = race;
    startPuzzle = puzzle;
    startPose = figurePose;
}

#ifndef __EMSCRIPTEN__
#include <GL/freeglut.h>

// Draws nothing: frames are drawn and read back by the caller.
static void stageIdle(void) {}

void stageSettle(void)
{
    glutDisplayFunc(stageIdle);
    for (int i = 0; i < 30; i++) {
        glutMainLoopEvent();
        struct timespec pause = {0, 10 * 1000 * 1000};
        nanosleep(&pause, NULL);
    }
    onReshape(STAGE_WIDTH, STAGE_HEIGHT);
}
#endif

int stageFind(const StageGame *game, const char *name)
{
    for (int i = 0; i < game->count; i++)
        if (strcmp(game->phases[i].name, name) == 0)
            return i;
    return -1;
}

// One window serves both games in the screenshot tool: the other game's
// camera, background and callbacks come with it.
static void stageUse(const StageGame *game)
{
    if (game == staged)
        return;
    const float *c = game->game->clearColour;
    gameUse(game->game);
    cameraInit(game->game->camera);
    glClearColor(c[0], c[1], c[2], c[3]);
    staged = game;
}

void stageSet(const StageGame *game, int i)
{
    race = startRace;
    puzzle = startPuzzle;
    figurePose = startPose;
    stageClock = 20.0f;
    stageUse(game);
    game->phases[i].set();
}

void stageDraw(const StageGame *game, int i)
{
    for (int pass = 0; pass < 2; pass++) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        stageSet(game, i);
        game->game->display();
    }
}

int stageWrite(const char *path)
{
    static unsigned char rgba[STAGE_WIDTH * STAGE_HEIGHT * 4];
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, STAGE_WIDTH, STAGE_HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    FILE *file = fopen(path, "wb");
    if (!file)
        return 0;
    fprintf(file, "P6\n%d %d\n255\n", STAGE_WIDTH, STAGE_HEIGHT);
    for (int y = STAGE_HEIGHT - 1; y >= 0; y--)
        for (int x = 0; x < STAGE_WIDTH; x++)
            fwrite(&rgba[((size_t)y * STAGE_WIDTH + x) * 4], 1, 3, file);
    return fclose(file) == 0;
}
