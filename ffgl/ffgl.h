// ffgl.h -- the OpenGL 1.x entry points the games draw with, carried out over OpenGL ES 2 / WebGL
//
// Each ffglXxx does what glXxx (gluXxx, glutXxx) does in OpenGL 1.x, for the
// part of it the games use: immediate mode (lines, triangles, triangle and
// quad strips, convex polygons), the current normal, materials, display lists
// of immediate-mode geometry, the modelview and projection stacks, the
// lighting attributes' stack, light 0 at a position, per-vertex lighting with
// GL's own equation, GL_NORMALIZE, depth test, clearing, and freeglut's solid
// sphere. Vertices go to the device in object space, in batches with a table
// of the modelviews and lighting they are drawn with; the device's vertex
// shader transforms and lights them with GL's equations, in float as Mesa does
// it (ffgl_math.h holds the same arithmetic on the CPU). Display lists, and
// primitives drawn again and again in a row (the blocks of a floor), are kept
// on the device and drawn from there.
//
// A call GL refuses records GL's error for glGetError and does nothing.
//
// Game sources reach these through ffgl/ffgl_names.h, included ahead of
// every source, which renames the GL calls to these. The types here are plain
// C types, equal to GL's, so the header mixes with either GL's headers.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

void ffglBegin(unsigned int mode);
void ffglEnd(void);
void ffglVertex2f(float x, float y);
void ffglVertex3f(float x, float y, float z);
void ffglNormal3f(float x, float y, float z);

unsigned int ffglGenLists(int range);
void ffglNewList(unsigned int list, unsigned int mode);
void ffglEndList(void);
void ffglCallList(unsigned int list);

void ffglMatrixMode(unsigned int mode);
void ffglLoadIdentity(void);
void ffglPushMatrix(void);
void ffglPopMatrix(void);
void ffglTranslatef(float x, float y, float z);
void ffglScalef(float x, float y, float z);
void ffglRotatef(float angle, float x, float y, float z);
void ffgluPerspective(double fovy, double aspect, double zNear, double zFar);

void ffglEnable(unsigned int cap);
void ffglDisable(unsigned int cap);
void ffglLightfv(unsigned int light, unsigned int pname, const float *params);
void ffglMaterialfv(unsigned int face, unsigned int pname, const float *params);
void ffglMaterialf(unsigned int face, unsigned int pname, float param);
void ffglPushAttrib(unsigned int mask);
void ffglPopAttrib(void);

void ffglClear(unsigned int mask);
void ffglClearColor(float red, float green, float blue, float alpha);
void ffglViewport(int x, int y, int width, int height);
void ffglFlush(void);

unsigned int ffglGetError(void);

void ffglutSolidSphere(double radius, int slices, int stacks);
// Draws what is still batched, then swaps through the platform's GLUT.
void ffglutSwapBuffers(void);

#ifdef __cplusplus
}
#endif

// Sends every batched vertex to the device now (what glFlush does first).
void ffglSubmit(void);
// Back to GL's start-up state: identity matrices, no lists, default light
// and material, nothing enabled, no error. What the layer stored on the device
// is freed; the device's own state is not touched.
void ffglReset(void);
