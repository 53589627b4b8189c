// gl_entry_points.h -- every GL, GLU and GLUT entry point the games call, listed once for the stand-ins
//
// Tests, fuzz targets and benchmarks link a stand-in in place of the real
// libraries: recording (tests/support/gl_record.cpp), counting (tools/fuzz/gl_balance.cpp)
// or doing nothing (bench/gl_null.cpp). Each defines all of GL_ENTRY_POINTS
// with GL_STAND_IN_DEFINE, so a new call is one line here. Every generated
// entry point calls
//
//     glStandIn(GlEntry<GL_ID_name>(), GlOwn(), arguments...)
//
// and a stand-in supplies a template default taking GlAny for the entry
// points it does not care about, and an overload taking GlOwn (spelt
// GL_OWN(name), with the parameter types listed here) for each one it handles
// itself. The overload wins because it needs no conversion to GlAny; one
// whose other parameter types differ from the list's makes the call ambiguous
// and fails to compile rather than go unused.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/freeglut.h>

// X(return type, name, parameters, argument names)
#define GL_ENTRY_POINTS(X)                                                                                                                                             \
    X(void, glBegin, (GLenum mode), (mode))                                                                                                                            \
    X(void, glEnd, (void), ())                                                                                                                                         \
    X(void, glVertex2f, (GLfloat x, GLfloat y), (x, y))                                                                                                                \
    X(void, glVertex3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                                                                                                  \
    X(void, glNormal3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                                                                                                  \
    X(GLuint, glGenLists, (GLsizei range), (range))                                                                                                                    \
    X(void, glNewList, (GLuint list, GLenum mode), (list, mode))                                                                                                       \
    X(void, glEndList, (void), ())                                                                                                                                     \
    X(void, glCallList, (GLuint list), (list))                                                                                                                         \
    X(void, glDeleteLists, (GLuint list, GLsizei range), (list, range))                                                                                                \
    X(void, glMatrixMode, (GLenum mode), (mode))                                                                                                                       \
    X(void, glLoadIdentity, (void), ())                                                                                                                                \
    X(void, glPushMatrix, (void), ())                                                                                                                                  \
    X(void, glPopMatrix, (void), ())                                                                                                                                   \
    X(void, glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                                                                                                \
    X(void, glScalef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                                                                                                    \
    X(void, glRotatef, (GLfloat angle, GLfloat x, GLfloat y, GLfloat z), (angle, x, y, z))                                                                             \
    X(void, glEnable, (GLenum cap), (cap))                                                                                                                             \
    X(void, glDisable, (GLenum cap), (cap))                                                                                                                            \
    X(void, glClear, (GLbitfield mask), (mask))                                                                                                                        \
    X(void, glClearColor, (GLclampf r, GLclampf g, GLclampf b, GLclampf a), (r, g, b, a))                                                                              \
    X(void, glViewport, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))                                                                                        \
    X(void, glFlush, (void), ())                                                                                                                                       \
    X(void, glFinish, (void), ())                                                                                                                                      \
    X(void, glPixelStorei, (GLenum name, GLint value), (name, value))                                                                                                  \
    X(void, glReadPixels, (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid * pixels), (x, y, width, height, format, type, pixels)) \
    X(void, glLightfv, (GLenum light, GLenum pname, const GLfloat *p), (light, pname, p))                                                                              \
    X(void, glMaterialfv, (GLenum face, GLenum pname, const GLfloat *p), (face, pname, p))                                                                             \
    X(void, glMaterialf, (GLenum face, GLenum pname, GLfloat v), (face, pname, v))                                                                                     \
    X(void, glPushAttrib, (GLbitfield mask), (mask))                                                                                                                   \
    X(void, glPopAttrib, (void), ())                                                                                                                                   \
    X(void, gluPerspective, (GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar),                                                                           \
      (fovy, aspect, zNear, zFar))                                                                                                                                     \
    X(void, glutInit, (int *argc, char **argv), (argc, argv))                                                                                                          \
    X(void, glutInitWindowPosition, (int x, int y), (x, y))                                                                                                            \
    X(void, glutInitWindowSize, (int w, int h), (w, h))                                                                                                                \
    X(void, glutInitDisplayMode, (unsigned int mode), (mode))                                                                                                          \
    X(int, glutCreateWindow, (const char *title), (title))                                                                                                             \
    X(void, glutKeyboardFunc, (void (*callback)(unsigned char, int, int)), (callback))                                                                                 \
    X(void, glutSpecialFunc, (void (*callback)(int, int, int)), (callback))                                                                                            \
    X(void, glutMouseFunc, (void (*callback)(int, int, int, int)), (callback))                                                                                         \
    X(void, glutMotionFunc, (void (*callback)(int, int)), (callback))                                                                                                  \
    X(void, glutReshapeFunc, (void (*callback)(int, int)), (callback))                                                                                                 \
    X(void, glutDisplayFunc, (void (*callback)(void)), (callback))                                                                                                     \
    X(void, glutTimerFunc, (unsigned int time, void (*callback)(int), int value), (time, callback, value))                                                             \
    X(void, glutMainLoop, (void), ())                                                                                                                                  \
    X(void, glutMainLoopEvent, (void), ())                                                                                                                             \
    X(void, glutPostRedisplay, (void), ())                                                                                                                             \
    X(void, glutFullScreen, (void), ())                                                                                                                                \
    X(void, glutFullScreenToggle, (void), ())                                                                                                                          \
    X(void, glutSwapBuffers, (void), ())                                                                                                                               \
    X(void, glutSolidSphere, (GLdouble radius, GLint slices, GLint stacks), (radius, slices, stacks))

#define GL_ENTRY_ID(type, name, params, args) GL_ID_##name,
enum GlEntryId { GL_ENTRY_POINTS(GL_ENTRY_ID) GL_ENTRY_COUNT };
#undef GL_ENTRY_ID

#define GL_ENTRY_NAME(type, name, params, args) #name,
// The entry points' names, by GlEntryId.
static const char *const glEntryNames[GL_ENTRY_COUNT] = {GL_ENTRY_POINTS(GL_ENTRY_NAME)};
#undef GL_ENTRY_NAME

template <GlEntryId E> struct GlEntry {}; // which entry point a glStandIn call is for
struct GlAny {};                          // any entry point: a stand-in's default
struct GlOwn : GlAny {};                  // an entry point a stand-in handles itself

#define GL_OWN(name) GlEntry<GL_ID_##name>, GlOwn

// What a default gives back: 0 of whatever the entry point returns.
struct GlNone {
    template <class T> operator T() const { return T(); }
};

// Calls the stand-in's glStandIn for entry point E and returns what it gives as R.
template <GlEntryId E, class R> struct GlStandInCall {
    template <class... A> R operator()(A... a) const { return R(glStandIn(GlEntry<E>(), GlOwn(), a...)); }
};

#define GL_STAND_IN_DEFINE(type, name, params, args) \
    extern "C" type name params { return GlStandInCall<GL_ID_##name, type>() args; }

// The default of a stand-in that does nothing with the entry points it does not handle.
#define GL_STAND_IN_NOTHING_BY_DEFAULT                                                  \
    template <GlEntryId E, class... A> static GlNone glStandIn(GlEntry<E>, GlAny, A...) \
    {                                                                                   \
        return GlNone();                                                                \
    }
