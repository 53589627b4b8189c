// stage_main.cpp -- the staged frames of one game: a test page in the browser, PPM files on the desktop
//
// Both open the game's own window and draw each staged phase with the game's
// display callback, twice in a row: a frame leaves GL state behind (the last
// material set) that the next one starts from, so the second drawing is the
// one a player sees while the game runs.
//
// Desktop:  stage_sprint OUTDIR [SOLUTIONS]  writes OUTDIR/GAME-NAME.ppm for
//           every staged frame, read back from the window, and ends.
// Browser:  the page calls stagePick(i); the next display callback draws
//           staged frame i and counts it in stageDrawn(), and the test takes
//           its screenshot then.
#include <GL/glut.h>

#include <stdio.h>

#include "tests/support/stage.h"

// The phases the browser tests compare with the desktop, in their order.
#if defined(STAGE_SPRINT)
static const StageGame *const stagedGame = &stageSprint;
static const char *const stagedNames[] = {"title", "countdown", "start", "running", "finish", "result"};
#elif defined(STAGE_PUZZLE)
static const StageGame *const stagedGame = &stagePuzzle;
static const char *const stagedNames[] = {"title", "stage", "walking", "clear", "fall"};
#else
#error "build with STAGE_SPRINT or STAGE_PUZZLE"
#endif

enum { STAGED_COUNT = sizeof stagedNames / sizeof stagedNames[0] };

// The kit's phase of staged frame i.
static int stagedPhase(int i)
{
    return stageFind(stagedGame, stagedNames[i >= 0 && i < STAGED_COUNT ? i : 0]);
}

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

static int stagePicked = 0; // the staged frame the next display draws
static int stageFrames = 0; // staged frames drawn so far

static void stagePageDisplay(void)
{
    stageDraw(stagedGame, stagedPhase(stagePicked));
    stageFrames++;
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void stagePick(int i)
{
    stagePicked = i;
    glutPostRedisplay();
}

EMSCRIPTEN_KEEPALIVE int stageDrawn(void) { return stageFrames; }

EMSCRIPTEN_KEEPALIVE int stageTotal(void) { return STAGED_COUNT; }

EMSCRIPTEN_KEEPALIVE const char *stageLabel(int i) { return i >= 0 && i < STAGED_COUNT ? stagedNames[i] : ""; }

// Draws staged frame i count times straight from the caller, for timing.
EMSCRIPTEN_KEEPALIVE void stageDrawRepeated(int i, int count)
{
    stageSet(stagedGame, stagedPhase(i));
    for (int n = 0; n < count; n++)
        stagedGame->game->display();
}

} // extern "C"

int main(int argc, char **argv)
{
    stageOpen(stagedGame, &argc, argv);
    stageSolutions("solutions.txt");
    glutDisplayFunc(stagePageDisplay);
    glutMainLoop();
    return 0;
}

#else

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s OUTDIR [SOLUTIONS]\n", argv[0]);
        return 2;
    }
    const char *outdir = argv[1];
    const char *solutions = argc > 2 ? argv[2] : "tests/e2e/solutions.txt";
    int one = 1;
    char *none[] = {argv[0], nullptr};
    stageOpen(stagedGame, &one, none);
    stageSolutions(solutions);
    stageSettle();
    for (int i = 0; i < STAGED_COUNT; i++) {
        stageDraw(stagedGame, stagedPhase(i));
        char path[1024];
        snprintf(path, sizeof path, "%s/%s-%s.ppm", outdir, stagedGame->program, stagedNames[i]);
        if (!stageWrite(path)) {
            fprintf(stderr, "stage: cannot write %s\n", path);
            return 1;
        }
        printf("%s\n", path);
    }
    return 0;
}

#endif
