// ffgl_device.h -- what the fixed-function layer asks of the device below it
//
// The layer hands over vertices in object space with their normals; each
// carries the number of the placement it is drawn at (the modelview and the
// lighting of its primitive). Placements and shadings come in tables, one of
// each for every batch of draws, and the device's vertex shader transforms and
// lights each vertex as ffglShadeVertex (ffgl_math.h) does. Geometry that is
// drawn again and again (display lists, primitives repeated in a row) is
// stored on the device once and drawn from there.
//
// ffgl_device.cpp implements it over OpenGL ES 2 (WebGL 1 in a browser);
// tests can link a recording one in its place.
#pragma once

#include "ffgl/ffgl_math.h"

#include <stdint.h>

// One vertex as the device receives it.
struct FfglModelVertex {
    float position[4]; // object space; w: its placement, counted from the draw's first (see FfglDraw)
    float normal[4];   // object space; w: 1 when the vertex has a normal of its own, 0 when it takes
                       // its shading's (the normal current when a display list was called)
};

// Where a primitive is drawn and how it is lit: the modelview as GL keeps it,
// column by column, but for element 3 (its last row's first, always 0),
// which holds the number of the primitive's shading in the batch's table.
struct FfglPlacement {
    float modelview[16];
};

// One draw of a batch: triangles (or segments) by index from one geometry.
struct FfglDraw {
    int geometry; // a stored geometry, or 0 for the batch's own vertices
    bool lines;
    int firstIndex; // into the geometry's indices, or the batch's own
    int indexCount; // a multiple of 3 (of 2 for lines)
    int placement;  // added to every vertex's placement number
};

// What one batch draws, in order, under one projection.
struct FfglBatch {
    const FfglMatrix *projection;
    const FfglPlacement *placements;
    int placementCount;
    const FfglShading *shadings;
    int shadingCount;
    // The batch's own vertices and indices (indices count from its first
    // vertex), and where they start among those of the frame so far: the same
    // vertices at the same place as in the frame before need not be sent again.
    const FfglModelVertex *vertices;
    int vertexCount, vertexAt;
    const uint16_t *indices;
    int indexCount, indexAt;
    const FfglDraw *draws;
    int drawCount;
};

// How many placements and shadings one batch may hold (at least 1 each), or 0
// while the device cannot tell yet (its program is not made: a lost context).
void ffglDeviceLimits(int *placements, int *shadings);
// Stores geometry on the device (at most 65,535 vertices; indices count from
// its first vertex). Returns its number, from 1, or 0 when it cannot be stored.
int ffglDeviceStore(const FfglModelVertex *vertices, int vertexCount, const uint16_t *indices, int indexCount);
// Frees a stored geometry; batches sent before keep theirs.
void ffglDeviceRelease(int geometry);
void ffglDeviceDraw(const FfglBatch *batch);

void ffglDeviceClearColor(float red, float green, float blue, float alpha);
// mask: GL_COLOR_BUFFER_BIT and GL_DEPTH_BUFFER_BIT, as glClear takes them.
void ffglDeviceClear(unsigned int mask);
void ffglDeviceViewport(int x, int y, int width, int height);
void ffglDeviceDepthTest(bool on);
void ffglDeviceFlush(void);
// Shows the frame: GLUT's swap.
void ffglDeviceSwap(void);
