// ffgl_device.h -- what the fixed-function layer asks of the device below it
//
// The layer hands over vertices already in clip space with their lit colour;
// the device rasterises them with the depth test as set, nothing more.
// ffgl_device.cpp implements it over OpenGL ES 2 (WebGL 1 in a browser);
// tests can link a recording one in its place.
#pragma once

#include <stdint.h>

// One vertex as the device receives it.
struct FfglVertex {
    float clip[4];   // clip-space position
    float colour[4]; // red, green, blue, alpha, each 0..1
};

void ffglDeviceClearColor(float red, float green, float blue, float alpha);
// mask: GL_COLOR_BUFFER_BIT and GL_DEPTH_BUFFER_BIT, as glClear takes them.
void ffglDeviceClear(unsigned int mask);
void ffglDeviceViewport(int x, int y, int width, int height);
void ffglDeviceDepthTest(bool on);
// Draws triangles (or line segments when lines) by index; indexCount is a
// multiple of 3 (of 2 for lines).
void ffglDeviceDraw(bool lines, const FfglVertex *vertices, int vertexCount, const uint16_t *indices,
                    int indexCount);
void ffglDeviceFlush(void);
// Shows the frame: GLUT's swap.
void ffglDeviceSwap(void);
