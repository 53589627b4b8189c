// race.cpp -- the sprint's GLUT callbacks: keys and ticks handed to the rules, then a redisplay
#include "sprint/race.h"

#include <GL/glut.h>

#include "platform/clock.h"
#include "sprint/window.h"

// ESC ends the game; any other key goes to the rules and is shown at once.
void raceKeyboard(unsigned char key, int, int)
{
    gameKeyDone(raceKey(key));
}

// Arrows and function keys change nothing in the sprint.
void raceSpecialKey(int, int, int)
{
    glutPostRedisplay();
}

// The tick's rules on a fresh clock reading, every 10 ms.
void raceTick(int)
{
    raceAdvance(gameClockSeconds());
    gameTickDone(&sprintGame);
}
