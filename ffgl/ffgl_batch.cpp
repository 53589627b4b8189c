// ffgl_batch.cpp -- the batch: primitives gathered with their placements and shadings for one draw of the device
#include "ffgl/ffgl.h"

#include "ffgl/ffgl_layer.h"

#include <string.h>
#include <vector>

// A small primitive kept on the device in copies, copy i at placement i from the draw's.
struct FfglKept {
    int geometry; // 0: free
    bool lines;
    int copies;
    std::vector<FfglModelVertex> vertices; // one copy, placement 0
    std::vector<uint16_t> indices;
    unsigned lastUse, batch;
};

// The batch being gathered: its tables, its own vertices and its draws.
static int placementLimit, shadingLimit; // the device's, asked until it can tell
static bool limitsKnown;
static std::vector<FfglPlacement> placements; // room for placementLimit: the first placementCount
static int placementCount;
static std::vector<FfglShading> shadings;
static std::vector<FfglModelVertex> batchVertices;
static std::vector<uint16_t> batchIndices;
static std::vector<FfglDraw> draws;
int ffglPlacementNow = -1;              // the placement of the modelview and shading now, if any
static int shadingNow[2] = {-1, -1};    // the shading of the lighting state now, without
                                        // and with GL_NORMALIZE, if any
static int frameVertexAt, frameIndexAt; // where the batch's own vertices start in the frame
static unsigned batchSerial;            // counts batches sent

// Primitives drawn alike, one after another at successive placements: they
// are drawn from a copy kept on the device when there are RUN_KEPT of them,
// or fewer once the primitive has come before.
static std::vector<FfglModelVertex> runVertices;
static std::vector<uint16_t> runIndices;
static unsigned int runMode;
static bool runLines;
static int runFirst, runCount;

static FfglKept kept[KEPT_SLOTS];
static uint32_t keptHashes[KEPT_SLOTS]; // the hash of each kept primitive, apart, to look through quickly
static unsigned useClock;
static uint32_t seen[SEEN_SLOTS]; // the hashes of primitives that came once in a short run, by hash

// The lighting state has changed: the next primitive needs its shading again.
void ffglLightingChanged(void) { shadingNow[0] = shadingNow[1] = -1; }

static void keptForget(void);

// The device's limits, once it can tell them (it cannot before its program is
// made, as while its context is lost at start): batches of one until then,
// and the copies kept for that size are made anew for the real one.
__attribute__((noinline)) static void askLimits(void)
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
    if ((int)placements.size() < placementLimit)
        placements.resize(placementLimit);
    shadings.reserve(shadingLimit);
}

