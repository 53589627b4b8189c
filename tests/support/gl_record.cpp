// gl_record.cpp -- recording stand-ins for the GL, GLU and GLUT calls the games make
#include "tests/support/gl_record.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <type_traits>

#include "tests/support/gl_entry_points.h"

namespace {

// Row r of column c is at m[c * 4 + r], which puts a translation in m[12] to m[14].
struct Matrix {
    double m[16]; // column-major, as GL keeps it
};

Matrix identity()
{
    Matrix r = {};
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0;
    return r;
}

// Gives a * b: applied to a vertex, b acts first and a second.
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
// Each stack starts with one identity and glPopMatrix never removes the last entry, so back() is
// valid at any time.
std::vector<Matrix> modelview(1, identity());
std::vector<Matrix> projection(1, identity());
GLenum matrixMode = GL_MODELVIEW;
int attribDepth = 0;
std::set<GLenum> enabled;
GLuint nextList = 1;
bool nextListSet = false;
// The list being compiled, or 0 outside glNewList and glEndList; log stamps it on each call.
GLuint compiling = 0;
GlutCallbacks callbacks;

// Any mode other than GL_PROJECTION works on the modelview stack.
std::vector<Matrix> &stack() { return matrixMode == GL_PROJECTION ? projection : modelview; }

// Multiplies on the right, as GL does, so the transform issued last is the first to act on a
// vertex.
void apply(const Matrix &t) { stack().back() = multiply(stack().back(), t); }

// Records a call with the state at that moment. The matrix handlers log before they change
// anything, so their entries hold the matrix from before the call.
void log(const char *name, const std::vector<double> &args, const double *vertex = nullptr)
{
    GlCall c;
    c.name = name;
    c.args = args;
    const Matrix &mv = modelview.back();
    std::memcpy(c.modelview, mv.m, sizeof c.modelview);
    double v[3] = {0, 0, 0};
    if (vertex)
        std::memcpy(v, vertex, sizeof v);
    // Takes the vertex to eye space: after glTranslatef(1, 2, 3), glVertex3f(1, 0, 0) gives eye
    // (2, 2, 3). Calls without a vertex use the origin, so their eye is the modelview's
    // translation.
    for (int i = 0; i < 3; i++)
        c.eye[i] = mv.m[i] * v[0] + mv.m[4 + i] * v[1] + mv.m[8 + i] * v[2] + mv.m[12 + i];
    c.list = compiling;
    calls.push_back(c);
}

} // namespace

// Gives name(a, b, ...), or name() without arguments. %g keeps six significant digits, so the
// float 0.8 prints as 0.8 despite its rounding error, but a whole number such as 1234567 prints as
// 1.23457e+06.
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

// The state is global to the test program, so a test that skips this sees the calls, matrices and
// callbacks of the one before.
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

const std::vector<GlCall> &glRecordCalls(void) { return calls; }

std::vector<GlNamedArgs> glRecordNamedArgs(void)
{
    std::vector<GlNamedArgs> out;
    for (const GlCall &c : glRecordCalls())
        out.push_back({c.name, c.args});
    return out;
}

// An empty filter keeps every call. Names are matched whole, so glutCreateWindow is found only
// with its colon and title.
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

// With 0, glGenLists returns 0, as GL does when it has no names to give, and goes on doing so
// until a reset or another name set here.
void glRecordSetNextList(GLuint name)
{
    nextList = name;
    nextListSet = true;
}

// Counts pushes on the modelview stack only; 0 means that they are balanced.
int glRecordMatrixDepth(void) { return (int)modelview.size() - 1; }
// Goes below 0 when there are more pops than pushes.
int glRecordAttribDepth(void) { return attribDepth; }
bool glRecordIsEnabled(GLenum cap) { return enabled.count(cap) != 0; }
const GlutCallbacks &glRecordCallbacks(void) { return callbacks; }

// ---- the stand-in ------------------------------------------------------

// Every entry point not handled below is logged with its numeric arguments
// (pointers are left out) and changes nothing.
template <class T> static void recordValue(std::vector<double> &values, T value)
{
    // The test is made at compile time because the cast to double would not compile for a pointer.
    if constexpr (std::is_arithmetic_v<T>)
        values.push_back((double)value);
}

// The fold expression visits the arguments from left to right, so they are logged in call order.
// GlNone then converts to 0 of the entry point's type.
template <GlEntryId E, class... A> static GlNone glStandIn(GlEntry<E>, GlAny, A... a)
{
    std::vector<double> values;
    (recordValue(values, a), ...);
    log(glEntryNames[E], values);
    return GlNone();
}

static void glStandIn(GL_OWN(glVertex2f), GLfloat x, GLfloat y)
{
    double v[3] = {x, y, 0};
    log("glVertex2f", {x, y}, v);
}
static void glStandIn(GL_OWN(glVertex3f), GLfloat x, GLfloat y, GLfloat z)
{
    double v[3] = {x, y, z};
    log("glVertex3f", {x, y, z}, v);
}

// Reserves a run of names: from a fresh reset glGenLists(3) returns 1 and the next call returns 4.
// A 0 is not advanced, so the failure lasts.
static GLuint glStandIn(GL_OWN(glGenLists), GLsizei range)
{
    GLuint name = nextList;
    if (nextListSet)
        nextListSet = false;
    if (name != 0)
        nextList = name + (GLuint)range;
    log("glGenLists", {(double)range});
    return name;
}
static void glStandIn(GL_OWN(glNewList), GLuint list, GLenum mode)
{
    // Logged before compiling is set, and glEndList after it is cleared, so both count as outside
    // the list and only the calls between them carry its name.
    log("glNewList", {(double)list, (double)mode});
    compiling = list;
}
static void glStandIn(GL_OWN(glEndList))
{
    compiling = 0;
    log("glEndList", {});
}

