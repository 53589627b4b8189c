// screen.cpp -- the window in full screen or not: F11, and the choice made at start-up
#include "platform/screen.h"

#include <GL/freeglut.h>

int screenSpecialKey(int key)
{
    if (key != GLUT_KEY_F11)
        return 0;
    screenToggleFullScreen();
    return 1;
}

// freeglut keeps the window's size and place from before, and gives them back.
void screenToggleFullScreen(void) { glutFullScreenToggle(); }

void screenApplyStart(int fullscreen)
{
    if (fullscreen)
        glutFullScreen();
}
