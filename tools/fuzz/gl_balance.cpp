// gl_balance.cpp -- a GL, GLU and GLUT stand-in that draws nothing and counts what a frame must keep balanced
//
// The fuzz targets link it in place of the real libraries: it is fast and
// allocates nothing, so millions of frames fit in a run.
#include "tools/fuzz/gl_balance.h"

#include "tests/support/gl_entry_points.h"

GlNullCounts glNull;

static GLenum matrixMode = GL_MODELVIEW; // projection saves are not counted
static GLuint nextList = 1;              // the name glGenLists gives next

void glNullReset(void)
{
    glNull = GlNullCounts();
    matrixMode = GL_MODELVIEW;
}

void glNullResetCalls(void)
{
    glNull.timersArmed = 0;
    glNull.timerMillis = 0;
    glNull.timer = 0;
    glNull.redisplays = 0;
}

// ---- what a frame must keep balanced -------------------------------------

GL_STAND_IN_NOTHING_BY_DEFAULT

static void glStandIn(GL_OWN(glBegin), GLenum)
{
    if (glNull.insidePrimitive)
        glNull.misuses++;
    glNull.insidePrimitive = 1;
}
static void glStandIn(GL_OWN(glEnd))
{
    if (!glNull.insidePrimitive)
        glNull.misuses++;
    glNull.insidePrimitive = 0;
}
static void glStandIn(GL_OWN(glMatrixMode), GLenum mode) { matrixMode = mode; }
static void glStandIn(GL_OWN(glPushMatrix))
{
    if (matrixMode != GL_MODELVIEW)
        return;
    glNull.matrixDepth++;
    if (glNull.matrixDepth > glNull.matrixDeepest)
        glNull.matrixDeepest = glNull.matrixDepth;
}
static void glStandIn(GL_OWN(glPopMatrix))
{
    if (matrixMode != GL_MODELVIEW)
        return;
    if (glNull.matrixDepth == 0)
        glNull.misuses++;
    else
        glNull.matrixDepth--;
}
static void glStandIn(GL_OWN(glPushAttrib), GLbitfield)
{
    glNull.attribDepth++;
    if (glNull.attribDepth > glNull.attribDeepest)
        glNull.attribDeepest = glNull.attribDepth;
}
static void glStandIn(GL_OWN(glPopAttrib))
{
    if (glNull.attribDepth == 0)
        glNull.misuses++;
    else
        glNull.attribDepth--;
}
static GLuint glStandIn(GL_OWN(glGenLists), GLsizei range)
{
    GLuint name = nextList;
    nextList += (GLuint)range;
    return name;
}

// ---- what a callback asked of GLUT ---------------------------------------

static void glStandIn(GL_OWN(glutTimerFunc), unsigned int millis, void (*f)(int), int)
{
    glNull.timersArmed++;
    glNull.timerMillis = millis;
    glNull.timer = f;
}
static void glStandIn(GL_OWN(glutPostRedisplay)) { glNull.redisplays++; }

GL_ENTRY_POINTS(GL_STAND_IN_DEFINE)
