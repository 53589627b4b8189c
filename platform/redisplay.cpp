// redisplay.cpp -- a press's redraw on the desktop: asked of GLUT there and then
#include "platform/redisplay.h"

#include <GL/glut.h>

void redisplayAfterInput(void) { glutPostRedisplay(); }
