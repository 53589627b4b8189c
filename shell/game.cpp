// game.cpp -- the start-up, window and GLUT callbacks both games share, driven by each game's descriptor
#include "shell/game.h"

#include <GL/glut.h>
#include <stdlib.h>

#include "model/models.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/redisplay.h"
#include "platform/screen.h"

static const GameDescriptor *current; // the game being played

void gameUse(const GameDescriptor *game)
{
    current = game;
}

// The window's position and size override any geometry given on the command
// line. The models need the window's GL context, so they load after the
// window exists.
void windowInit(const GameDescriptor *game)
{
    const float *clear = game->clearColour;
    gameUse(game);
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(640, 480);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow(game->title);
    windowIdentitySet(game->usage->program, game->icon);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glutKeyboardFunc(gameKeyboard);
    glutSpecialFunc(gameSpecialKey);
    glutMouseFunc(onMouse);
    glutMotionFunc(onMotion);
    cameraInit(game->camera);
    loadModels();
    lightInit();
}

// Start-up in the order both games share; GLUT's loop never returns.
int gameMain(const GameDescriptor *game, int argc, char **argv)
{
    optionsHandle(&argc, argv, game->usage);
    glutInit(&argc, argv);
    windowInit(game);
    screenApplyStart(optionsFullScreen());
    gamepadInitLater();
    glutReshapeFunc(onReshape);
    glutDisplayFunc(game->display);
    consoleWriteLines(game->consoleText, game->consoleLines);
    if (game->start)
        game->start();
    glutTimerFunc(game->firstTickMillis, gameTick, 0);
    glutMainLoop();
    return 0;
}

// Every key asks for a redisplay, so that a press shows at once rather than
// up to a tick later; in a page the next tick's redraw shows it
// (platform/redisplay_web.cpp).
void gameKeyboard(unsigned char key, int, int)
{
    if (!current->keyboard(key, gameClockSeconds()))
        exit(0);
    redisplayAfterInput();
}

void gameSpecialKey(int key, int, int)
{
    if (!screenSpecialKey(key) && current->special)
        current->special(key);
    redisplayAfterInput();
}

// The pointer handed with a pad's key is the window's corner: neither game reads it.
void gamePadPresses(void)
{
    int inputs[GAMEPAD_POLL_MAX];
    int count = gamepadPoll(inputs, GAMEPAD_POLL_MAX);
    for (int i = 0; i < count; i++) {
        const GamepadBinding *binding = gamepadFind(current->pad, inputs[i]);
        if (binding && binding->kind == GAMEPAD_KEYBOARD)
            gameKeyboard((unsigned char)binding->key, 0, 0);
        else if (binding && binding->kind == GAMEPAD_SPECIAL)
            gameSpecialKey(binding->key, 0, 0);
    }
}

static bool held;        // the game waits: its clock stands still and no tick runs
static bool tickSkipped; // a tick came while held, and the timer waits to be re-armed

// A tick that comes while the game is held does nothing and leaves the timer
// unarmed; letting go re-arms it once, so the game goes on a tick later from
// where it stood.
void gameHold(bool hold)
{
    gameClockHold(hold);
    held = hold;
    if (!held && tickSkipped) {
        tickSkipped = false;
        glutTimerFunc(current->tickMillis, gameTick, 0);
        glutPostRedisplay();
    }
}

// The timer is re-armed after the tick's work, so a slow tick slows the game
// down and is not caught up.
void gameTick(int)
{
    if (held) {
        tickSkipped = true;
        return;
    }
    gamePadPresses();
    current->tick(gameClockSeconds());
    glutTimerFunc(current->tickMillis, gameTick, 0);
    glutPostRedisplay();
}

// The whole window, 30 degrees high, from 1 to 80 units ahead. A window of no
// height (minimised) keeps a finite projection; nothing shows in it anyway.
void onReshape(int width, int height)
{
    int aspectHeight = height != 0 ? height : 1;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(30.0, (float)width / (float)aspectHeight, 1.0, 80.0);
    glMatrixMode(GL_MODELVIEW);
}

// Both games ignore the mouse.
void onMouse(int, int, int, int) {}

// Both games ignore pointer motion.
void onMotion(int, int) {}
