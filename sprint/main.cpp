// main.cpp -- pudwig100m: a 100 m button-mashing sprint
#include <GL/glut.h>

#include "draw/scene.h"
#include "platform/console.h"
#include "sprint/display.h"
#include "sprint/race.h"
#include "sprint/window.h"

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    windowInit();
    glutReshapeFunc(onReshape);
    glutDisplayFunc(raceDisplay);
    consoleWriteLines(raceConsoleText, RACE_CONSOLE_LINES);
    glutTimerFunc(10, raceTick, 0);
    glutMainLoop();
    return 0;
}
