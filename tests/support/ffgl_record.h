// ffgl_record.h -- a recording device under the fixed-function layer, for tests without a GPU
//
// Unit tests link tests/support/ffgl_record.cpp in place of the ES 2 device: every
// batch the layer hands over is kept as its triangles (or segments), with
// the clip-space corners and lit colours, and the device calls are counted.
#pragma once

#include "ffgl/ffgl_device.h"

#include <vector>

// One triangle or segment as the device received it.
struct FfglRecordedPrimitive {
    bool line;
    FfglVertex corner[3]; // a segment uses the first two
};

// Forgets everything recorded and resets the layer to GL's start-up state.
void ffglRecordReset(void);
// The primitives drawn so far, batches sent (ffglSubmit is called first).
const std::vector<FfglRecordedPrimitive> &ffglRecordPrimitives(void);
// How many draw calls the device took.
int ffglRecordDrawCalls(void);
// The depth test as last set on the device, and the clears it took.
bool ffglRecordDepthTest(void);
int ffglRecordClears(void);
