// ffgl_lists.cpp -- display lists: compiled into geometry stored on the device, called at a placement
#include "ffgl/ffgl.h"

#include "ffgl/ffgl_layer.h"

#include <map>
#include <string.h>
#include <vector>

// A display list: its geometry on the device, taken apart into triangles or segments.
struct FfglList {
    std::vector<FfglListDraw> draws;
    std::vector<int> geometries; // freed when the list is compiled again
    bool inheritsNormal;         // some vertex takes the caller's normal
    bool setsNormal;             // the list leaves lastNormal current
    float lastNormal[3];
};

static std::map<unsigned int, FfglList> lists; // by name
static std::vector<unsigned int> namesInUse;   // given or compiled: pairs of first and last name, in order
unsigned int ffglCompiling;
float ffglCompiledNormal[4];
static std::vector<FfglModelVertex> compiledVertices;
static std::vector<uint32_t> compiledIndices;
static std::vector<FfglPiece> compiledPieces;
static bool compiledTooLong;

// A primitive of a list being compiled is kept taken apart into indices.
void ffglCompilePrimitive(unsigned int mode, const FfglModelVertex *vertices, int count)
{
    const int indexCount = ffglPrimitiveIndexCount(mode, count);
    if (indexCount == 0 || compiledTooLong)
        return;
    if (compiledVertices.size() + count > VERTEX_LIMIT) {
        ffglRecordError(FFGL_OUT_OF_MEMORY);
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
    in.erase(in.begin() + (std::ptrdiff_t)i, in.begin() + (std::ptrdiff_t)j);
    const unsigned int pair[2] = {first, last};
    in.insert(in.begin() + (std::ptrdiff_t)i, pair, pair + 2);
}

// The first of range names in a row that are not in use, from 1 on; 0 when
// there are none (GL records no error then).
unsigned int ffglGenLists(int range)
{
    if (range < 0) {
        ffglRecordError(FFGL_INVALID_VALUE);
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

// Gives the list's geometries back, each through release.
static void releaseList(FfglList &list, void (*release)(int geometry))
{
    for (int geometry : list.geometries)
        release(geometry);
    list.geometries.clear();
    list.draws.clear();
}

// Only GL_COMPILE is taken: the games compile their models once and call them later.
void ffglNewList(unsigned int list, unsigned int mode)
{
    if (list == 0) {
        ffglRecordError(FFGL_INVALID_VALUE);
        return;
    }
    if (mode != FFGL_COMPILE && mode != FFGL_COMPILE_AND_EXECUTE) {
        ffglRecordError(FFGL_INVALID_ENUM);
        return;
    }
    if (ffglCompiling != 0 || ffglBeginMode != NO_PRIMITIVE) {
        ffglRecordError(FFGL_INVALID_OPERATION);
        return;
    }
    if (mode != FFGL_COMPILE)
        return;
    useNames(list, list);
    ffglCompiling = list;
    ffglCompiledNormal[3] = 0.0f;
    ffglNormalNow = ffglCompiledNormal;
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
    const int geometry = ffglDeviceStore(vertices, count, indices, pieces[pieceCount - 1].firstIndex + pieces[pieceCount - 1].indexCount);
    if (geometry == 0) {
        ffglRecordError(FFGL_OUT_OF_MEMORY);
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
        ffglCutIntoParts(compiledVertices.data(), (int)compiledVertices.size(), compiledIndices.data(),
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
    if (ffglCompiling == 0 || ffglBeginMode != NO_PRIMITIVE) {
        ffglRecordError(FFGL_INVALID_OPERATION);
        return;
    }
    FfglList &list = lists[ffglCompiling];
    releaseList(list, ffglStoredRelease); // draws gathered earlier may still be of the old list
    list.inheritsNormal = false;
    for (const FfglModelVertex &v : compiledVertices)
        list.inheritsNormal = list.inheritsNormal || v.normal[3] == 0.0f;
    list.setsNormal = ffglCompiledNormal[3] != 0.0f;
    memcpy(list.lastNormal, ffglCompiledNormal, sizeof list.lastNormal);
    if (!compiledTooLong)
        storeList(list);
    ffglCompiling = 0;
    ffglNormalNow = ffglCurrentNormal;
    compiledVertices.clear();
    compiledIndices.clear();
    compiledPieces.clear();
}

// Vertices recorded before the list set a normal take the caller's current one.
void ffglCallList(unsigned int list)
{
    if (ffglCompiling != 0)
        return;
    const auto found = lists.find(list);
    if (found == lists.end())
        return;
    const FfglList &l = found->second;
    if (!l.draws.empty()) {
        const int slot = ffglPlacementSlot(l.inheritsNormal);
        ffglRunClose();
        for (const FfglListDraw &d : l.draws)
            ffglBatchDraw({d.geometry, d.lines, d.firstIndex, d.indexCount, slot});
    }
    if (l.setsNormal)
        memcpy(ffglCurrentNormal, l.lastNormal, sizeof l.lastNormal);
}

void ffglListsReset(void)
{
    for (auto &named : lists)
        releaseList(named.second, ffglDeviceRelease);
    lists.clear();
    namesInUse.clear();
    ffglCompiling = 0;
    ffglNormalNow = ffglCurrentNormal;
    compiledVertices.clear();
    compiledIndices.clear();
    compiledPieces.clear();
}
