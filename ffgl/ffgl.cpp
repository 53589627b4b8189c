// ffgl.cpp -- the OpenGL 1.x state the games draw with, gathered into batches for the device's vertex shader
#include "ffgl/ffgl.h"

#include "ffgl/ffgl_device.h"
#include "ffgl/ffgl_math.h"

#include <map>
#include <string.h>
#include <vector>

// GL's own values of the names the games pass, and of its errors.
enum {
    FFGL_COLOR_BUFFER_BIT = 0x4000,
    FFGL_DEPTH_BUFFER_BIT = 0x0100,
    FFGL_LIGHTING_BIT = 0x0040,
    FFGL_COMPILE = 0x1300,
    FFGL_COMPILE_AND_EXECUTE = 0x1301,
    FFGL_MODELVIEW = 0x1700,
    FFGL_PROJECTION = 0x1701,
    FFGL_LIGHTING = 0x0B50,
    FFGL_NORMALIZE = 0x0BA1,
    FFGL_DEPTH_TEST = 0x0B71,
    FFGL_LIGHT0 = 0x4000,
    FFGL_FRONT = 0x0404,
    FFGL_BACK = 0x0405,
    FFGL_FRONT_AND_BACK = 0x0408,
    FFGL_AMBIENT = 0x1200,
    FFGL_DIFFUSE = 0x1201,
    FFGL_SPECULAR = 0x1202,
    FFGL_POSITION = 0x1203,
    FFGL_EMISSION = 0x1600,
    FFGL_SHININESS = 0x1601,
    FFGL_AMBIENT_AND_DIFFUSE = 0x1602,
    FFGL_NO_ERROR = 0,
    FFGL_INVALID_ENUM = 0x0500,
    FFGL_INVALID_VALUE = 0x0501,
    FFGL_INVALID_OPERATION = 0x0502,
    FFGL_STACK_OVERFLOW = 0x0503,
    FFGL_STACK_UNDERFLOW = 0x0504,
    FFGL_OUT_OF_MEMORY = 0x0505,
};

enum {
    STACK_DEPTH = 32,          // matrices per stack, as Mesa allows
    ATTRIB_DEPTH = 16,         // glPushAttrib levels, as Mesa allows
    NO_PRIMITIVE = 0xFFFF,     // glBegin mode outside glBegin/glEnd
    WINDOW = 65535,            // vertices one draw reaches with 16-bit indices
    VERTEX_LIMIT = 1 << 20,    // of one primitive, one list or one sphere: more is GL_OUT_OF_MEMORY
    RUN_VERTICES = 64,         // a primitive this small may be drawn from a copy kept on the device...
    RUN_KEPT = 4,              // ...once it comes this many times in a row at successive placements
    KEPT_SLOTS = 16,           // primitives kept so
    KEPT_VERTICES = 8192,      // vertices of one kept primitive's copies, at most
    SPHERE_SLOTS = 4,          // sphere meshes kept, by radius, slices and stacks
    FRAME_VERTICES = 1 << 20   // the frame's own vertices start again from 0 past this many
};

// A draw of a stored geometry that a display list makes.
struct FfglListDraw {
    int geometry;
    bool lines;
    int firstIndex, indexCount;
};

// A display list: its geometry on the device, taken apart into triangles or segments.
struct FfglList {
    std::vector<FfglListDraw> draws;
    std::vector<int> geometries; // freed when the list is compiled again
    bool inheritsNormal;         // some vertex takes the caller's normal
    bool setsNormal;             // the list leaves lastNormal current
    float lastNormal[3];
};

// A primitive of a list being compiled: its indices into the list's vertices.
struct FfglPiece {
    bool lines;
    size_t firstIndex, indexCount;
};

// What glPushAttrib(GL_LIGHTING_BIT) saves.
struct FfglLightingAttrib {
    FfglMaterial front, back;
    FfglLight light0;
    float modelAmbient[4];
    bool lighting;
};

// A small primitive kept on the device in copies, copy i at placement i from the draw's.
struct FfglKept {
    int geometry; // 0: free
    bool lines;
    uint32_t hash;
    int copies;
    std::vector<FfglModelVertex> vertices; // one copy, placement 0
    std::vector<uint16_t> indices;
    unsigned lastUse, batch;
};

// glutSolidSphere's mesh, taken apart into triangles.
struct FfglSphereMesh {
    float radius;
    int slices, stacks; // 0: free
    std::vector<FfglModelVertex> vertices;
    std::vector<uint16_t> indices;
    unsigned lastUse;
};

