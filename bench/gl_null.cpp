// gl_null.cpp -- a null GL, GLU and GLUT: every entry point the games call, doing nothing
//
// Linked in place of the real libraries, it leaves only the games' own work:
// what a display callback, a tick or the DXF reader costs before any GL call
// does anything. Display lists get names from 1 on, as a fresh context gives.
#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/freeglut.h>

static GLuint nullNextList = 1; // the name glGenLists gives next

extern "C" {

// ---- GL ----------------------------------------------------------------

void glBegin(GLenum) {}
void glEnd(void) {}
void glVertex2f(GLfloat, GLfloat) {}
void glVertex3f(GLfloat, GLfloat, GLfloat) {}
void glNormal3f(GLfloat, GLfloat, GLfloat) {}
GLuint glGenLists(GLsizei range)
{
    GLuint name = nullNextList;
    nullNextList += (GLuint)range;
    return name;
}
void glNewList(GLuint, GLenum) {}
void glEndList(void) {}
void glCallList(GLuint) {}
void glDeleteLists(GLuint, GLsizei) {}
void glMatrixMode(GLenum) {}
void glLoadIdentity(void) {}
void glPushMatrix(void) {}
void glPopMatrix(void) {}
void glTranslatef(GLfloat, GLfloat, GLfloat) {}
void glScalef(GLfloat, GLfloat, GLfloat) {}
void glRotatef(GLfloat, GLfloat, GLfloat, GLfloat) {}
void glEnable(GLenum) {}
void glDisable(GLenum) {}
void glClear(GLbitfield) {}
void glClearColor(GLclampf, GLclampf, GLclampf, GLclampf) {}
void glViewport(GLint, GLint, GLsizei, GLsizei) {}
void glFlush(void) {}
void glFinish(void) {}
void glLightfv(GLenum, GLenum, const GLfloat *) {}
void glMaterialfv(GLenum, GLenum, const GLfloat *) {}
void glMaterialf(GLenum, GLenum, GLfloat) {}
void glPushAttrib(GLbitfield) {}
void glPopAttrib(void) {}
const GLubyte *glGetString(GLenum) { return (const GLubyte *)"null"; }

// ---- GLU ---------------------------------------------------------------

void gluPerspective(GLdouble, GLdouble, GLdouble, GLdouble) {}

// ---- GLUT --------------------------------------------------------------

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
void glutTimerFunc(unsigned int, void (*)(int), int) {}
void glutMainLoop(void) {}
void glutMainLoopEvent(void) {}
void glutPostRedisplay(void) {}
void glutFullScreen(void) {}
void glutFullScreenToggle(void) {}
void glutSwapBuffers(void) {}
void glutSolidSphere(GLdouble, GLint, GLint) {}

} // extern "C"
