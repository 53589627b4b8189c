// ffgl_immediate.cpp -- immediate mode: glBegin, glVertex, glNormal and glEnd
//
// A frame of the sprint is some 40,000 of these calls, so each does as little
// as it can: a vertex goes straight into one stream of the device's own
// vertices, with the normal it takes copied whole, and the stream's one bound
// check stands for every other: outside glBegin .. glEnd the stream has no
// room at all, so a vertex there meets the bound and is dropped.
#include "ffgl/ffgl.h"

#include "ffgl/ffgl_layer.h"

#include <string.h>
#include <vector>

unsigned int ffglBeginMode = NO_PRIMITIVE;
float ffglCurrentNormal[4] = {0.0f, 0.0f, 1.0f, 1.0f};
float *ffglNormalNow = ffglCurrentNormal;

static std::vector<FfglModelVertex> stream; // the vertices since glBegin, from its first
static FfglModelVertex *next, *room;        // where the next vertex goes, and the end of the room for it:
                                            // both null outside glBegin .. glEnd
static bool primitiveTooLong;               // more than VERTEX_LIMIT vertices were given

// A primitive more vertices than one draw reaches, drawn in parts.
__attribute__((noinline)) static void drawInParts(unsigned int mode, const FfglModelVertex *vertices, int count, int indexCount)
{
    std::vector<uint32_t> wide(indexCount);
    ffglPrimitiveIndicesWide(mode, count, wide.data());
    const FfglPiece whole = {mode == FFGL_LINES, 0, wide.size()};
    ffglCutIntoParts(vertices, count, wide.data(), &whole, 1, ffglDrawPart);
}

// Draws a primitive of count vertices in this mode.
void ffglDrawPrimitive(unsigned int mode, const FfglModelVertex *vertices, int count)
{
    const int indexCount = ffglPrimitiveIndexCount(mode, count);
    if (indexCount == 0)
        return;
    if (count > WINDOW) {
        drawInParts(mode, vertices, count, indexCount);
        return;
    }
    ffglBatchPrimitive(mode, vertices, count, indexCount);
}

void ffglBegin(unsigned int mode)
{
    if (ffglBeginMode != NO_PRIMITIVE) {
        ffglRecordError(FFGL_INVALID_OPERATION);
        return;
    }
    ffglBeginMode = mode;
    primitiveTooLong = false;
    next = stream.data();
    room = next + stream.size();
}

void ffglEnd(void)
{
    const unsigned int mode = ffglBeginMode;
    if (mode == NO_PRIMITIVE) {
        ffglRecordError(FFGL_INVALID_OPERATION);
        return;
    }
    ffglBeginMode = NO_PRIMITIVE;
    const int count = (int)(next - stream.data());
    next = room = nullptr;
    if (primitiveTooLong) {
        ffglRecordError(FFGL_OUT_OF_MEMORY);
        return;
    }
    if (ffglCompiling != 0)
        ffglCompilePrimitive(mode, stream.data(), count);
    else
        ffglDrawPrimitive(mode, stream.data(), count);
}

// The stream is full, or there is none: room for more inside glBegin ..
// glEnd, up to VERTEX_LIMIT vertices. Returns where the next vertex goes,
// or null when it is dropped.
__attribute__((noinline)) static FfglModelVertex *moreRoom(void)
{
    if (ffglBeginMode == NO_PRIMITIVE || primitiveTooLong)
        return nullptr;
    const size_t count = next ? (size_t)(next - stream.data()) : 0;
    if (count >= VERTEX_LIMIT) {
        primitiveTooLong = true;
        return nullptr;
    }
    stream.resize(stream.empty() ? 64 : stream.size() * 2);
    next = stream.data() + count;
    room = stream.data() + stream.size();
    return next;
}

static void vertex(float x, float y, float z)
{
    FfglModelVertex *v = next;
    if (v == room && (v = moreRoom()) == nullptr)
        return;
    next = v + 1;
    v->position[0] = x;
    v->position[1] = y;
    v->position[2] = z;
    v->position[3] = 0.0f;
    memcpy(v->normal, ffglNormalNow, sizeof v->normal);
}

void ffglVertex2f(float x, float y) { vertex(x, y, 0.0f); }
void ffglVertex3f(float x, float y, float z) { vertex(x, y, z); }

// In a list being compiled, w = 1 marks its normal as set.
void ffglNormal3f(float x, float y, float z)
{
    float *normal = ffglNormalNow;
    normal[0] = x;
    normal[1] = y;
    normal[2] = z;
    normal[3] = 1.0f;
}

void ffglImmediateReset(void)
{
    ffglCurrentNormal[0] = ffglCurrentNormal[1] = 0.0f;
    ffglCurrentNormal[2] = ffglCurrentNormal[3] = 1.0f;
    ffglNormalNow = ffglCurrentNormal;
    ffglBeginMode = NO_PRIMITIVE;
    next = room = nullptr;
}
