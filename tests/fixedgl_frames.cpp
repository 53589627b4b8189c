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

#include "tests/support/stage.h"

// Each frame: the kit's phase and the file it is written to.
struct FixedFrame {
    const char *phase;
    const char *file;
};

#if defined(FIXEDGL_SPRINT)
// Title, count-down at "2", full speed mid-track, and the result with its prompt.
static const StageGame *const game = &stageSprint;
static const FixedFrame frames[] = {
    {"title", "sprint-title"},
    {"countdown-2", "sprint-countdown"},
    {"full-stride", "sprint-running"},
    {"result-9.50", "sprint-result"},
};
#elif defined(FIXEDGL_PUZZLE)
// Stage selection, walking mid-step, the clear with its prompt, a fall, and its prompt.
static const StageGame *const game = &stagePuzzle;
static const FixedFrame frames[] = {
    {"stage-5", "puzzle-stage"},
    {"walk-5", "puzzle-walk"},
    {"clear-5", "puzzle-clear"},
    {"fall-5", "puzzle-fall"},
    {"fall-5-prompt", "puzzle-fall-prompt"},
};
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
void glutMainLoopEvent(void) {}
void glutFullScreen(void) {}
void glutFullScreenToggle(void) {}
void glutPostRedisplay(void) {}
// The frame stays in the surface, to be read back.
void glutSwapBuffers(void) {}
}
#endif

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: fixedgl_frames <folder>\n");
        return 2;
    }
    stageOpen(game, &argc, argv);
    if (game == &stagePuzzle && !stageSolutions("tests/e2e/solutions.txt"))
        return 1;
    printf("renderer: %s\n", (const char *)glGetString(GL_RENDERER));
    for (const FixedFrame &frame : frames) {
        int phase = stageFind(game, frame.phase);
        if (phase < 0) {
            fprintf(stderr, "fixedgl_frames: no phase %s\n", frame.phase);
            return 1;
        }
        stageDraw(game, phase);
        char path[1024];
        snprintf(path, sizeof path, "%s/%s.ppm", argv[1], frame.file);
        if (!stageWrite(path)) {
            fprintf(stderr, "fixedgl_frames: cannot write %s\n", path);
            return 1;
        }
    }
    return 0;
}