// The shading of the lighting state now, with the current normal for
// vertices without one when withNormal, worked out and found in the batch's
// table or added to it; -1 when the table is full. Kept out of line, so
// that the placement of a primitive whose shading is known costs little.
__attribute__((noinline)) static int shadingSlot(bool withNormal)
{
    int *now = &shadingNow[ffglNormalizing ? 1 : 0];
    FfglShading shading;
    ffglShadingFold(&shading, &ffglLit.front, &ffglLit.light0, ffglLit.modelAmbient, ffglLit.lighting, ffglNormalizing,
                    withNormal ? ffglCurrentNormal : nullptr);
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
int ffglPlacementSlot(bool withNormal)
{
    if (!limitsKnown)
        askLimits();
    for (;;) {
        const int known = shadingNow[ffglNormalizing ? 1 : 0];
        const int shading = known >= 0 && !withNormal ? known : shadingSlot(withNormal);
        if (shading >= 0) {
            if (ffglPlacementNow >= 0 && (int)placements[ffglPlacementNow].modelview[3] == shading)
                return ffglPlacementNow;
            if (placementCount < placementLimit) {
                FfglPlacement &p = placements[placementCount];
                memcpy(p.modelview, ffglModelview()->m, sizeof p.modelview);
                p.modelview[3] = (float)shading;
                ffglPlacementNow = placementCount++;
                return ffglPlacementNow;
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

// The last draw, when it draws the batch's own of this kind (lines or
// triangles) up to their end, so that more of them join it for nothing.
static FfglDraw *lastDrawOfOwn(bool lines)
{
    FfglDraw *last = draws.empty() ? nullptr : &draws.back();
    const bool joins = last && last->geometry == 0 && last->lines == lines &&
                       last->firstIndex + last->indexCount == (int)batchIndices.size();
    return joins ? last : nullptr;
}

// Room for indexCount indices of the batch's own, drawn by the last draw
// when it draws the batch's own of the same kind; returns where they go.
static uint16_t *indicesFor(bool lines, int indexCount)
{
    const int first = (int)batchIndices.size();
    FfglDraw *last = lastDrawOfOwn(lines);
    batchIndices.resize(first + indexCount);
    if (last)
        last->indexCount += indexCount;
    else
        draws.push_back({0, lines, first, indexCount, 0});
    return &batchIndices[first];
}

// Appends indices of the batch's own, counted from vertex base: four at a
// time in one 64-bit word, whose 16-bit lanes never carry into each other,
// since every index plus base stays below WINDOW.
static void appendIndices(bool lines, const uint16_t *indices, int indexCount, int base)
{
    uint16_t *to = indicesFor(lines, indexCount);
    const uint64_t bases = (uint64_t)base * 0x0001000100010001u;
    int i = 0;
    for (; i + 4 <= indexCount; i += 4) {
        uint64_t four;
        memcpy(&four, indices + i, sizeof four);
        four += bases;
        memcpy(to + i, &four, sizeof four);
    }
    for (; i < indexCount; i++)
        to[i] = (uint16_t)(base + indices[i]);
}

void ffglBatchAppend(bool lines, const FfglModelVertex *vertices, int count, const uint16_t *indices,
                     int indexCount, int slot)
{
    appendIndices(lines, indices, indexCount, appendVertices(vertices, count, slot));
}

// A hash of the run's primitive, eight bytes at a time.
static uint32_t runHash(void)
{
    uint64_t hash = 14695981039346656037u;
    const auto fold = [&hash](const void *bytes, size_t size) {
        const unsigned char *b = (const unsigned char *)bytes;
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t w;
            memcpy(&w, b + i, sizeof w);
            hash = (hash ^ w) * 1099511628211u;
        }
        for (; i < size; i++)
            hash = (hash ^ b[i]) * 1099511628211u;
    };
    fold(runVertices.data(), runVertices.size() * sizeof(FfglModelVertex));
    fold(runIndices.data(), runIndices.size() * sizeof(uint16_t));
    return (uint32_t)(hash ^ (hash >> 32)) + (runLines ? 1 : 0);
}

// The kept copies of the run's primitive, at least `copies` of them, if there
// are: looked for by hash in a table of their own, then compared whole.
static FfglKept *keptFind(uint32_t hash, int copies)
{
    const int count = (int)runVertices.size();
    for (int i = 0; i < KEPT_SLOTS; i++) {
        if (keptHashes[i] != hash)
            continue;
        FfglKept &k = kept[i];
        if (k.geometry != 0 && k.copies >= copies && k.lines == runLines && k.vertices.size() == runVertices.size() &&
            k.indices == runIndices &&
            ffglSameBytes(k.vertices.data(), runVertices.data(), count * sizeof(FfglModelVertex))) {
            k.lastUse = ++useClock;
            k.batch = batchSerial;
            return &k;
        }
    }
    return nullptr;
}

// Stores the run's primitive on the device in up to `copies` copies, in the
// place of the one unused longest that the batch being gathered does not
// draw (or a free one); null when there is no such place or no room on the device.
static FfglKept *keptStore(uint32_t hash, int copies)
{
    FfglKept *victim = nullptr;
    for (FfglKept &k : kept) {
        const bool free = k.geometry == 0;
        if ((free || k.batch != batchSerial) && (!victim || (victim->geometry != 0 && (free || k.lastUse < victim->lastUse))))
            victim = &k;
    }
    if (!victim)
        return nullptr;
    const int count = (int)runVertices.size();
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
    keptHashes[victim - kept] = hash;
    victim->copies = copies;
    victim->vertices = runVertices;
    victim->indices = runIndices;
    victim->lastUse = ++useClock;
    victim->batch = batchSerial;
    return victim;
}

// The stored copies to draw a run of `count` from, made if need be: a long
// run's as many as a batch has placements; a short run's once its primitive
// has come before, in this frame or an earlier one (a frame mostly draws
// what the frame before it drew), as many as a short run has, unless the
// batch's own draw of its kind is the last draw, which it then joins for
// nothing. Null when the run is drawn as the batch's own.
static FfglKept *keptRun(int count)
{
    if (count < RUN_KEPT && lastDrawOfOwn(runLines))
        return nullptr;
    const uint32_t hash = runHash();
    if (count >= RUN_KEPT) {
        FfglKept *k = keptFind(hash, RUN_KEPT);
        return k ? k : keptStore(hash, placementLimit);
    }
    FfglKept *k = keptFind(hash, 1);
    if (k)
        return k;
    uint32_t &seenHere = seen[hash % SEEN_SLOTS];
    if (seenHere != hash) {
        seenHere = hash;
        return nullptr;
    }
    return keptStore(hash, RUN_KEPT - 1);
}

// Frees every kept primitive's copies, and forgets what has been seen.
static void keptForget(void)
{
    for (FfglKept &k : kept) {
        if (k.geometry != 0)
            ffglDeviceRelease(k.geometry);
        k.geometry = 0;
    }
    memset(seen, 0, sizeof seen);
}

// Draws the run gathered so far: from the stored copies, or else as the batch's own.
void ffglRunClose(void)
{
    if (runCount == 0)
        return;
    const int count = runCount;
    runCount = 0;
    const FfglKept *k = keptRun(count);
    const int indexCount = (int)runIndices.size();
    for (int done = 0; done < count;) {
        if (k) {
            const int n = count - done < k->copies ? count - done : k->copies;
            draws.push_back({k->geometry, runLines, 0, n * indexCount, runFirst + done});
            done += n;
        } else {
            ffglBatchAppend(runLines, runVertices.data(), (int)runVertices.size(), runIndices.data(), indexCount,
                            runFirst + done);
            done++;
        }
    }
}

// Word k of the eight bytes at p.
static inline uint64_t word(const unsigned char *p, size_t k)
{
    uint64_t w;
    memcpy(&w, p + 8 * k, sizeof w);
    return w;
}

// Whether count vertices at a and b are the same, bit for bit: a vertex at
// a time, its words folded together before one test.
static bool sameVertices(const FfglModelVertex *a, const FfglModelVertex *b, int count)
{
    const unsigned char *x = (const unsigned char *)a, *y = (const unsigned char *)b;
    for (int i = 0; i < count; i++, x += sizeof *a, y += sizeof *b)
        if (((word(x, 0) ^ word(y, 0)) | (word(x, 1) ^ word(y, 1)) | (word(x, 2) ^ word(y, 2)) |
             (word(x, 3) ^ word(y, 3))) != 0)
            return false;
    return true;
}

// A run of a primitive of its own, from placement slot, after the run before is drawn.
__attribute__((noinline)) static void runStart(unsigned int mode, const FfglModelVertex *vertices, int count,
                                               int slot)
{
    ffglRunClose();
    runVertices.assign(vertices, vertices + count);
    runIndices.resize(ffglPrimitiveIndexCount(mode, count));
    ffglPrimitiveIndices(mode, count, runIndices.data());
    runMode = mode;
    runLines = mode == FFGL_LINES;
    runFirst = slot;
    runCount = 1;
}

// A primitive within one draw's reach, at the placement of the modelview and
// lighting now: a small one joins the run when it is the run's primitive
// again at the next placement, else it starts a run of its own; a larger one
// goes among the batch's own vertices, its indices made where they go.
void ffglBatchPrimitive(unsigned int mode, const FfglModelVertex *vertices, int count, int indexCount)
{
    ffglRoomFor(count);
    const int slot = ffglPlacementSlot(false);
    if (count > RUN_VERTICES) {
        ffglRunClose();
        const int base = appendVertices(vertices, count, slot);
        ffglPrimitiveIndicesFrom(mode, count, (unsigned)base, indicesFor(mode == FFGL_LINES, indexCount));
    } else if (runCount > 0 && slot == runFirst + runCount && mode == runMode && count == (int)runVertices.size() &&
               sameVertices(vertices, runVertices.data(), count)) {
        runCount++;
    } else {
        runStart(mode, vertices, count, slot);
    }
}

// Makes room among the batch's own vertices for count more, besides the
// run's, which may yet go there.
void ffglRoomFor(int count)
{
    if ((long)batchVertices.size() + (long)runCount * (long)runVertices.size() + count > WINDOW)
        ffglSubmit();
}

// Cuts primitives taken apart into indices (pieces of indices), however many
// vertices they have, into parts whose vertices one draw reaches; part() gets
// each in order, with its own vertices and indices and its pieces (the
// geometry of each is left 0).
void ffglCutIntoParts(const FfglModelVertex *vertices, int count, const uint32_t *indices,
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
void ffglDrawPart(const FfglModelVertex *vertices, int count, const uint16_t *indices, const FfglListDraw *pieces,
                  int pieceCount)
{
    ffglRunClose();
    ffglRoomFor(count);
    const int base = appendVertices(vertices, count, ffglPlacementSlot(false));
    for (int p = 0; p < pieceCount; p++)
        appendIndices(pieces[p].lines, indices + pieces[p].firstIndex, pieces[p].indexCount, base);
}

// Empties the batch's tables, vertices and draws.
static void batchForget(void)
{
    placementCount = 0;
    shadings.clear();
    batchVertices.clear();
    batchIndices.clear();
    draws.clear();
    ffglPlacementNow = -1;
    ffglLightingChanged();
}

void ffglSubmit(void)
{
    ffglRunClose();
    if (!draws.empty()) {
        FfglBatch batch;
        batch.projection = ffglProjection();
        batch.placements = placements.data();
        batch.placementCount = placementCount;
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

void ffglBatchDraw(const FfglDraw &draw) { draws.push_back(draw); }

// Gives a stored geometry back to the device while drawing goes on (a list
// compiled again, a sphere's mesh given up for another): the batch being
// gathered is sent first when it draws the geometry. The kept copies never
// need it: their place goes only to one the batch does not draw.
void ffglStoredRelease(int geometry)
{
    for (const FfglDraw &draw : draws)
        if (draw.geometry == geometry) {
            ffglSubmit();
            break;
        }
    ffglDeviceRelease(geometry);
}

// The frame's own vertices start again from the beginning in the next frame,
// where they are most likely the same as in this one.
void ffglBatchFrameEnd(void) { frameVertexAt = frameIndexAt = 0; }

void ffglBatchReset(void)
{
    batchForget();
    frameVertexAt = frameIndexAt = 0;
    runCount = 0;
    keptForget();
}
