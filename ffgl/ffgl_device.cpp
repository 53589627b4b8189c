// ffgl_device.cpp -- the fixed-function layer's device: OpenGL ES 2, or WebGL 1 in a browser
//
// Vertices arrive in clip space with their colour already lit, so the
// shaders only pass them on and the GPU interpolates the colour. GLSL ES 1.00,
// 16-bit indices and no vertex array objects: what WebGL 1 has everywhere.
#include "ffgl/ffgl_device.h"

#include <GLES2/gl2.h>

#include <stddef.h>
#include <stdio.h>

extern "C" void glutSwapBuffers(void); // the platform's GLUT: freeglut, or Emscripten's

static const char *const VERTEX_SHADER =
    "attribute vec4 clip;\n"
    "attribute vec4 colour;\n"
    "varying vec4 shade;\n"
    "void main() {\n"
    "    shade = colour;\n"
    "    gl_Position = clip;\n"
    "}\n";

static const char *const FRAGMENT_SHADER =
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
    "precision highp float;\n"
    "#else\n"
    "precision mediump float;\n"
    "#endif\n"
    "varying vec4 shade;\n"
    "void main() {\n"
    "    gl_FragColor = shade;\n"
    "}\n";

static GLuint program;                 // 0 until the first draw
static GLuint vertexBuffer, indexBuffer;
static GLint clipAttribute, colourAttribute;

static GLuint deviceCompile(GLenum kind, const char *source)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, NULL);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = "";
        glGetShaderInfoLog(shader, sizeof log, NULL, log);
        fprintf(stderr, "ffgl: shader does not compile: %s\n", log);
    }
    return shader;
}

// The program and buffers, made on first use, once a context is current.
static bool deviceReady(void)
{
    if (program != 0)
        return true;
    program = glCreateProgram();
    glAttachShader(program, deviceCompile(GL_VERTEX_SHADER, VERTEX_SHADER));
    glAttachShader(program, deviceCompile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER));
    glBindAttribLocation(program, 0, "clip");
    glBindAttribLocation(program, 1, "colour");
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        fprintf(stderr, "ffgl: shader program does not link\n");
        glDeleteProgram(program);
        program = 0;
        return false;
    }
    clipAttribute = glGetAttribLocation(program, "clip");
    colourAttribute = glGetAttribLocation(program, "colour");
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    return true;
}

void ffglDeviceClearColor(float red, float green, float blue, float alpha)
{
    glClearColor(red, green, blue, alpha);
}

void ffglDeviceClear(unsigned int mask) { glClear(mask); }

void ffglDeviceViewport(int x, int y, int width, int height) { glViewport(x, y, width, height); }

void ffglDeviceDepthTest(bool on)
{
    if (on)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
}

void ffglDeviceDraw(bool lines, const FfglVertex *vertices, int vertexCount, const uint16_t *indices,
                    int indexCount)
{
    if (indexCount == 0 || !deviceReady())
        return;
    glUseProgram(program);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)vertexCount * sizeof(FfglVertex), vertices, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)indexCount * sizeof(uint16_t), indices, GL_STREAM_DRAW);
    glEnableVertexAttribArray((GLuint)clipAttribute);
    glEnableVertexAttribArray((GLuint)colourAttribute);
    glVertexAttribPointer((GLuint)clipAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(FfglVertex),
                          (const void *)offsetof(FfglVertex, clip));
    glVertexAttribPointer((GLuint)colourAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(FfglVertex),
                          (const void *)offsetof(FfglVertex, colour));
    glDrawElements(lines ? GL_LINES : GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, (const void *)0);
}

void ffglDeviceFlush(void) { glFlush(); }

void ffglDeviceSwap(void) { glutSwapBuffers(); }
