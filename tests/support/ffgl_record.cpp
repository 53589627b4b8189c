// ffgl_record.cpp -- a recording device under the fixed-function layer, for tests without a GPU
#include "tests/support/ffgl_record.h"

#include "ffgl/ffgl.h"

static std::vector<FfglRecordedPrimitive> recorded; // every primitive drawn
static int drawCalls, clears;
static bool depthTest;

void ffglRecordReset(void)
{
    ffglReset();
    recorded.clear();
    drawCalls = clears = 0;
    depthTest = false;
}

const std::vector<FfglRecordedPrimitive> &ffglRecordPrimitives(void)
{
    ffglSubmit();
    return recorded;
}

int ffglRecordDrawCalls(void) { return drawCalls; }
bool ffglRecordDepthTest(void) { return depthTest; }
int ffglRecordClears(void) { return clears; }

void ffglDeviceClearColor(float, float, float, float) {}
void ffglDeviceClear(unsigned int) { clears++; }
void ffglDeviceViewport(int, int, int, int) {}
void ffglDeviceDepthTest(bool on) { depthTest = on; }
void ffglDeviceFlush(void) {}
void ffglDeviceSwap(void) {}

void ffglDeviceDraw(bool lines, const FfglVertex *vertices, int vertexCount, const uint16_t *indices,
                    int indexCount)
{
    (void)vertexCount;
    drawCalls++;
    const int corners = lines ? 2 : 3;
    for (int i = 0; i + corners <= indexCount; i += corners) {
        FfglRecordedPrimitive p = {lines, {}};
        for (int c = 0; c < corners; c++)
            p.corner[c] = vertices[indices[i + c]];
        recorded.push_back(p);
    }
}
