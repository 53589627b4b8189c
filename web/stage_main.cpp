// stage_main.cpp -- the staged frames of one game: a test page in the browser, PPM files on the desktop
//
// Both open the game's own window through its windowInit and draw each staged
// phase with the game's display callback, twice in a row: a frame leaves GL
// state behind (the last material set) that the next one starts from, so the
// second drawing is the one a player sees while the game runs.
//
// Desktop:  stage_sprint OUTDIR [SOLUTIONS]  writes OUTDIR/GAME-NAME.ppm for
//           every staged frame, read back from the window, and ends.
// Browser:  the page calls stagePick(i); the next display callback draws
//           staged frame i and counts it in stageDrawn(), and the test takes
//           its screenshot then.
#include <GL/glut.h>

#include <stdio.h>
#include <stdlib.h>
#include <vector>

#include "draw/scene.h"
#include "web/stage.h"

#if defined(STAGE_SPRINT)
#include "sprint/game.h"
#include "sprint/rules.h"
static const GameDescriptor *const stagedGame = &sprintGame;
#else
#include "puzzle/board.h"
#include "puzzle/game.h"
#include "puzzle/rules.h"
static const GameDescriptor *const stagedGame = &puzzleGame;
#endif

// Opens the window and loads the models as the game's main does.
static void stageOpen(int *argc, char **argv)
{
    glutInit(argc, argv);
    windowInit(stagedGame);
    glutReshapeFunc(onReshape);
    if (stagedGame->start)
        stagedGame->start(); // the puzzle's start cell counts as entered
}

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

static int stagePicked = 0; // the staged frame the next display draws
static int stageFrames = 0; // staged frames drawn so far

static void stagePageDisplay(void)
{
    for (int twice = 0; twice < 2; twice++) {
        stageSet(stagePicked);
        stageDisplay();
    }
    stageFrames++;
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void stagePick(int i)
{
    stagePicked = i;
    glutPostRedisplay();
}

EMSCRIPTEN_KEEPALIVE int stageDrawn(void) { return stageFrames; }

EMSCRIPTEN_KEEPALIVE int stageTotal(void) { return stageCount(); }

EMSCRIPTEN_KEEPALIVE const char *stageLabel(int i) { return stageName(i); }

// Draws staged frame i count times straight from the caller, for timing.
EMSCRIPTEN_KEEPALIVE void stageDrawRepeated(int i, int count)
{
    stageSet(i);
    for (int n = 0; n < count; n++)
        stageDisplay();
}

} // extern "C"

int main(int argc, char **argv)
{
    stageOpen(&argc, argv);
    stageInit("solutions.txt");
    glutDisplayFunc(stagePageDisplay);
    glutMainLoop();
    return 0;
}

#else
#include <GL/freeglut.h>
#include <time.h>

// Draws nothing: frames are drawn and read back by main.
static void stageIdle(void) {}

// Lets the X server map the window before the first frame is read back.
static void stageSettle(void)
{
    glutDisplayFunc(stageIdle);
    for (int i = 0; i < 30; i++) {
        glutMainLoopEvent();
        struct timespec pause = {0, 10 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
}

// Reads the back buffer (Mesa's software renderer swaps by copying, so it
// still holds the frame) and writes it top row first as a binary PPM.
static int stageWrite(const char *path)
{
    std::vector<unsigned char> rgb(640 * 480 * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 640, 480, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    FILE *file = fopen(path, "wb");
    if (!file)
        return 0;
    fprintf(file, "P6\n640 480\n255\n");
    for (int row = 479; row >= 0; row--)
        fwrite(&rgb[(size_t)row * 640 * 3], 1, 640 * 3, file);
    return fclose(file) == 0;
}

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
    stageOpen(&one, none);
    stageInit(solutions);
    stageSettle();
    onReshape(640, 480);
    for (int i = 0; i < stageCount(); i++) {
        for (int twice = 0; twice < 2; twice++) {
            glMatrixMode(GL_MODELVIEW); // every frame starts from the identity, as in the game
            glLoadIdentity();
            stageSet(i);
            stageDisplay();
        }
        char path[1024];
        snprintf(path, sizeof path, "%s/%s-%s.ppm", outdir, stageGame(), stageName(i));
        if (!stageWrite(path)) {
            fprintf(stderr, "stage: cannot write %s\n", path);
            return 1;
        }
        printf("%s\n", path);
    }
    return 0;
}

#endif
