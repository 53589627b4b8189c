// gl_record.h -- a recording stand-in for the GL, GLU and GLUT entry points
//
// Unit tests link tests/support/gl_record.cpp in place of the real libraries. Every
// call is logged with its arguments, and a software matrix stack follows the
// modelview and projection matrices, so a test can assert an exact call
// sequence and where a vertex or a display list ends up in eye space.
#pragma once

#include <GL/gl.h>

#include <string>
#include <utility>
#include <vector>

struct GlCall {
    std::string name;         // "glTranslatef"
    std::vector<double> args; // arguments as numbers (enums and names too)
    double eye[3];            // glVertex*: the vertex in eye space; others: the modelview origin
    double modelview[16];     // the modelview matrix at the call (column-major)
    GLuint list;              // the display list being compiled, 0 outside one
    std::string text() const; // "glTranslatef(0.1, 1.5, -12)"
};

// Forgets every call and resets the simulated GL state: identity matrices,
// matrix mode GL_MODELVIEW, nothing enabled, list names from 1.
void glRecordReset(void);
const std::vector<GlCall> &glRecordCalls(void);
// The calls as text, optionally only those whose name is in the filter.
std::vector<std::string> glRecordTexts(const std::vector<std::string> &only = {});
// A call by name and exact arguments: 0.4f and 0.4 differ here, unlike in text.
typedef std::pair<std::string, std::vector<double>> GlNamedArgs;
std::vector<GlNamedArgs> glRecordNamedArgs(void);
// Calls with this name.
std::vector<GlCall> glRecordNamed(const char *name);
// The name glGenLists gives next (0 makes it fail as a GL out of names does).
void glRecordSetNextList(GLuint name);
// Depth of the modelview stack (0 when balanced) and of the attribute stack.
int glRecordMatrixDepth(void);
int glRecordAttribDepth(void);
bool glRecordIsEnabled(GLenum cap);
// The callbacks the code registered with GLUT (null when none).
struct GlutCallbacks {
    void (*keyboard)(unsigned char, int, int);
    void (*special)(int, int, int);
    void (*mouse)(int, int, int, int);
    void (*motion)(int, int);
    void (*reshape)(int, int);
    void (*display)(void);
    void (*timer)(int);
    unsigned timerMillis;
    int timerValue;
};
const GlutCallbacks &glRecordCallbacks(void);
