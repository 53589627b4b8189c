// ffgl_record.cpp -- a recording device under the fixed-function layer, for tests without a GPU
#include "tests/support/ffgl_record.h"

#include "ffgl/ffgl.h"

// Small tables, so that tests meet full ones soon.
enum { RECORD_PLACEMENTS = 64,
       RECORD_SHADINGS = 8 };

// A released geometry keeps its slot with used false, so the numbers of the geometries after it
// stay valid.
struct RecordedGeometry {
    bool used;
    std::vector<FfglModelVertex> vertices;
    std::vector<uint16_t> indices;
};

static std::vector<FfglRecordedPrimitive> recorded; // every primitive drawn
// ffglRecordReset leaves this alone, so geometry numbers and the stored count carry over from one
// reset to the next.
static std::vector<RecordedGeometry> stored;        // geometry n at n - 1
static int drawCalls, clears, batches, batchVertices, storedDraws, faults;
static bool depthTest;

// The layer is reset first, so whatever it sends to the device while resetting is wiped from the
// counts and the record below.
void ffglRecordReset(void)
{
    ffglReset();
    recorded.clear();
    drawCalls = clears = batches = batchVertices = storedDraws = faults = 0;
    depthTest = false;
}

// Submitting first brings in draws that the layer still holds. The counters below do not submit,
// so a test that wants pending draws counted calls this before reading them. The reference is to
// the live record, which later draws extend and a reset empties.
const std::vector<FfglRecordedPrimitive> &ffglRecordPrimitives(void)
{
    ffglSubmit();
    return recorded;
}

int ffglRecordDrawCalls(void) { return drawCalls; }
bool ffglRecordDepthTest(void) { return depthTest; }
int ffglRecordClears(void) { return clears; }
int ffglRecordBatches(void) { return batches; }
int ffglRecordBatchVertices(void) { return batchVertices; }
int ffglRecordStoredDraws(void) { return storedDraws; }
int ffglRecordFaults(void) { return faults; }

int ffglRecordStored(void)
{
    int count = 0;
    for (const RecordedGeometry &g : stored)
        count += g.used;
    return count;
}

void ffglDeviceLimits(int *placements, int *shadings)
{
    *placements = RECORD_PLACEMENTS;
    *shadings = RECORD_SHADINGS;
}

// Copies both arrays, so the caller's may go afterwards. The number returned is the new size of
// the table, so it starts at 1; 0 means refused, and in a draw it means the batch's own vertices.
// With at most 65535 vertices the highest index is 65534, which fits uint16_t.
int ffglDeviceStore(const FfglModelVertex *vertices, int vertexCount, const uint16_t *indices, int indexCount)
{
    if (vertexCount <= 0 || vertexCount > 65535 || indexCount <= 0) {
        faults++;
        return 0;
    }
    stored.push_back({true, std::vector<FfglModelVertex>(vertices, vertices + vertexCount),
                      std::vector<uint16_t>(indices, indices + indexCount)});
    return (int)stored.size();
}

// Releasing 0, an unknown number or the same geometry twice is a fault and changes nothing else.
void ffglDeviceRelease(int geometry)
{
    if (geometry < 1 || geometry > (int)stored.size() || !stored[geometry - 1].used) {
        faults++;
        return;
    }
    // The fresh value has used false and empty vectors, which frees the copies but keeps the slot.
    stored[geometry - 1] = RecordedGeometry();
}

void ffglDeviceClearColor(float, float, float, float) {}
void ffglDeviceClear(unsigned int) { clears++; }
void ffglDeviceViewport(int, int, int, int) {}
void ffglDeviceDepthTest(bool on) { depthTest = on; }
void ffglDeviceFlush(void) {}
void ffglDeviceSwap(void) {}

// One vertex of a draw, shaded as the vertex shader shades it; false (a
// fault) when it refers to what the batch does not hold.
static bool recordShade(const FfglBatch *batch, const FfglModelVertex &v, int first, FfglVertex *out)
{
    // The fourth position component carries the vertex's placement, counted from the draw's first
    // one: 2 in a draw whose placement is 5 gives slot 7.
    const int slot = (int)v.position[3] + first;
    if (slot < 0 || slot >= batch->placementCount)
        return false;
    const FfglPlacement &placement = batch->placements[slot];
    // Element 3 of the placement's modelview carries the index of its shading.
    const int s = (int)placement.modelview[3];
    if (s < 0 || s >= batch->shadingCount)
        return false;
    const FfglShading &shading = batch->shadings[s];
    // A non-zero fourth normal component means that the vertex has its own normal; otherwise the
    // shading's current one is used.
    ffglShadeVertex(placement.modelview, batch->projection, &shading, v.position,
                    v.normal[3] != 0.0f ? v.normal : shading.normal, out);
    return true;
}

void ffglDeviceDraw(const FfglBatch *batch)
{
    batches++;
    batchVertices += batch->vertexCount;
    for (int d = 0; d < batch->drawCount; d++) {
        const FfglDraw &draw = batch->draws[d];
        // Counted before the checks, so a draw that turns out faulty is still in the total.
        drawCalls++;
        // The batch's own arrays are the default; a stored geometry replaces both arrays and both
        // counts together, so the range checks below fit whichever is drawn.
        const FfglModelVertex *vertices = batch->vertices;
        const uint16_t *indices = batch->indices;
        int vertexCount = batch->vertexCount, indexCount = batch->indexCount;
        if (draw.geometry != 0) {
            storedDraws++;
            if (draw.geometry > (int)stored.size() || !stored[draw.geometry - 1].used) {
                faults++;
                continue;
            }
            const RecordedGeometry &g = stored[draw.geometry - 1];
            vertices = g.vertices.data();
            indices = g.indices.data();
            vertexCount = (int)g.vertices.size();
            indexCount = (int)g.indices.size();
        }
        const int corners = draw.lines ? 2 : 3;
        // A range outside the indices, or one that leaves a partial primitive, drops the whole
        // draw as one fault: 7 indices of triangles record nothing.
        if (draw.firstIndex < 0 || draw.firstIndex + draw.indexCount > indexCount || draw.indexCount % corners) {
            faults++;
            continue;
        }
        for (int i = draw.firstIndex; i < draw.firstIndex + draw.indexCount; i += corners) {
            FfglRecordedPrimitive p = {draw.lines, {}};
            bool whole = true;
            // The index is checked before the vertex is read. The first bad corner ends the loop,
            // so a bad primitive costs one fault and its neighbours are still recorded.
            for (int c = 0; c < corners && whole; c++)
                whole = indices[i + c] < vertexCount &&
                        recordShade(batch, vertices[indices[i + c]], draw.placement, &p.corner[c]);
            if (whole)
                recorded.push_back(p);
            else
                faults++;
        }
    }
}
