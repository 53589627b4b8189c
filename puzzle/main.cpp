// main.cpp -- pudwig1line: a one-stroke puzzle on a 12 x 12 board
#include <GL/glut.h>

#include "draw/scene.h"
#include "platform/console.h"
#include "puzzle/board.h"
#include "puzzle/display.h"
#include "puzzle/tick.h"
#include "puzzle/window.h"

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    windowInit();
    glutReshapeFunc(onReshape);
    glutDisplayFunc(puzzleDisplay);
    consoleWriteLines(puzzleConsoleText, PUZZLE_CONSOLE_LINES);
    puzzle.visits[puzzle.playerRow][puzzle.playerColumn] = 1; // the start cell counts as entered
    glutTimerFunc(10, puzzleTick, 0);
    glutMainLoop();
    return 0;
}