static void glStandIn(GL_OWN(glMatrixMode), GLenum mode)
{
    log("glMatrixMode", {(double)mode});
    matrixMode = mode;
}
static void glStandIn(GL_OWN(glLoadIdentity))
{
    log("glLoadIdentity", {});
    stack().back() = identity();
}
static void glStandIn(GL_OWN(glPushMatrix))
{
    log("glPushMatrix", {});
    stack().push_back(stack().back());
}
static void glStandIn(GL_OWN(glPopMatrix))
{
    log("glPopMatrix", {});
    // The bottom matrix stays, so an unmatched pop changes nothing but is reported on stderr.
    if (stack().size() > 1)
        stack().pop_back();
    else
        std::fprintf(stderr, "gl_record: glPopMatrix on an empty stack\n");
}
static void glStandIn(GL_OWN(glTranslatef), GLfloat x, GLfloat y, GLfloat z)
{
    log("glTranslatef", {x, y, z});
    Matrix t = identity();
    t.m[12] = x;
    t.m[13] = y;
    t.m[14] = z;
    apply(t);
}
static void glStandIn(GL_OWN(glScalef), GLfloat x, GLfloat y, GLfloat z)
{
    log("glScalef", {x, y, z});
    Matrix t = identity();
    t.m[0] = x;
    t.m[5] = y;
    t.m[10] = z;
    apply(t);
}
static void glStandIn(GL_OWN(glRotatef), GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
{
    log("glRotatef", {angle, x, y, z});
    // The axis may have any length and is scaled to 1 here. A zero axis has no direction, so the
    // call is logged but the matrix is left as it was, which also avoids dividing by zero.
    double len = std::sqrt((double)x * x + (double)y * y + (double)z * z);
    if (len == 0)
        return;
    double ux = x / len, uy = y / len, uz = z / len;
    double a = angle * M_PI / 180.0, c = std::cos(a), s = std::sin(a), t = 1 - c;
    Matrix r = identity();
    // The axis-angle rotation matrix, column by column. For 90 degrees about z, c is about 0 and s
    // is 1, so m[1] is 1 and m[4] is -1, which turns (1, 0, 0) into (0, 1, 0).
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

static void glStandIn(GL_OWN(glEnable), GLenum cap)
{
    log("glEnable", {(double)cap});
    enabled.insert(cap);
}
static void glStandIn(GL_OWN(glDisable), GLenum cap)
{
    log("glDisable", {(double)cap});
    enabled.erase(cap);
}

// Reads four floats whatever pname is, so p has to point at that many.
static void glStandIn(GL_OWN(glLightfv), GLenum light, GLenum pname, const GLfloat *p)
{
    log("glLightfv", {(double)light, (double)pname, p[0], p[1], p[2], p[3]});
}
static void glStandIn(GL_OWN(glMaterialfv), GLenum face, GLenum pname, const GLfloat *p)
{
    // GL_SHININESS has a single value, and reading four would run past the caller's float.
    if (pname == GL_SHININESS)
        log("glMaterialfv", {(double)face, (double)pname, p[0]});
    else
        log("glMaterialfv", {(double)face, (double)pname, p[0], p[1], p[2], p[3]});
}
static void glStandIn(GL_OWN(glPushAttrib), GLbitfield mask)
{
    log("glPushAttrib", {(double)mask});
    attribDepth++;
}
static void glStandIn(GL_OWN(glPopAttrib))
{
    log("glPopAttrib", {});
    attribDepth--;
}

static int glStandIn(GL_OWN(glutCreateWindow), const char *title)
{
    log("glutCreateWindow", {});
    // The title is a pointer and not an argument that log can hold, so it is joined to the
    // recorded name for tests to see.
    calls.back().name = std::string("glutCreateWindow:") + title;
    return 1;
}
// The callbacks are kept for the test to call.
static void glStandIn(GL_OWN(glutKeyboardFunc), void (*f)(unsigned char, int, int))
{
    log("glutKeyboardFunc", {});
    callbacks.keyboard = f;
}
static void glStandIn(GL_OWN(glutSpecialFunc), void (*f)(int, int, int))
{
    log("glutSpecialFunc", {});
    callbacks.special = f;
}
static void glStandIn(GL_OWN(glutMouseFunc), void (*f)(int, int, int, int))
{
    log("glutMouseFunc", {});
    callbacks.mouse = f;
}
static void glStandIn(GL_OWN(glutMotionFunc), void (*f)(int, int))
{
    log("glutMotionFunc", {});
    callbacks.motion = f;
}
static void glStandIn(GL_OWN(glutReshapeFunc), void (*f)(int, int))
{
    log("glutReshapeFunc", {});
    callbacks.reshape = f;
}
static void glStandIn(GL_OWN(glutDisplayFunc), void (*f)(void))
{
    log("glutDisplayFunc", {});
    callbacks.display = f;
}
// Nothing runs by itself: the test calls the kept function. There is one slot, so a second timer
// replaces the first, though both calls stay in the log.
static void glStandIn(GL_OWN(glutTimerFunc), unsigned int millis, void (*f)(int), int value)
{
    log("glutTimerFunc", {(double)millis, (double)value});
    callbacks.timer = f;
    callbacks.timerMillis = millis;
    callbacks.timerValue = value;
}

// Defines each listed entry point as an extern "C" function. It comes after the default and the
// overloads so that they are declared when these definitions call glStandIn.
GL_ENTRY_POINTS(GL_STAND_IN_DEFINE)