static const FfglMaterial DEFAULT_MATERIAL = {
    {0.2f, 0.2f, 0.2f, 1.0f}, {0.8f, 0.8f, 0.8f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, 0.0f};
static const FfglLight DEFAULT_LIGHT0 = {
    {0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, false};
static const float DEFAULT_MODEL_AMBIENT[4] = {0.2f, 0.2f, 0.2f, 1.0f};

static unsigned int error;                     // the first error since glGetError, or 0

static FfglMatrix modelviewStack[STACK_DEPTH]; // [0 .. modelviewDepth]
static FfglMatrix projectionStack[STACK_DEPTH];
static int modelviewDepth, projectionDepth;
static unsigned int matrixMode = FFGL_MODELVIEW;

static FfglLightingAttrib lit;                 // material, light 0, light model, GL_LIGHTING
static FfglLightingAttrib attribStack[ATTRIB_DEPTH];
static int attribDepth;
static bool normalizing, depthTesting;
static float currentNormal[3] = {0.0f, 0.0f, 1.0f};

static unsigned int beginMode = NO_PRIMITIVE;  // inside glBegin/glEnd when not NO_PRIMITIVE
static std::vector<FfglModelVertex> primitive; // the vertices since glBegin: the first primitiveCount
static int primitiveCount;
static bool primitiveTooLong;                  // more than VERTEX_LIMIT of them were given

static std::map<unsigned int, FfglList> lists; // by name
static std::vector<unsigned int> namesInUse;   // given or compiled: pairs of first and last name, in order
static unsigned int compiling;                 // the list being compiled, 0 for none
static bool compiledNormalSet;                 // it has set a normal: lastNormal below
static float compiledNormal[3];
static std::vector<FfglModelVertex> compiledVertices;
static std::vector<uint32_t> compiledIndices;
static std::vector<FfglPiece> compiledPieces;
static bool compiledTooLong;

// The batch being gathered: its tables, its own vertices and its draws.
static int placementLimit, shadingLimit;       // the device's, asked until it can tell
static bool limitsKnown;
static std::vector<FfglPlacement> placements;
static std::vector<FfglShading> shadings;
static std::vector<FfglModelVertex> batchVertices;
static std::vector<uint16_t> batchIndices;
static std::vector<FfglDraw> draws;
static int placementNow = -1;                  // the placement of the modelview and shading now, if any
static int shadingNow[2] = {-1, -1};           // the shading of the lighting state now, without
                                               // and with GL_NORMALIZE, if any
static int frameVertexAt, frameIndexAt;        // where the batch's own vertices start in the frame
static unsigned batchSerial;                   // counts batches sent

// Primitives drawn alike, one after another at successive placements: they
// are drawn from a copy kept on the device when there are RUN_KEPT of them.
static std::vector<FfglModelVertex> runVertices;
static std::vector<uint16_t> runIndices;
static unsigned int runMode;
static bool runLines;
static int runFirst, runCount;

static FfglKept kept[KEPT_SLOTS];
static FfglSphereMesh spheres[SPHERE_SLOTS];
static unsigned useClock;

static void recordError(unsigned int code)
{
    if (error == FFGL_NO_ERROR)
        error = code;
}

unsigned int ffglGetError(void)
{
    const unsigned int code = error;
    error = FFGL_NO_ERROR;
    return code;
}

static const FfglMatrix *modelview(void) { return &modelviewStack[modelviewDepth]; }

void ffglSubmit(void);

// The matrix glTranslatef and the others change now. A batch is drawn under
// one projection, so what is gathered goes before the projection changes.
static FfglMatrix *currentMatrix(void)
{
    if (matrixMode == FFGL_PROJECTION) {
        ffglSubmit();
        return &projectionStack[projectionDepth];
    }
    placementNow = -1;
    return &modelviewStack[modelviewDepth];
}

// The lighting state has changed: the next primitive needs its shading again.
static void lightingChanged(void) { shadingNow[0] = shadingNow[1] = -1; }

static void keptForget(void);

// The device's limits, once it can tell them (it cannot before its program is
// made, as while its context is lost at start): batches of one until then,
// and the copies kept for that size are made anew for the real one.
static void askLimits(void)
{
    if (limitsKnown)
        return;
    int placementMost, shadingMost;
    ffglDeviceLimits(&placementMost, &shadingMost);
    limitsKnown = placementMost > 0 && shadingMost > 0;
    if (limitsKnown && placementLimit > 0 && placementLimit != placementMost) {
        ffglSubmit();
        keptForget();
    }
    placementLimit = placementMost < 1 ? 1 : placementMost;
    shadingLimit = shadingMost < 1 ? 1 : shadingMost;
    placements.reserve(placementLimit);
    shadings.reserve(shadingLimit);
}

// The shading of the lighting state now, with the current normal for
// vertices without one when withNormal; -1 when the batch's table is full.
static int shadingSlot(bool withNormal)
{
    int *now = &shadingNow[normalizing ? 1 : 0];
    if (!withNormal && *now >= 0)
        return *now;
    FfglShading shading;
    ffglShadingFold(&shading, &lit.front, &lit.light0, lit.modelAmbient, lit.lighting, normalizing,
                    withNormal ? currentNormal : nullptr);
    int found = -1;
    for (int i = (int)shadings.size() - 1; i >= 0 && found < 0; i--)
        if (ffglSameBytes(&shadings[i], &shading, sizeof shading))
            found = i;
    if (found < 0 && (int)shadings.size() < shadingLimit) {
        shadings.push_back(shading);
        found = (int)shadings.size() - 1;
    }
    if (!withNormal)
        *now = found;
    return found;
}

// The placement the next primitive is drawn at: the modelview and lighting
// now. When the batch's tables are full, the batch is sent first.
static int placementSlot(bool withNormal)
{
    askLimits();
    for (;;) {
        const int shading = shadingSlot(withNormal);
        if (shading >= 0) {
            if (placementNow >= 0 && (int)placements[placementNow].modelview[3] == shading)
                return placementNow;
            if ((int)placements.size() < placementLimit) {
                FfglPlacement &p = placements.emplace_back();
                memcpy(p.modelview, modelview()->m, sizeof p.modelview);
                p.modelview[3] = (float)shading;
                placementNow = (int)placements.size() - 1;
                return placementNow;
            }
        }
        ffglSubmit();
    }
}

// Appends vertices of the batch's own at placement slot; returns the first one's number.
static int appendVertices(const FfglModelVertex *vertices, int count, int slot)
{
    const int base = (int)batchVertices.size();
    batchVertices.insert(batchVertices.end(), vertices, vertices + count);
    for (int i = base; i < base + count; i++)
        batchVertices[i].position[3] = (float)slot;
    return base;
}

// Appends indices of the batch's own, counted from vertex base, to the last
// draw when it draws the batch's own of the same kind.
static void appendIndices(bool lines, const uint16_t *indices, int indexCount, int base)
{
    const int first = (int)batchIndices.size();
    batchIndices.resize(first + indexCount);
    uint16_t *to = &batchIndices[first];
    for (int i = 0; i < indexCount; i++)
        to[i] = (uint16_t)(base + indices[i]);
    FfglDraw *last = draws.empty() ? nullptr : &draws.back();
    if (last && last->geometry == 0 && last->lines == lines && last->firstIndex + last->indexCount == first)
        last->indexCount += indexCount;
    else
        draws.push_back({0, lines, first, indexCount, 0});
}

static void batchAppend(bool lines, const FfglModelVertex *vertices, int count, const uint16_t *indices,
                        int indexCount, int slot)
{
    appendIndices(lines, indices, indexCount, appendVertices(vertices, count, slot));
}

static uint32_t hashBytes(uint32_t hash, const void *bytes, size_t size)
{
    const unsigned char *b = (const unsigned char *)bytes;
    for (size_t i = 0; i < size; i++)
        hash = (hash ^ b[i]) * 16777619u;
    return hash;
}

// The stored copies of the run's primitive, made if need be; 0 when there
// is no room for them on the device.
static FfglKept *keptRun(void)
{
    const int count = (int)runVertices.size();
    uint32_t hash = hashBytes(2166136261u, runVertices.data(), count * sizeof(FfglModelVertex));
    hash = hashBytes(hash, runIndices.data(), runIndices.size() * sizeof(uint16_t)) + (runLines ? 1 : 0);
    FfglKept *victim = nullptr;
    for (FfglKept &k : kept) {
        if (k.geometry != 0 && k.hash == hash && k.lines == runLines && k.vertices.size() == runVertices.size() &&
            k.indices == runIndices &&
            ffglSameBytes(k.vertices.data(), runVertices.data(), count * sizeof(FfglModelVertex))) {
            k.lastUse = ++useClock;
            k.batch = batchSerial;
            return &k;
        }
        // a free one first, else the longest unused that the batch being gathered does not draw
        const bool free = k.geometry == 0;
        if ((free || k.batch != batchSerial) && (!victim || (victim->geometry != 0 && (free || k.lastUse < victim->lastUse))))
            victim = &k;
    }
    if (!victim)
        return nullptr;
    int copies = placementLimit;
    copies = copies < WINDOW / count ? copies : WINDOW / count;
    copies = copies < KEPT_VERTICES / count ? copies : KEPT_VERTICES / count;
    copies = copies < 1 ? 1 : copies;
    std::vector<FfglModelVertex> vertices((size_t)copies * count);
    std::vector<uint16_t> indices((size_t)copies * runIndices.size());
    for (int c = 0; c < copies; c++) {
        for (int i = 0; i < count; i++) {
            vertices[(size_t)c * count + i] = runVertices[i];
            vertices[(size_t)c * count + i].position[3] = (float)c;
        }
        for (size_t i = 0; i < runIndices.size(); i++)
            indices[c * runIndices.size() + i] = (uint16_t)(c * count + runIndices[i]);
    }
    const int geometry = ffglDeviceStore(vertices.data(), (int)vertices.size(), indices.data(), (int)indices.size());
    if (geometry == 0)
        return nullptr;
    if (victim->geometry != 0)
        ffglDeviceRelease(victim->geometry);
    victim->geometry = geometry;
    victim->lines = runLines;
    victim->hash = hash;
    victim->copies = copies;
    victim->vertices = runVertices;
    victim->indices = runIndices;
    victim->lastUse = ++useClock;
    victim->batch = batchSerial;
    return victim;
}

// Frees every kept primitive's copies.
static void keptForget(void)
{
    for (FfglKept &k : kept) {
        if (k.geometry != 0)
            ffglDeviceRelease(k.geometry);
        k.geometry = 0;
    }
}

// Draws the run gathered so far: from the stored copies, or else as the batch's own.
static void runClose(void)
{
    if (runCount == 0)
        return;
    const int count = runCount;
    runCount = 0;
    const FfglKept *k = count >= RUN_KEPT ? keptRun() : nullptr;
    const int indexCount = (int)runIndices.size();
    for (int done = 0; done < count;) {
        if (k) {
            const int n = count - done < k->copies ? count - done : k->copies;
            draws.push_back({k->geometry, runLines, 0, n * indexCount, runFirst + done});
            done += n;
        } else {
            batchAppend(runLines, runVertices.data(), (int)runVertices.size(), runIndices.data(), indexCount,
                        runFirst + done);
            done++;
        }
    }
}

// A small primitive at placement slot: it joins the run when it is the run's
// primitive again at the next placement, else it starts a run of its own.
static void runOffer(unsigned int mode, const FfglModelVertex *vertices, int count, int slot)
{
    if (runCount > 0 && mode == runMode && slot == runFirst + runCount && count == (int)runVertices.size() &&
        ffglSameBytes(vertices, runVertices.data(), count * sizeof(FfglModelVertex))) {
        runCount++;
        return;
    }
    runClose();
    runVertices.assign(vertices, vertices + count);
    runIndices.resize(ffglPrimitiveIndexCount(mode, count));
    ffglPrimitiveIndices(mode, count, runIndices.data());
    runMode = mode;
    runLines = mode == FFGL_LINES;
    runFirst = slot;
    runCount = 1;
}

// Makes room among the batch's own vertices for count more, besides the
// run's, which may yet go there.
static void roomFor(int count)
{
    if ((long)batchVertices.size() + (long)runCount * (long)runVertices.size() + count > WINDOW)
        ffglSubmit();
}

// Cuts primitives taken apart into indices (pieces of indices), however many
// vertices they have, into parts whose vertices one draw reaches; part() gets
// each in order, with its own vertices and indices and its pieces (the
// geometry of each is left 0).
static void cutIntoParts(const FfglModelVertex *vertices, int count, const uint32_t *indices,
                         const FfglPiece *pieces, int pieceCount,
                         void (*part)(const FfglModelVertex *, int, const uint16_t *, const FfglListDraw *, int))
{
    std::vector<int> local(count, -1);
    std::vector<uint32_t> taken; // the vertices of the part, by their number among all
    std::vector<FfglModelVertex> partVertices;
    std::vector<uint16_t> partIndices;
    std::vector<FfglListDraw> partPieces;
    auto send = [&]() {
        if (!partIndices.empty())
            part(partVertices.data(), (int)partVertices.size(), partIndices.data(), partPieces.data(),
                 (int)partPieces.size());
        for (uint32_t v : taken)
            local[v] = -1;
        taken.clear();
        partVertices.clear();
        partIndices.clear();
        partPieces.clear();
    };
    for (int p = 0; p < pieceCount; p++) {
        const int corners = pieces[p].lines ? 2 : 3;
        const size_t end = pieces[p].firstIndex + pieces[p].indexCount;
        for (size_t i = pieces[p].firstIndex; i + corners <= end; i += corners) {
            int fresh = 0;
            for (int c = 0; c < corners; c++)
                fresh += local[indices[i + c]] < 0;
            if ((int)partVertices.size() + fresh > WINDOW)
                send();
            if (partPieces.empty() || partPieces.back().lines != pieces[p].lines)
                partPieces.push_back({0, pieces[p].lines, (int)partIndices.size(), 0});
            for (int c = 0; c < corners; c++) {
                const uint32_t v = indices[i + c];
                if (local[v] < 0) {
                    local[v] = (int)partVertices.size();
                    taken.push_back(v);
                    partVertices.push_back(vertices[v]);
                }
                partIndices.push_back((uint16_t)local[v]);
            }
            partPieces.back().indexCount += corners;
        }
    }
    send();
}

// A part of a large primitive, drawn as the batch's own.
static void drawPart(const FfglModelVertex *vertices, int count, const uint16_t *indices, const FfglListDraw *pieces,
                     int pieceCount)
{
    runClose();
    roomFor(count);
    const int base = appendVertices(vertices, count, placementSlot(false));
    for (int p = 0; p < pieceCount; p++)
        appendIndices(pieces[p].lines, indices + pieces[p].firstIndex, pieces[p].indexCount, base);
}

// Draws a primitive of count vertices in this mode, in parts when one draw cannot reach them all.
static void drawPrimitive(unsigned int mode, const FfglModelVertex *vertices, int count)
{
    static std::vector<uint16_t> indices;
    const int indexCount = ffglPrimitiveIndexCount(mode, count);
    if (indexCount == 0)
        return;
    const bool lines = mode == FFGL_LINES;
    if (count > WINDOW) {
        std::vector<uint32_t> wide(indexCount);
        ffglPrimitiveIndicesWide(mode, count, wide.data());
        const FfglPiece whole = {lines, 0, wide.size()};
        cutIntoParts(vertices, count, wide.data(), &whole, 1, drawPart);
        return;
    }
    roomFor(count);
    const int slot = placementSlot(false);
    if (count <= RUN_VERTICES) {
        runOffer(mode, vertices, count, slot);
        return;
    }
    runClose();
    indices.resize(indexCount);
    ffglPrimitiveIndices(mode, count, indices.data());
    batchAppend(lines, vertices, count, indices.data(), indexCount, slot);
}

// Empties the batch's tables, vertices and draws.
static void batchForget(void)
{
    placements.clear();
    shadings.clear();
    batchVertices.clear();
    batchIndices.clear();
    draws.clear();
    placementNow = -1;
    lightingChanged();
}

void ffglSubmit(void)
{
    runClose();
    if (!draws.empty()) {
        FfglBatch batch;
        batch.projection = &projectionStack[projectionDepth];
        batch.placements = placements.data();
        batch.placementCount = (int)placements.size();
        batch.shadings = shadings.data();
        batch.shadingCount = (int)shadings.size();
        batch.vertices = batchVertices.data();
        batch.vertexCount = (int)batchVertices.size();
        batch.vertexAt = frameVertexAt;
        batch.indices = batchIndices.data();
        batch.indexCount = (int)batchIndices.size();
        batch.indexAt = frameIndexAt;
        batch.draws = draws.data();
        batch.drawCount = (int)draws.size();
        ffglDeviceDraw(&batch);
        frameVertexAt += (int)batchVertices.size();
        frameIndexAt += (int)batchIndices.size();
        if (frameVertexAt > FRAME_VERTICES || frameIndexAt > 3 * FRAME_VERTICES)
            frameVertexAt = frameIndexAt = 0;
    }
    batchForget();
    batchSerial++;
}

void ffglBegin(unsigned int mode)
{
    if (beginMode != NO_PRIMITIVE) {
        recordError(FFGL_INVALID_OPERATION);
        return;
    }
    beginMode = mode;
    primitiveCount = 0;
    primitiveTooLong = false;
}

// A primitive of a list being compiled is kept taken apart into indices.
static void compilePrimitive(unsigned int mode, const FfglModelVertex *vertices, int count)
{
    const int indexCount = ffglPrimitiveIndexCount(mode, count);
    if (indexCount == 0 || compiledTooLong)
        return;
    if (compiledVertices.size() + count > VERTEX_LIMIT) {
        recordError(FFGL_OUT_OF_MEMORY);
        compiledTooLong = true;
        return;
    }
    const uint32_t base = (uint32_t)compiledVertices.size();
    compiledVertices.insert(compiledVertices.end(), vertices, vertices + count);
    const FfglPiece piece = {mode == FFGL_LINES, compiledIndices.size(), (size_t)indexCount};
    compiledIndices.resize(compiledIndices.size() + indexCount);
    uint32_t *indices = &compiledIndices[piece.firstIndex];
    ffglPrimitiveIndicesWide(mode, count, indices);
    for (int i = 0; i < indexCount; i++)
        indices[i] += base;
    compiledPieces.push_back(piece);
}

void ffglEnd(void)
{
    if (beginMode == NO_PRIMITIVE) {
        recordError(FFGL_INVALID_OPERATION);
        return;
    }
    const unsigned int mode = beginMode;
    beginMode = NO_PRIMITIVE;
    if (primitiveTooLong) {
        recordError(FFGL_OUT_OF_MEMORY);
        return;
    }
    if (compiling != 0)
        compilePrimitive(mode, primitive.data(), primitiveCount);
    else
        drawPrimitive(mode, primitive.data(), primitiveCount);
}

// In a list a vertex without a normal of the list's own takes the caller's.
static void vertex(float x, float y, float z)
{
    if (beginMode == NO_PRIMITIVE)
        return;
    if (primitiveCount == (int)primitive.size()) {
        if (primitiveCount >= VERTEX_LIMIT) {
            primitiveTooLong = true;
            return;
        }
        primitive.resize(primitive.empty() ? 64 : primitive.size() * 2);
    }
    FfglModelVertex &v = primitive[primitiveCount++];
    v.position[0] = x;
    v.position[1] = y;
    v.position[2] = z;
    v.position[3] = 0.0f;
    const float *normal = compiling != 0 ? compiledNormal : currentNormal;
    v.normal[0] = normal[0];
    v.normal[1] = normal[1];
    v.normal[2] = normal[2];
    v.normal[3] = compiling != 0 && !compiledNormalSet ? 0.0f : 1.0f;
}

void ffglVertex2f(float x, float y) { vertex(x, y, 0.0f); }
void ffglVertex3f(float x, float y, float z) { vertex(x, y, z); }

void ffglNormal3f(float x, float y, float z)
{
    const float n[3] = {x, y, z};
    if (compiling != 0) {
        memcpy(compiledNormal, n, sizeof n);
        compiledNormalSet = true;
        return;
    }
    memcpy(currentNormal, n, sizeof n);
}

// Marks names first .. last as in use, keeping the pairs in order, apart and merged.
static void useNames(unsigned int first, unsigned int last)
{
    std::vector<unsigned int> &in = namesInUse;
    size_t i = 0;
    while (i < in.size() && (unsigned long long)in[i + 1] + 1 < first)
        i += 2;
    size_t j = i;
    while (j < in.size() && in[j] <= (unsigned long long)last + 1) {
        first = in[j] < first ? in[j] : first;
        last = in[j + 1] > last ? in[j + 1] : last;
        j += 2;
    }
    in.erase(in.begin() + i, in.begin() + j);
    const unsigned int pair[2] = {first, last};
    in.insert(in.begin() + i, pair, pair + 2);
}

// The first of range names in a row that are not in use, from 1 on; 0 when
// there are none (GL records no error then).
unsigned int ffglGenLists(int range)
{
    if (range < 0) {
        recordError(FFGL_INVALID_VALUE);
        return 0;
    }
    if (range == 0)
        return 0;
    unsigned long long first = 1;
    for (size_t i = 0; i < namesInUse.size() && first + range > namesInUse[i]; i += 2)
        first = (unsigned long long)namesInUse[i + 1] + 1;
    if (first + range - 1 > 0xFFFFFFFFull)
        return 0;
    useNames((unsigned int)first, (unsigned int)(first + range - 1));
    return (unsigned int)first;
}

static void releaseList(FfglList &list)
{
    for (int geometry : list.geometries)
        ffglDeviceRelease(geometry);
    list.geometries.clear();
    list.draws.clear();
}

// Only GL_COMPILE is taken: the games compile their models once and call them later.
void ffglNewList(unsigned int list, unsigned int mode)
{
    if (list == 0) {
        recordError(FFGL_INVALID_VALUE);
        return;
    }
    if (mode != FFGL_COMPILE && mode != FFGL_COMPILE_AND_EXECUTE) {
        recordError(FFGL_INVALID_ENUM);
        return;
    }
    if (compiling != 0 || beginMode != NO_PRIMITIVE) {
        recordError(FFGL_INVALID_OPERATION);
        return;
    }
    if (mode != FFGL_COMPILE)
        return;
    useNames(list, list);
    compiling = list;
    compiledNormalSet = false;
    compiledTooLong = false;
    compiledVertices.clear();
    compiledIndices.clear();
    compiledPieces.clear();
}

static FfglList *building; // the list whose parts are being stored

// One part of the list being built, stored on the device.
static void storePart(const FfglModelVertex *vertices, int count, const uint16_t *indices, const FfglListDraw *pieces,
                      int pieceCount)
{
    const int geometry = ffglDeviceStore(vertices, count, indices, pieces[pieceCount - 1].firstIndex +
                                                                       pieces[pieceCount - 1].indexCount);
    if (geometry == 0) {
        recordError(FFGL_OUT_OF_MEMORY);
        return;
    }
    building->geometries.push_back(geometry);
    for (int p = 0; p < pieceCount; p++)
        building->draws.push_back({geometry, pieces[p].lines, pieces[p].firstIndex, pieces[p].indexCount});
}

// The compiled primitives go to the device, primitives of a kind in a row
// drawn together: in one geometry when one draw reaches all their vertices,
// else in parts.
static void storeList(FfglList &list)
{
    if (compiledPieces.empty())
        return;
    building = &list;
    if (compiledVertices.size() > WINDOW) {
        cutIntoParts(compiledVertices.data(), (int)compiledVertices.size(), compiledIndices.data(),
                     compiledPieces.data(), (int)compiledPieces.size(), storePart);
        return;
    }
    std::vector<uint16_t> indices(compiledIndices.begin(), compiledIndices.end());
    std::vector<FfglListDraw> pieces;
    for (const FfglPiece &piece : compiledPieces) {
        if (!pieces.empty() && pieces.back().lines == piece.lines)
            pieces.back().indexCount += (int)piece.indexCount;
        else
            pieces.push_back({0, piece.lines, (int)piece.firstIndex, (int)piece.indexCount});
    }
    storePart(compiledVertices.data(), (int)compiledVertices.size(), indices.data(), pieces.data(),
              (int)pieces.size());
}

void ffglEndList(void)
{
    if (compiling == 0 || beginMode != NO_PRIMITIVE) {
        recordError(FFGL_INVALID_OPERATION);
        return;
    }
    FfglList &list = lists[compiling];
    if (!list.geometries.empty()) {
        ffglSubmit(); // draws gathered earlier may still be of the old list
        releaseList(list);
    }
    list.inheritsNormal = false;
    for (const FfglModelVertex &v : compiledVertices)
        list.inheritsNormal = list.inheritsNormal || v.normal[3] == 0.0f;
    list.setsNormal = compiledNormalSet;
    memcpy(list.lastNormal, compiledNormal, sizeof list.lastNormal);
    if (!compiledTooLong)
        storeList(list);
    compiling = 0;
    compiledVertices.clear();
    compiledIndices.clear();
    compiledPieces.clear();
}

// Vertices recorded before the list set a normal take the caller's current one.
void ffglCallList(unsigned int list)
{
    if (compiling != 0)
        return;
    const auto found = lists.find(list);
    if (found == lists.end())
        return;
    const FfglList &l = found->second;
    if (!l.draws.empty()) {
        const int slot = placementSlot(l.inheritsNormal);
        runClose();
        for (const FfglListDraw &d : l.draws)
            draws.push_back({d.geometry, d.lines, d.firstIndex, d.indexCount, slot});
    }
    if (l.setsNormal)
        memcpy(currentNormal, l.lastNormal, sizeof currentNormal);
}

void ffglMatrixMode(unsigned int mode)
{
    if (mode == FFGL_MODELVIEW || mode == FFGL_PROJECTION)
        matrixMode = mode;
    else
        recordError(FFGL_INVALID_ENUM);
}

void ffglLoadIdentity(void) { ffglMatrixIdentity(currentMatrix()); }

void ffglPushMatrix(void)
{
    FfglMatrix *stack = matrixMode == FFGL_PROJECTION ? projectionStack : modelviewStack;
    int *depth = matrixMode == FFGL_PROJECTION ? &projectionDepth : &modelviewDepth;
    if (*depth + 1 >= STACK_DEPTH) {
        recordError(FFGL_STACK_OVERFLOW);
        return;
    }
    stack[*depth + 1] = stack[*depth];
    (*depth)++;
}

void ffglPopMatrix(void)
{
    int *depth = matrixMode == FFGL_PROJECTION ? &projectionDepth : &modelviewDepth;
    if (*depth == 0) {
        recordError(FFGL_STACK_UNDERFLOW);
        return;
    }
    currentMatrix();
    (*depth)--;
}

void ffglTranslatef(float x, float y, float z) { ffglMatrixTranslate(currentMatrix(), x, y, z); }
void ffglScalef(float x, float y, float z) { ffglMatrixScale(currentMatrix(), x, y, z); }

void ffglRotatef(float angle, float x, float y, float z)
{
    if (angle != 0.0f)
        ffglMatrixRotate(currentMatrix(), angle, x, y, z);
}

void ffgluPerspective(double fovy, double aspect, double zNear, double zFar)
{
    ffglMatrixPerspective(currentMatrix(), fovy, aspect, zNear, zFar);
}

// Depth test reaches the device in order with the batched drawing.
static void setCapability(unsigned int cap, bool on)
{
    switch (cap) {
    case FFGL_LIGHTING:
        lit.lighting = on;
        lightingChanged();
        break;
    case FFGL_LIGHT0:
        lit.light0.enabled = on;
        lightingChanged();
        break;
    case FFGL_NORMALIZE: // each setting keeps its shading
        normalizing = on;
        break;
    case FFGL_DEPTH_TEST:
        if (on != depthTesting) {
            ffglSubmit();
            ffglDeviceDepthTest(on);
        }
        depthTesting = on;
        break;
    default:
        break;
    }
}

void ffglEnable(unsigned int cap) { setCapability(cap, true); }
void ffglDisable(unsigned int cap) { setCapability(cap, false); }

// Sets one of the three colours a light and a material both have; false for
// any other property.
static bool colourSet(float ambient[4], float diffuse[4], float specular[4], unsigned int pname,
                      const float *params)
{
    float *colour = pname == FFGL_AMBIENT    ? ambient
                    : pname == FFGL_DIFFUSE  ? diffuse
                    : pname == FFGL_SPECULAR ? specular
                                             : NULL;
    if (colour)
        memcpy(colour, params, 4 * sizeof(float));
    return colour != NULL;
}

// A position is kept in eye space, taken through the modelview of the moment.
void ffglLightfv(unsigned int light, unsigned int pname, const float *params)
{
    if (light != FFGL_LIGHT0)
        return;
    FfglLight *l = &lit.light0;
    if (!colourSet(l->ambient, l->diffuse, l->specular, pname, params)) {
        if (pname != FFGL_POSITION)
            return;
        ffglTransformPoint(modelview(), params, l->position);
    }
    lightingChanged();
}

// Sets one property on one material side.
static void materialSet(FfglMaterial *m, unsigned int pname, const float *params)
{
    if (colourSet(m->ambient, m->diffuse, m->specular, pname, params))
        return;
    switch (pname) {
    case FFGL_EMISSION:
        memcpy(m->emission, params, sizeof m->emission);
        break;
    case FFGL_AMBIENT_AND_DIFFUSE:
        memcpy(m->ambient, params, sizeof m->ambient);
        memcpy(m->diffuse, params, sizeof m->diffuse);
        break;
    case FFGL_SHININESS:
        m->shininess = params[0];
        break;
    default:
        break;
    }
}

void ffglMaterialfv(unsigned int face, unsigned int pname, const float *params)
{
    if (pname == FFGL_SHININESS && !(params[0] >= 0.0f && params[0] <= 128.0f)) {
        recordError(FFGL_INVALID_VALUE); // GL refuses anything else
        return;
    }
    if (face == FFGL_FRONT || face == FFGL_FRONT_AND_BACK)
        materialSet(&lit.front, pname, params);
    if (face == FFGL_BACK || face == FFGL_FRONT_AND_BACK)
        materialSet(&lit.back, pname, params);
    lightingChanged();
}

void ffglMaterialf(unsigned int face, unsigned int pname, float param)
{
    if (pname == FFGL_SHININESS)
        ffglMaterialfv(face, pname, &param);
}

// Only the lighting attributes are kept; other groups are not used by the games.
void ffglPushAttrib(unsigned int mask)
{
    (void)mask;
    if (attribDepth >= ATTRIB_DEPTH) {
        recordError(FFGL_STACK_OVERFLOW);
        return;
    }
    attribStack[attribDepth++] = lit;
}

void ffglPopAttrib(void)
{
    if (attribDepth == 0) {
        recordError(FFGL_STACK_UNDERFLOW);
        return;
    }
    lit = attribStack[--attribDepth];
    lightingChanged();
}

void ffglClear(unsigned int mask)
{
    ffglSubmit();
    ffglDeviceClear(mask & (FFGL_COLOR_BUFFER_BIT | FFGL_DEPTH_BUFFER_BIT));
}

void ffglClearColor(float red, float green, float blue, float alpha)
{
    ffglDeviceClearColor(red, green, blue, alpha);
}

void ffglViewport(int x, int y, int width, int height)
{
    if (width < 0 || height < 0) {
        recordError(FFGL_INVALID_VALUE);
        return;
    }
    ffglSubmit();
    ffglDeviceViewport(x, y, width, height);
}

void ffglFlush(void)
{
    ffglSubmit();
    ffglDeviceFlush();
}

// The frame's own vertices start again from the beginning in the next frame,
// where they are most likely the same as in this one.
void ffglutSwapBuffers(void)
{
    ffglSubmit();
    frameVertexAt = frameIndexAt = 0;
    ffglDeviceSwap();
}

// glutSolidSphere's mesh taken apart into triangles (all of its strips',
// each strip as GL takes a triangle strip apart), with 32-bit indices.
static void sphereMesh(float radius, int slices, int stacks, std::vector<FfglModelVertex> &vertices,
                       std::vector<uint32_t> &triangles)
{
    const int count = ffglSphereVertexCount(slices, stacks);
    const int stripLength = (slices + 1) * 2;
    std::vector<float> positions((size_t)count * 3), normals((size_t)count * 3);
    std::vector<uint32_t> strips((size_t)stripLength * stacks);
    ffglSphereMeshWide(radius, slices, stacks, positions.data(), normals.data(), strips.data());
    vertices.resize(count);
    for (int i = 0; i < count; i++)
        vertices[i] = {{positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2], 0.0f},
                       {normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2], 1.0f}};
    std::vector<uint32_t> strip(ffglPrimitiveIndexCount(FFGL_TRIANGLE_STRIP, stripLength));
    ffglPrimitiveIndicesWide(FFGL_TRIANGLE_STRIP, stripLength, strip.data());
    triangles.resize(strip.size() * stacks);
    for (int s = 0; s < stacks; s++)
        for (size_t i = 0; i < strip.size(); i++)
            triangles[s * strip.size() + i] = strips[(size_t)s * stripLength + strip[i]];
}

