// game.cpp -- the window and start-up both games share, driven by each game's descriptor
#include "platform/game.h"

#include <GL/glut.h>
#include <stdlib.h>

#include "model/models.h"
#include "platform/console.h"
#include "platform/screen.h"

// The window's position and size override any geometry given on the command
// line. The models need the window's GL context, so they load after the
// window exists.
void windowInit(const GameDescriptor *game)
{
    const float *clear = game->clearColour;
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(640, 480);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow(game->title);
    windowIdentitySet(game->usage->program, game->icon);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glutKeyboardFunc(game->keyboard);
    glutSpecialFunc(game->special);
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
    glutTimerFunc(game->firstTickMillis, game->tick, 0);
    glutMainLoop();
    return 0;
}

// Every key asks for a redisplay, so that a press shows at once rather than
// up to a tick later.
void gameKeyDone(bool goOn)
{
    if (!goOn)
        exit(0);
    glutPostRedisplay();
}

// The timer is re-armed after the tick's work, so a slow tick slows the game
// down and is not caught up.
void gameTickDone(const GameDescriptor *game)
{
    glutTimerFunc(game->tickMillis, game->tick, 0);
    glutPostRedisplay();
}
