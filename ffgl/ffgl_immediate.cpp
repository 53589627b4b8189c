// ffgl_immediate.cpp -- immediate mode: glBegin, glVertex, glNormal and glEnd
#include "ffgl/ffgl.h"

#include "ffgl/ffgl_layer.h"

#include <string.h>
#include <vector>

// Collects the vertices between ffglBegin and ffglEnd in one static array, then hands them over
// whole: to ffglCompilePrimitive while a display list is being compiled, otherwise to
// ffglDrawPrimitive. ffglBeginMode doubles as the flag that a primitive is open, and vertices
// given outside one are ignored. ffglDrawPrimitive picks its route by vertex count: cut into parts
// above WINDOW, offered as a run up to RUN_VERTICES, appended to the batch in between.
unsigned int ffglBeginMode = NO_PRIMITIVE;
float ffglCurrentNormal[3] = {0.0f, 0.0f, 1.0f};
static std::vector<FfglModelVertex> primitive; // the vertices since glBegin: the first primitiveCount
static int primitiveCount;
static bool primitiveTooLong; // more than VERTEX_LIMIT of them were given

// Draws a primitive of count vertices in this mode, in parts when one draw cannot reach them all.
void ffglDrawPrimitive(unsigned int mode, const FfglModelVertex *vertices, int count)
{
    static std::vector<uint16_t> indices;
    const int indexCount = ffglPrimitiveIndexCount(mode, count);
    if (indexCount == 0)
        return;
    const bool lines = mode == FFGL_LINES;
    if (count > WINDOW) {
        // Vertex numbers this high may not fit 16 bits, so the primitive is indexed in 32 bits
        // first and passed as a single piece for ffglCutIntoParts to divide.
        std::vector<uint32_t> wide(indexCount);
        ffglPrimitiveIndicesWide(mode, count, wide.data());
        const FfglPiece whole = {lines, 0, wide.size()};
        ffglCutIntoParts(vertices, count, wide.data(), &whole, 1, ffglDrawPart);
        return;
    }
    ffglRoomFor(count);
    const int slot = ffglPlacementSlot(false);
    if (count <= RUN_VERTICES) {
        ffglRunOffer(mode, vertices, count, slot);
        return;
    }
    ffglRunClose();
    indices.resize(indexCount);
    ffglPrimitiveIndices(mode, count, indices.data());
    ffglBatchAppend(lines, vertices, count, indices.data(), indexCount, slot);
}

void ffglBegin(unsigned int mode)
{
    if (ffglBeginMode != NO_PRIMITIVE) {
        ffglRecordError(FFGL_INVALID_OPERATION);
        return;
    }
    ffglBeginMode = mode;
    primitiveCount = 0;
    primitiveTooLong = false;
}

void ffglEnd(void)
{
    if (ffglBeginMode == NO_PRIMITIVE) {
        ffglRecordError(FFGL_INVALID_OPERATION);
        return;
    }
    const unsigned int mode = ffglBeginMode;
    // Closed before the length test, so a primitive dropped for its length still lets the next
    // ffglBegin through.
    ffglBeginMode = NO_PRIMITIVE;
    if (primitiveTooLong) {
        ffglRecordError(FFGL_OUT_OF_MEMORY);
        return;
    }
    if (ffglCompiling != 0)
        ffglCompilePrimitive(mode, primitive.data(), primitiveCount);
    else
        ffglDrawPrimitive(mode, primitive.data(), primitiveCount);
}

// In a list a vertex without a normal of the list's own takes the caller's.
static void vertex(float x, float y, float z)
{
    if (ffglBeginMode == NO_PRIMITIVE)
        return;
    if (primitiveCount == (int)primitive.size()) {
        if (primitiveCount >= VERTEX_LIMIT) {
            primitiveTooLong = true;
            return;
        }
        // Doubling from 64 reaches VERTEX_LIMIT exactly, as 64 * 2^14 = 2^20. The array keeps its
        // size between primitives.
        primitive.resize(primitive.empty() ? 64 : primitive.size() * 2);
    }
    FfglModelVertex &v = primitive[primitiveCount++];
    v.position[0] = x;
    v.position[1] = y;
    v.position[2] = z;
    v.position[3] = 0.0f;
    const float *normal = ffglCompiling != 0 ? ffglCompiledNormal : ffglCurrentNormal;
    v.normal[0] = normal[0];
    v.normal[1] = normal[1];
    v.normal[2] = normal[2];
    // A 0 here marks a vertex recorded before the list set a normal; ffglEndList looks for it to
    // set inheritsNormal.
    v.normal[3] = ffglCompiling != 0 && !ffglCompiledNormalSet ? 0.0f : 1.0f;
}

void ffglVertex2f(float x, float y) { vertex(x, y, 0.0f); }
void ffglVertex3f(float x, float y, float z) { vertex(x, y, z); }

void ffglNormal3f(float x, float y, float z)
{
    const float n[3] = {x, y, z};
    // The caller's normal stays untouched while compiling; ffglCallList copies the list's last
    // normal over it later.
    if (ffglCompiling != 0) {
        memcpy(ffglCompiledNormal, n, sizeof n);
        ffglCompiledNormalSet = true;
        return;
    }
    memcpy(ffglCurrentNormal, n, sizeof n);
}

void ffglImmediateReset(void)
{
    ffglCurrentNormal[0] = ffglCurrentNormal[1] = 0.0f;
    ffglCurrentNormal[2] = 1.0f;
    ffglBeginMode = NO_PRIMITIVE;
    primitiveCount = 0;
}
