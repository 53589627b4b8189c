// gl_record.cpp -- recording stand-ins for the GL, GLU and GLUT calls the games make
#include "tests/gl_record.h"

#include <GL/glu.h>
#include <GL/freeglut.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

namespace {

// Element (row, col) sits at m[col * 4 + row], so m[12], m[13] and m[14] hold the translation. The
// functions below index m by hand with that rule; a change of layout has to reach them all.
struct Matrix {
    double m[16]; // column-major, as GL keeps it
};

Matrix identity()
{
    Matrix r = {};
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0;
    return r;
}

// Gives a times b, which acts on a vertex as b first and then a. The result is a fresh matrix, so
// an argument may be the very one the caller is about to overwrite, as in apply().
Matrix multiply(const Matrix &a, const Matrix &b)
{
    Matrix r;
    for (int c = 0; c < 4; c++)
        for (int row = 0; row < 4; row++) {
            double s = 0;
            for (int k = 0; k < 4; k++)
                s += a.m[k * 4 + row] * b.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

std::vector<GlCall> calls;
// Both stacks begin with one identity and glPopMatrix refuses to remove the last entry, so back()
// is valid at all times.
std::vector<Matrix> modelview(1, identity());
std::vector<Matrix> projection(1, identity());
GLenum matrixMode = GL_MODELVIEW;
int attribDepth = 0;
std::set<GLenum> enabled;
GLuint nextList = 1;
bool nextListSet = false;
GLuint compiling = 0;
GlutCallbacks callbacks;

// A mode other than GL_PROJECTION works on the modelview stack, so GL_TEXTURE would change it too.
std::vector<Matrix> &stack() { return matrixMode == GL_PROJECTION ? projection : modelview; }

// Multiplies on the right as GL does, so the transform given last meets the vertex first. After a
// translation by (1, 0, 0) and a scale by 2, a vertex at x = 3 lands at 2 * 3 + 1 = 7.
void apply(const Matrix &t) { stack().back() = multiply(stack().back(), t); }

// Stores a call with the modelview matrix and list name of that moment. The matrix functions call
// it before they change the stack, so their records show the matrix as it stood beforehand.
void log(const char *name, std::initializer_list<double> args, const double *vertex = nullptr)
{
    GlCall c;
    c.name = name;
    c.args = args;
    const Matrix &mv = modelview.back();
    std::memcpy(c.modelview, mv.m, sizeof c.modelview);
    double v[3] = {0, 0, 0};
    if (vertex)
        std::memcpy(v, vertex, sizeof v);
    // Takes the vertex through the modelview matrix alone, with w = 1. Without a vertex v stays 0
    // and eye becomes the translation column, that is, where the local origin lies.
    for (int i = 0; i < 3; i++)
        c.eye[i] = mv.m[i] * v[0] + mv.m[4 + i] * v[1] + mv.m[8 + i] * v[2] + mv.m[12 + i];
    c.list = compiling;
    calls.push_back(c);
}

} // namespace

// %g keeps six significant digits: 0.123456789 prints as 0.123457 and 1000000 as 1e+06. Compare
// args instead where finer differences matter.
std::string GlCall::text() const
{
    std::string s = name + "(";
    for (size_t i = 0; i < args.size(); i++) {
        char buf[32];
        double a = args[i];
        if (a == 0)
            a = 0; // prints -0 as 0
        std::snprintf(buf, sizeof buf, "%s%g", i ? ", " : "", a);
        s += buf;
    }
    return s + ")";
}

// Puts back the start-up values, including the registered callbacks. glRecordSetNextList has to
// come after it, since the next list name goes back to 1 here.
void glRecordReset(void)
{
    calls.clear();
    modelview.assign(1, identity());
    projection.assign(1, identity());
    matrixMode = GL_MODELVIEW;
    attribDepth = 0;
    enabled.clear();
    nextList = 1;
    nextListSet = false;
    compiling = 0;
    callbacks = GlutCallbacks();
}

// The reference is to the live log: later calls append to it, may move its elements, and a reset
// empties it. Copy what has to outlast that.
const std::vector<GlCall> &glRecordCalls(void) { return calls; }

// Keeps the order of the calls. An empty filter keeps them all; otherwise a name has to match
// exactly.
std::vector<std::string> glRecordTexts(const std::vector<std::string> &only)
{
    std::vector<std::string> out;
    for (const GlCall &c : calls) {
        bool keep = only.empty();
        for (const std::string &n : only)
            keep = keep || c.name == n;
        if (keep)
            out.push_back(c.text());
    }
    return out;
}

std::vector<GlCall> glRecordNamed(const char *name)
{
    std::vector<GlCall> out;
    for (const GlCall &c : calls)
        if (c.name == name)
            out.push_back(c);
    return out;
}

void glRecordSetNextList(GLuint name)
{
    nextList = name;
    nextListSet = true;
}

// Counts modelview pushes still open, leaving out the base matrix; projection pushes do not show
// here.
int glRecordMatrixDepth(void) { return (int)modelview.size() - 1; }
int glRecordAttribDepth(void) { return attribDepth; }
// Follows glEnable and glDisable alone: glPopAttrib lowers the depth count but brings no earlier
// state back.
bool glRecordIsEnabled(GLenum cap) { return enabled.count(cap) != 0; }
const GlutCallbacks &glRecordCallbacks(void) { return callbacks; }

// ---- GL ----------------------------------------------------------------

extern "C" {

// Integer arguments are cast because a braced list of doubles rejects a narrowing conversion from
// a variable; floats widen without a cast.
void glBegin(GLenum mode) { log("glBegin", {(double)mode}); }
void glEnd(void) { log("glEnd", {}); }
void glVertex2f(GLfloat x, GLfloat y)
{
    double v[3] = {x, y, 0};
    log("glVertex2f", {x, y}, v);
}
void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    double v[3] = {x, y, z};
    log("glVertex3f", {x, y, z}, v);
}
void glNormal3f(GLfloat x, GLfloat y, GLfloat z) { log("glNormal3f", {x, y, z}); }

// Hands out consecutive names: from 1, a range of 3 returns 1 and the next call returns 4. A name
// of 0, GL's sign of failure, is not advanced, so later calls fail as well until a new name is set
// or the recorder is reset.
GLuint glGenLists(GLsizei range)
{
    GLuint name = nextList;
    if (nextListSet)
        nextListSet = false;
    if (name != 0)
        nextList = name + (GLuint)range;
    log("glGenLists", {(double)range});
    return name;
}
void glNewList(GLuint list, GLenum mode)
{
    // Logged before compiling is set, as glEndList is logged after it is cleared, so only the
    // calls between the two carry the list's name.
    log("glNewList", {(double)list, (double)mode});
    compiling = list;
}
void glEndList(void)
{
    compiling = 0;
    log("glEndList", {});
}
// Replays nothing: a list's contents stand in the log once, where they were compiled.
void glCallList(GLuint list) { log("glCallList", {(double)list}); }

void glMatrixMode(GLenum mode)
{
    log("glMatrixMode", {(double)mode});
    matrixMode = mode;
}
void glLoadIdentity(void)
{
    log("glLoadIdentity", {});
    stack().back() = identity();
}
void glPushMatrix(void)
{
    log("glPushMatrix", {});
    // The new top starts as a copy of the old one; push_back copes with an argument from the same
    // vector even when it reallocates.
    stack().push_back(stack().back());
}
void glPopMatrix(void)
{
    log("glPopMatrix", {});
    if (stack().size() > 1)
        stack().pop_back();
    else
        std::fprintf(stderr, "gl_record: glPopMatrix on an empty stack\n");
}
void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    log("glTranslatef", {x, y, z});
    Matrix t = identity();
    t.m[12] = x;
    t.m[13] = y;
    t.m[14] = z;
    apply(t);
}
void glScalef(GLfloat x, GLfloat y, GLfloat z)
{
    log("glScalef", {x, y, z});
    Matrix t = identity();
    t.m[0] = x;
    t.m[5] = y;
    t.m[10] = z;
    apply(t);
}
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
{
    log("glRotatef", {angle, x, y, z});
    double len = std::sqrt((double)x * x + (double)y * y + (double)z * z);
    // A zero axis has no direction to divide by; the call is logged but the matrix stays as it
    // was.
    if (len == 0)
        return;
    double ux = x / len, uy = y / len, uz = z / len;
    double a = angle * M_PI / 180.0, c = std::cos(a), s = std::sin(a), t = 1 - c;
    Matrix r = identity();
    // Rotation by a about the unit axis u. For 90 degrees about z, c is 0 and s is 1 up to
    // rounding, so m[1] = 1 and m[4] = -1: the x axis turns onto y.
    r.m[0] = t * ux * ux + c;
    r.m[1] = t * ux * uy + s * uz;
    r.m[2] = t * ux * uz - s * uy;
    r.m[4] = t * ux * uy - s * uz;
    r.m[5] = t * uy * uy + c;
    r.m[6] = t * uy * uz + s * ux;
    r.m[8] = t * ux * uz + s * uy;
    r.m[9] = t * uy * uz - s * ux;
    r.m[10] = t * uz * uz + c;
    apply(r);
}

void glEnable(GLenum cap)
{
    log("glEnable", {(double)cap});
    enabled.insert(cap);
}
void glDisable(GLenum cap)
{
    log("glDisable", {(double)cap});
    enabled.erase(cap);
}
void glClear(GLbitfield mask) { log("glClear", {(double)mask}); }
void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) { log("glClearColor", {r, g, b, a}); }
void glViewport(GLint x, GLint y, GLsizei w, GLsizei h) { log("glViewport", {(double)x, (double)y, (double)w, (double)h}); }
void glFlush(void) { log("glFlush", {}); }

