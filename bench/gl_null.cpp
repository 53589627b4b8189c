// gl_null.cpp -- a null GL, GLU and GLUT: every entry point the games call, doing nothing
//
// Linked in place of the real libraries, it leaves only the games' own work:
// what a display callback, a tick or the DXF reader costs before any GL call
// does anything. Display lists get names from 1 on, as a fresh context gives.
#include "tests/support/gl_entry_points.h"

static GLuint nullNextList = 1; // the name glGenLists gives next

GL_STAND_IN_NOTHING_BY_DEFAULT

static GLuint glStandIn(GL_OWN(glGenLists), GLsizei range)
{
    GLuint name = nullNextList;
    nullNextList += (GLuint)range;
    return name;
}

GL_ENTRY_POINTS(GL_STAND_IN_DEFINE)
