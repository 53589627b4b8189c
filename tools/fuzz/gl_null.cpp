// gl_null.cpp -- a GL, GLU and GLUT stand-in that draws nothing and counts what a frame must keep balanced
//
// The fuzz targets link it in place of the real libraries: it is fast and
// allocates nothing, so millions of frames fit in a run.
#include "tools/fuzz/gl_null.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/freeglut.h>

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

extern "C" {

// ---- GL: what a frame must keep balanced -------------------------------

void glBegin(GLenum)
{
    if (glNull.insidePrimitive)
        glNull.misuses++;
    glNull.insidePrimitive = 1;
}
void glEnd(void)
{
    if (!glNull.insidePrimitive)
        glNull.misuses++;
    glNull.insidePrimitive = 0;
}
void glMatrixMode(GLenum mode) { matrixMode = mode; }
void glPushMatrix(void)
{
    if (matrixMode != GL_MODELVIEW)
        return;
    glNull.matrixDepth++;
    if (glNull.matrixDepth > glNull.matrixDeepest)
        glNull.matrixDeepest = glNull.matrixDepth;
}
void glPopMatrix(void)
{
    if (matrixMode != GL_MODELVIEW)
        return;
    if (glNull.matrixDepth == 0)
        glNull.misuses++;
    else
        glNull.matrixDepth--;
}
void glPushAttrib(GLbitfield)
{
    glNull.attribDepth++;
    if (glNull.attribDepth > glNull.attribDeepest)
        glNull.attribDeepest = glNull.attribDepth;
}
void glPopAttrib(void)
{
    if (glNull.attribDepth == 0)
        glNull.misuses++;
    else
        glNull.attribDepth--;
}
GLuint glGenLists(GLsizei range)
{
    GLuint name = nextList;
    nextList += (GLuint)range;
    return name;
}

// ---- GL: drawn nothing -------------------------------------------------

void glVertex2f(GLfloat, GLfloat) {}
void glVertex3f(GLfloat, GLfloat, GLfloat) {}
void glNormal3f(GLfloat, GLfloat, GLfloat) {}
void glNewList(GLuint, GLenum) {}
void glEndList(void) {}
void glCallList(GLuint) {}
void glLoadIdentity(void) {}
void glTranslatef(GLfloat, GLfloat, GLfloat) {}
void glScalef(GLfloat, GLfloat, GLfloat) {}
void glRotatef(GLfloat, GLfloat, GLfloat, GLfloat) {}
void glEnable(GLenum) {}
void glDisable(GLenum) {}
void glClear(GLbitfield) {}
void glClearColor(GLclampf, GLclampf, GLclampf, GLclampf) {}
void glViewport(GLint, GLint, GLsizei, GLsizei) {}
void glFlush(void) {}
void glLightfv(GLenum, GLenum, const GLfloat *) {}
void glMaterialfv(GLenum, GLenum, const GLfloat *) {}
void glMaterialf(GLenum, GLenum, GLfloat) {}
void gluPerspective(GLdouble, GLdouble, GLdouble, GLdouble) {}

// ---- GLUT --------------------------------------------------------------

void glutTimerFunc(unsigned int millis, void (*f)(int), int)
{
    glNull.timersArmed++;
    glNull.timerMillis = millis;
    glNull.timer = f;
}
void glutPostRedisplay(void) { glNull.redisplays++; }
void glutFullScreen(void) {}
void glutFullScreenToggle(void) {}
void glutSwapBuffers(void) {}
void glutSolidSphere(GLdouble, GLint, GLint) {}
void glutInit(int *, char **) {}
void glutInitWindowPosition(int, int) {}
void glutInitWindowSize(int, int) {}
void glutInitDisplayMode(unsigned int) {}
int glutCreateWindow(const char *) { return 1; }
void glutKeyboardFunc(void (*)(unsigned char, int, int)) {}
void glutSpecialFunc(void (*)(int, int, int)) {}
void glutMouseFunc(void (*)(int, int, int, int)) {}
void glutMotionFunc(void (*)(int, int)) {}
void glutReshapeFunc(void (*)(int, int)) {}
void glutDisplayFunc(void (*)(void)) {}
void glutMainLoop(void) {}

} // extern "C"
