// race.cpp -- the sprint's GLUT callbacks: keys and ticks handed to the rules, then a redisplay
#include "sprint/race.h"

#include <GL/glut.h>

#include "platform/clock.h"
#include "platform/screen.h"
#include "sprint/window.h"

// ESC ends the game; any other key goes to the rules and is shown at once.
void raceKeyboard(unsigned char key, int, int)
{
    gameKeyDone(raceKey(key));
}

// Arrows and function keys change nothing in the race; F11 switches full screen.
void raceSpecialKey(int key, int, int)
{
    screenSpecialKey(key);
    glutPostRedisplay();
}

// The gamepad's presses since the last tick, then the tick's rules on a fresh
// clock reading, every 10 ms.
void raceTick(int)
{
    gamepadPoll(sprintGame.pad);
    raceAdvance(gameClockSeconds());
    gameTickDone(&sprintGame);
}
