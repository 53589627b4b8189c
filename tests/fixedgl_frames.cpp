// fixedgl_frames.cpp -- one game's staged frames, drawn by its display callback and written as PPM files
//
// Built four times: for the sprint (FIXEDGL_SPRINT) or the puzzle
// (FIXEDGL_PUZZLE), drawn by Mesa's own fixed-function pipeline in a GLUT
// window, or (FIXEDGL_LAYER) by the fixed-function layer on OpenGL ES 2 in an
// off-screen EGL context, the game's window calls answered below. Each build
// puts the game into the same states and writes <folder>/<frame>.ppm, so that
// the two drawings of a frame can be compared pixel by pixel.
//
// usage: fixedgl_frames <folder>   (from the source folder, where dxf/ is)
#include <GL/gl.h>
#include <GL/glut.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <vector>

#include "draw/figure.h"
#include "draw/scene.h"

#if defined(FIXEDGL_SPRINT)
#include "sprint/display.h"
#include "sprint/game.h"
#include "sprint/rules.h"
static const GameDescriptor *const game = &sprintGame;
#elif defined(FIXEDGL_PUZZLE)
#include "puzzle/board.h"
#include "puzzle/display.h"
#include "puzzle/game.h"
#include "puzzle/rules.h"
#include "tests/support/solutions.h"
static const GameDescriptor *const game = &puzzleGame;
#else
#error "build with FIXEDGL_SPRINT or FIXEDGL_PUZZLE"
#endif

#if defined(FIXEDGL_LAYER)
#include "ffgl/ffgl_egl.h"

// The game's window calls, answered without a window: the "window" is an
// off-screen ES 2 surface of the game's size, and the callbacks are unused.
#undef glutSwapBuffers
extern "C" {
void glutInit(int *argc, char **argv)
{
    (void)argc;
    (void)argv;
}
void glutInitWindowPosition(int x, int y)
{
    (void)x;
    (void)y;
}
void glutInitWindowSize(int width, int height)
{
    (void)width;
    (void)height;
}
void glutInitDisplayMode(unsigned int mode) { (void)mode; }
int glutCreateWindow(const char *title)
{
    (void)title;
    if (!ffglEglOpen(640, 480))
        exit(1);
    return 1;
}
void glutKeyboardFunc(void (*callback)(unsigned char, int, int)) { (void)callback; }
void glutSpecialFunc(void (*callback)(int, int, int)) { (void)callback; }
void glutMouseFunc(void (*callback)(int, int, int, int)) { (void)callback; }
void glutMotionFunc(void (*callback)(int, int)) { (void)callback; }
void glutTimerFunc(unsigned int millis, void (*callback)(int), int value)
{
    (void)millis;
    (void)callback;
    (void)value;
}
void glutReshapeFunc(void (*callback)(int, int)) { (void)callback; }
void glutDisplayFunc(void (*callback)(void)) { (void)callback; }
void glutMainLoop(void) {}
void glutFullScreen(void) {}
void glutFullScreenToggle(void) {}
void glutPostRedisplay(void) {}
// The frame stays in the surface, to be read back.
void glutSwapBuffers(void) {}
}
#endif

enum { WIDTH = 640, HEIGHT = 480 };

static const char *outputFolder; // where the frames go

// Draws the current state twice, so that what one frame leaves behind (the
// current normal, a fall begun by the board) is what the kept one starts
// from, as when the game redraws; then writes the second drawing.
static void keepFrame(void (*display)(void), const char *name)
{
    for (int pass = 0; pass < 2; pass++) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        display();
    }
    std::vector<unsigned char> rgba((size_t)WIDTH * HEIGHT * 4);
    glFinish();
#if !defined(FIXEDGL_LAYER)
    glReadBuffer(GL_BACK); // Mesa's software renderer swaps by copying: the frame is still there
#endif
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    char path[1024];
    snprintf(path, sizeof path, "%s/%s.ppm", outputFolder, name);
    FILE *file = fopen(path, "wb");
    if (!file) {
        fprintf(stderr, "fixedgl_frames: cannot write %s\n", path);
        exit(1);
    }
    fprintf(file, "P6\n%d %d\n255\n", WIDTH, HEIGHT);
    for (int y = HEIGHT - 1; y >= 0; y--)
        for (int x = 0; x < WIDTH; x++)
            fwrite(&rgba[((size_t)y * WIDTH + x) * 4], 1, 3, file);
    if (fclose(file) != 0)
        exit(1);
}