// The kept mesh of a sphere of this radius, slices and stacks, made if need be.
static FfglSphereMesh *sphereKept(float radius, int slices, int stacks)
{
    FfglSphereMesh *mesh = &spheres[0];
    for (FfglSphereMesh &m : spheres) {
        if (m.slices == slices && m.stacks == stacks && m.radius == radius) {
            m.lastUse = ++useClock;
            return &m;
        }
        if (m.lastUse < mesh->lastUse)
            mesh = &m;
    }
    std::vector<uint32_t> indices;
    sphereMesh(radius, slices, stacks, mesh->vertices, indices);
    mesh->indices.assign(indices.begin(), indices.end());
    mesh->radius = radius;
    mesh->slices = slices;
    mesh->stacks = stacks;
    mesh->lastUse = ++useClock;
    return mesh;
}

// The sphere's vertices are lit by their own normals, which do not become
// current, as with freeglut's vertex arrays under Mesa.
void ffglutSolidSphere(double radius, int slices, int stacks)
{
    if (slices < 0 || stacks < 0) {
        recordError(FFGL_INVALID_VALUE);
        return;
    }
    if (slices == 0 || stacks < 2)
        return;
    const long long count = (long long)slices * (stacks - 1) + 2;
    if (count > VERTEX_LIMIT) {
        recordError(FFGL_OUT_OF_MEMORY);
        return;
    }
    if (count > WINDOW) {
        std::vector<FfglModelVertex> vertices;
        std::vector<uint32_t> indices;
        sphereMesh((float)radius, slices, stacks, vertices, indices);
        const FfglPiece whole = {false, 0, indices.size()};
        cutIntoParts(vertices.data(), (int)count, indices.data(), &whole, 1, drawPart);
        return;
    }
    const FfglSphereMesh *mesh = sphereKept((float)radius, slices, stacks);
    runClose();
    roomFor((int)count);
    const int slot = placementSlot(false);
    batchAppend(false, mesh->vertices.data(), (int)count, mesh->indices.data(), (int)mesh->indices.size(), slot);
}