void glLightfv(GLenum light, GLenum pname, const GLfloat *p)
{
    // Reads four floats whatever pname is, so p has to point at four.
    log("glLightfv", {(double)light, (double)pname, p[0], p[1], p[2], p[3]});
}
void glMaterialfv(GLenum face, GLenum pname, const GLfloat *p)
{
    // Shininess is a single float; reading four would run past the caller's value.
    if (pname == GL_SHININESS)
        log("glMaterialfv", {(double)face, (double)pname, p[0]});
    else
        log("glMaterialfv", {(double)face, (double)pname, p[0], p[1], p[2], p[3]});
}
void glMaterialf(GLenum face, GLenum pname, GLfloat v) { log("glMaterialf", {(double)face, (double)pname, v}); }
void glPushAttrib(GLbitfield mask)
{
    log("glPushAttrib", {(double)mask});
    attribDepth++;
}
void glPopAttrib(void)
{
    log("glPopAttrib", {});
    attribDepth--;
}

// ---- GLU ---------------------------------------------------------------

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    // Leaves the projection stack untouched; tests can check the arguments only.
    log("gluPerspective", {fovy, aspect, zNear, zFar});
}

// ---- GLUT --------------------------------------------------------------

void glutInit(int *, char **) { log("glutInit", {}); }
void glutInitWindowPosition(int x, int y) { log("glutInitWindowPosition", {(double)x, (double)y}); }
void glutInitWindowSize(int w, int h) { log("glutInitWindowSize", {(double)w, (double)h}); }
void glutInitDisplayMode(unsigned int mode) { log("glutInitDisplayMode", {(double)mode}); }
int glutCreateWindow(const char *title)
{
    log("glutCreateWindow", {});
    // args holds numbers only, so the title is joined to the name. A filter has to give the whole
    // of it, such as "glutCreateWindow:Title".
    calls.back().name = std::string("glutCreateWindow:") + title;
    return 1;
}
void glutKeyboardFunc(void (*f)(unsigned char, int, int))
{
    log("glutKeyboardFunc", {});
    callbacks.keyboard = f;
}
void glutSpecialFunc(void (*f)(int, int, int))
{
    log("glutSpecialFunc", {});
    callbacks.special = f;
}
void glutMouseFunc(void (*f)(int, int, int, int))
{
    log("glutMouseFunc", {});
    callbacks.mouse = f;
}
void glutMotionFunc(void (*f)(int, int))
{
    log("glutMotionFunc", {});
    callbacks.motion = f;
}
void glutReshapeFunc(void (*f)(int, int))
{
    log("glutReshapeFunc", {});
    callbacks.reshape = f;
}
void glutDisplayFunc(void (*f)(void))
{
    log("glutDisplayFunc", {});
    callbacks.display = f;
}
// Starts no clock. The latest callback, delay and value are kept for a test to fire by hand; an
// earlier registration is overwritten.
void glutTimerFunc(unsigned int millis, void (*f)(int), int value)
{
    log("glutTimerFunc", {(double)millis, (double)value});
    callbacks.timer = f;
    callbacks.timerMillis = millis;
    callbacks.timerValue = value;
}
// Returns at once, so code after it runs, unlike with a real GLUT loop.
void glutMainLoop(void) { log("glutMainLoop", {}); }
void glutPostRedisplay(void) { log("glutPostRedisplay", {}); }
void glutFullScreen(void) { log("glutFullScreen", {}); }
void glutFullScreenToggle(void) { log("glutFullScreenToggle", {}); }
void glutSwapBuffers(void) { log("glutSwapBuffers", {}); }
void glutSolidSphere(GLdouble radius, GLint slices, GLint stacks)
{
    // No vertex is passed, so the record's eye is the sphere's centre.
    log("glutSolidSphere", {radius, (double)slices, (double)stacks});
}

} // extern "C"