#if defined(FIXEDGL_SPRINT)

// Title, count-down at "2", full speed mid-track, and the result with its prompt.
static void stageFrames(void)
{
    race.now = 1.5f; // an odd second: the prompt shows
    keepFrame(raceDisplay, "sprint-title");

    race.started = 1;
    race.countdownStart = 0.0f;
    race.now = 2.5f;
    keepFrame(raceDisplay, "sprint-countdown");

    race.running = 1;
    race.speed = 1.0f;
    race.runStart = 4.0f;
    for (int i = 0; i < 37; i++) // arms and legs mid-swing
        raceAdvance(9.87f);
    race.runDistance = 50.0f;
    keepFrame(raceDisplay, "sprint-running");

    race.finished = 1;
    race.finishTime = 13.5f;
    race.runDistance = 104.0f;
    race.now = 15.6f; // over 2 s after the finish, an odd second: the prompt shows
    keepFrame(raceDisplay, "sprint-result");
}

#else

static float clockNow; // the puzzle's clock, advanced a tick at a time

static void ticks(int count)
{
    for (int i = 0; i < count; i++)
        puzzleAdvance(clockNow += 0.02f);
}

// From the title to stage 5 (chosen from stage 1) and, if play, started, as the keys do it.
static void startStageFive(bool play)
{
    resetPuzzle();
    puzzle.stageIndex = 0; // the title keeps the last stage chosen
    gameKeyboard(13, 0, 0);
    for (int i = 0; i < 4; i++)
        gameSpecialKey(GLUT_KEY_RIGHT, 0, 0);
    if (play)
        gameKeyboard(13, 0, 0);
}

// Stage selection, walking mid-step, the clear with its prompt, a fall, and its prompt.
static void stageFrames(void)
{
    char path[256];
    if (!solutionRead("tests/e2e/solutions.txt", 5, path, sizeof path)) {
        fprintf(stderr, "fixedgl_frames: no solution of stage 5 in tests/e2e/solutions.txt\n");
        exit(1);
    }
    const size_t length = strlen(path);

    startStageFive(false);
    puzzle.now = clockNow = 3.2f;
    keepFrame(puzzleDisplay, "puzzle-stage");

    startStageFive(true);
    for (size_t i = 0; i <= length / 2; i++) {
        gameSpecialKey(solutionArrow(path[i]), 0, 0);
        ticks(i < length / 2 ? 5 : 2);
    }
    keepFrame(puzzleDisplay, "puzzle-walk");

    ticks(3);
    for (size_t i = length / 2 + 1; i < length; i++) {
        gameSpecialKey(solutionArrow(path[i]), 0, 0);
        ticks(5);
    }
    ticks(1);
    if (!puzzle.cleared) {
        fprintf(stderr, "fixedgl_frames: stage 5 was not cleared by its kept solution\n");
        exit(1);
    }
    while (clockNow - puzzle.outcomeTime < 0.6f || (int)clockNow % 2 != 1)
        ticks(1);
    keepFrame(puzzleDisplay, "puzzle-clear");

    // Two steps in, then one back onto a visited tile.
    startStageFive(true);
    gameSpecialKey(solutionArrow(path[0]), 0, 0);
    ticks(5);
    gameSpecialKey(solutionArrow(path[1]), 0, 0);
    ticks(5);
    gameSpecialKey(solutionArrow(path[1], true), 0, 0);
    ticks(5);
    puzzleDisplay(); // the board finds the tile entered twice and starts the fall
    if (!puzzle.falling) {
        fprintf(stderr, "fixedgl_frames: the step back did not start a fall\n");
        exit(1);
    }
    ticks(3);
    keepFrame(puzzleDisplay, "puzzle-fall");
    while (clockNow - puzzle.outcomeTime < 1.2f || (int)clockNow % 2 != 1)
        ticks(1);
    keepFrame(puzzleDisplay, "puzzle-fall-prompt");
}

#endif

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: fixedgl_frames <folder>\n");
        return 2;
    }
    outputFolder = argv[1];
    glutInit(&argc, argv);
    windowInit(game);
    onReshape(WIDTH, HEIGHT);
    printf("renderer: %s\n", (const char *)glGetString(GL_RENDERER));
    stageFrames();
    return 0;
}