void ffglReset(void)
{
    ffglMatrixIdentity(&modelviewStack[0]);
    ffglMatrixIdentity(&projectionStack[0]);
    modelviewDepth = projectionDepth = 0;
    matrixMode = FFGL_MODELVIEW;
    lit.front = lit.back = DEFAULT_MATERIAL;
    lit.light0 = DEFAULT_LIGHT0;
    memcpy(lit.modelAmbient, DEFAULT_MODEL_AMBIENT, sizeof lit.modelAmbient);
    lit.lighting = false;
    attribDepth = 0;
    normalizing = depthTesting = false;
    currentNormal[0] = currentNormal[1] = 0.0f;
    currentNormal[2] = 1.0f;
    beginMode = NO_PRIMITIVE;
    primitiveCount = 0;
    for (auto &named : lists)
        releaseList(named.second);
    lists.clear();
    namesInUse.clear();
    compiling = 0;
    compiledVertices.clear();
    compiledIndices.clear();
    compiledPieces.clear();
    batchForget();
    frameVertexAt = frameIndexAt = 0;
    runCount = 0;
    keptForget();
    for (FfglSphereMesh &m : spheres) {
        m.slices = m.stacks = 0;
        m.lastUse = 0;
    }
    error = FFGL_NO_ERROR;
}

// The state GL starts with, set before main runs.
[[maybe_unused]] static bool ffglStarted = (ffglReset(), true);
