// ffgl_record.h -- a recording device under the fixed-function layer, for tests without a GPU
//
// Unit tests link tests/support/ffgl_record.cpp in place of the ES 2 device: every
// batch the layer hands over is shaded on the CPU, as the device's vertex
// shader shades it (ffglShadeVertex), and kept as its triangles (or segments),
// with the clip-space corners and lit colours; the device calls are counted.
#pragma once

#include "ffgl/ffgl_device.h"

#include <vector>

// One triangle or segment as the device drew it.
struct FfglRecordedPrimitive {
    bool line;
    FfglVertex corner[3]; // a segment uses the first two
};

// Forgets everything recorded and resets the layer to GL's start-up state.
void ffglRecordReset(void);
// The primitives drawn so far, batches sent (ffglSubmit is called first).
const std::vector<FfglRecordedPrimitive> &ffglRecordPrimitives(void);
// How many draws the device took (a batch holds one or more).
int ffglRecordDrawCalls(void);
// The depth test as last set on the device, and the clears it took.
bool ffglRecordDepthTest(void);
int ffglRecordClears(void);
// How many batches came, and how many vertices of their own they carried.
int ffglRecordBatches(void);
int ffglRecordBatchVertices(void);
// How many geometries are stored on the device now, and how many draws
// were made from stored geometry.
int ffglRecordStored(void);
int ffglRecordStoredDraws(void);
// References the layer made to placements, shadings, vertices or stored
// geometry that a batch did not hold: each is a fault.
int ffglRecordFaults(void);
