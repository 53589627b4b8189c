// ffgl.cpp -- the OpenGL 1.x state the games draw with, and its vertices transformed and lit
#include "ffgl/ffgl.h"

#include "ffgl/ffgl_device.h"
#include "ffgl/ffgl_math.h"

#include <string.h>
#include <vector>

// GL's own values of the names the games pass.
enum {
    FFGL_COLOR_BUFFER_BIT = 0x4000,
    FFGL_DEPTH_BUFFER_BIT = 0x0100,
    FFGL_LIGHTING_BIT = 0x0040,
    FFGL_COMPILE = 0x1300,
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
};

enum {
    STACK_DEPTH = 32,       // matrices per stack, as Mesa allows
    ATTRIB_DEPTH = 16,      // glPushAttrib levels, as Mesa allows
    NO_PRIMITIVE = 0xFFFF,  // glBegin mode outside glBegin/glEnd
    BATCH_VERTICES = 65535  // 16-bit indices address this many
};

// One vertex as glVertex gave it, with the normal current at the time.
struct FfglInputVertex {
    float position[4];
    float normal[3];
    bool ownNormal; // in a list: false until the list sets a normal, then the caller's is used
};

// A primitive inside a display list: its vertices and its indices, already
// taken apart into triangles or segments.
struct FfglListPiece {
    bool lines;
    int firstVertex, vertexCount;
    int firstIndex, indexCount;
};

// A display list of immediate-mode geometry.
struct FfglList {
    bool named;                          // given out by glGenLists
    std::vector<FfglInputVertex> vertices;
    std::vector<uint16_t> indices;       // relative to each piece's first vertex
    std::vector<FfglListPiece> pieces;
    bool setsNormal;                     // the list leaves lastNormal current
    float lastNormal[3];
};

// What glPushAttrib(GL_LIGHTING_BIT) saves.
struct FfglLightingAttrib {
    FfglMaterial front, back;
    FfglLight light0;
    float modelAmbient[4];
    bool lighting;
};

static const FfglMaterial DEFAULT_MATERIAL = {
    {0.2f, 0.2f, 0.2f, 1.0f}, {0.8f, 0.8f, 0.8f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, 0.0f};
static const FfglLight DEFAULT_LIGHT0 = {
    {0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, false};
static const float DEFAULT_MODEL_AMBIENT[4] = {0.2f, 0.2f, 0.2f, 1.0f};
static const float UNLIT_COLOUR[4] = {1.0f, 1.0f, 1.0f, 1.0f}; // glColor's start-up value; the games set none

static FfglMatrix modelviewStack[STACK_DEPTH]; // [0 .. modelviewDepth]
static FfglMatrix projectionStack[STACK_DEPTH];
static int modelviewDepth, projectionDepth;
static unsigned int matrixMode = FFGL_MODELVIEW;
static bool derivedStale = true;    // mvp and normalMatrix need recomputing
static FfglMatrix mvp;              // projection * modelview
static float normalMatrix[9];       // inverse transpose of the modelview's 3 x 3

static FfglLightingAttrib lit;      // material, light 0, light model, GL_LIGHTING
static FfglLightingAttrib attribStack[ATTRIB_DEPTH];
static int attribDepth;
static bool normalizing, depthTesting;
static float currentNormal[3] = {0.0f, 0.0f, 1.0f};

static unsigned int beginMode = NO_PRIMITIVE;    // inside glBegin/glEnd when not NO_PRIMITIVE
static std::vector<FfglInputVertex> primitive;   // the vertices since glBegin
static std::vector<FfglList> lists;              // by name; 0 is never used
static unsigned int compiling;                   // the list being compiled, 0 for none
static bool compiledNormalSet;                   // the list being compiled has set a normal

static std::vector<FfglVertex> batchVertices;    // transformed and lit, waiting for the device
static std::vector<uint16_t> batchIndices;
static bool batchLines;                          // the batch holds segments, not triangles
static std::vector<uint16_t> scratchIndices;     // one primitive taken apart

// The matrix glTranslatef and the others change now.
static FfglMatrix *currentMatrix(void)
{
    derivedStale = true;
    return matrixMode == FFGL_PROJECTION ? &projectionStack[projectionDepth] : &modelviewStack[modelviewDepth];
}

static const FfglMatrix *modelview(void) { return &modelviewStack[modelviewDepth]; }

static void refreshDerived(void)
{
    if (!derivedStale)
        return;
    ffglMatrixMultiply(&mvp, &projectionStack[projectionDepth], modelview());
    ffglNormalMatrix(modelview(), normalMatrix);
    derivedStale = false;
}

void ffglSubmit(void)
{
    if (!batchIndices.empty())
        ffglDeviceDraw(batchLines, batchVertices.data(), (int)batchVertices.size(), batchIndices.data(),
                       (int)batchIndices.size());
    batchVertices.clear();
    batchIndices.clear();
}

// Makes room for count more vertices of the kind given; returns the index the first gets.
static int batchReserve(bool lines, int count)
{
    if (!batchIndices.empty() && (batchLines != lines || (int)batchVertices.size() + count > BATCH_VERTICES))
        ffglSubmit();
    batchLines = lines;
    return (int)batchVertices.size();
}

// Transforms and lights one vertex into the batch.
static void shadeVertex(const float position[4], const float normal[3])
{
    FfglVertex out;
    ffglTransformPoint(&mvp, position, out.clip);
    if (lit.lighting) {
        float eye[4], eyeNormal[3];
        ffglTransformPoint(modelview(), position, eye);
        ffglTransformNormal(normalMatrix, normal, normalizing, eyeNormal);
        ffglLightVertex(&lit.front, &lit.light0, 1, lit.modelAmbient, eye, eyeNormal, out.colour);
    } else {
        memcpy(out.colour, UNLIT_COLOUR, sizeof out.colour);
    }
    batchVertices.push_back(out);
}

// Draws count vertices as a primitive of the given mode.
static void drawPrimitive(unsigned int mode, const FfglInputVertex *vertices, int count,
                          const float *inheritedNormal)
{
    const int indexCount = ffglPrimitiveIndexCount(mode, count);
    if (indexCount == 0 || count > BATCH_VERTICES)
        return;
    refreshDerived();
    const bool lines = mode == FFGL_LINES;
    const int base = batchReserve(lines, count);
    for (int i = 0; i < count; i++)
        shadeVertex(vertices[i].position, vertices[i].ownNormal ? vertices[i].normal : inheritedNormal);
    scratchIndices.resize(indexCount);
    ffglPrimitiveIndices(mode, count, scratchIndices.data());
    for (uint16_t index : scratchIndices)
        batchIndices.push_back((uint16_t)(base + index));
}

void ffglBegin(unsigned int mode)
{
    if (beginMode != NO_PRIMITIVE)
        return;
    beginMode = mode;
    primitive.clear();
}

// In a list a primitive is kept already taken apart; otherwise it is drawn.
void ffglEnd(void)
{
    if (beginMode == NO_PRIMITIVE)
        return;
    const unsigned int mode = beginMode;
    beginMode = NO_PRIMITIVE;
    const int count = (int)primitive.size();
    if (compiling == 0) {
        drawPrimitive(mode, primitive.data(), count, currentNormal);
        return;
    }
    const int indexCount = ffglPrimitiveIndexCount(mode, count);
    if (indexCount == 0 || count > BATCH_VERTICES)
        return;
    FfglList &list = lists[compiling];
    FfglListPiece piece = {mode == FFGL_LINES, (int)list.vertices.size(), count, (int)list.indices.size(),
                           indexCount};
    list.vertices.insert(list.vertices.end(), primitive.begin(), primitive.end());
    list.indices.resize(list.indices.size() + indexCount);
    ffglPrimitiveIndices(mode, count, &list.indices[piece.firstIndex]);
    list.pieces.push_back(piece);
}

static void vertex(float x, float y, float z)
{
    if (beginMode == NO_PRIMITIVE)
        return;
    FfglInputVertex v = {{x, y, z, 1.0f}, {currentNormal[0], currentNormal[1], currentNormal[2]}, true};
    if (compiling != 0) {
        v.ownNormal = compiledNormalSet;
        const FfglList &list = lists[compiling];
        memcpy(v.normal, list.lastNormal, sizeof v.normal);
    }
    primitive.push_back(v);
}

void ffglVertex2f(float x, float y) { vertex(x, y, 0.0f); }
void ffglVertex3f(float x, float y, float z) { vertex(x, y, z); }

void ffglNormal3f(float x, float y, float z)
{
    const float n[3] = {x, y, z};
    if (compiling != 0) {
        FfglList &list = lists[compiling];
        memcpy(list.lastNormal, n, sizeof n);
        list.setsNormal = true;
        compiledNormalSet = true;
        return;
    }
    memcpy(currentNormal, n, sizeof n);
}

unsigned int ffglGenLists(int range)
{
    if (range <= 0)
        return 0;
    if (lists.empty())
        lists.resize(1); // name 0 is never given
    const unsigned int first = (unsigned int)lists.size();
    lists.resize(lists.size() + range);
    for (unsigned int name = first; name < lists.size(); name++)
        lists[name].named = true;
    return first;
}

// Only GL_COMPILE is taken: the games compile their models once and call them later.
void ffglNewList(unsigned int list, unsigned int mode)
{
    if (list == 0 || compiling != 0 || beginMode != NO_PRIMITIVE || mode != FFGL_COMPILE)
        return;
    if (list >= lists.size())
        lists.resize(list + 1);
    FfglList &l = lists[list];
    l.named = true;
    l.vertices.clear();
    l.indices.clear();
    l.pieces.clear();
    l.setsNormal = false;
    compiling = list;
    compiledNormalSet = false;
}

void ffglEndList(void)
{
    if (beginMode != NO_PRIMITIVE)
        return;
    compiling = 0;
}

// Vertices recorded before the list set a normal take the caller's current one.
void ffglCallList(unsigned int list)
{
    if (compiling != 0 || list == 0 || list >= lists.size())
        return;
    const FfglList &l = lists[list];
    for (const FfglListPiece &piece : l.pieces) {
        refreshDerived();
        const int base = batchReserve(piece.lines, piece.vertexCount);
        for (int i = 0; i < piece.vertexCount; i++) {
            const FfglInputVertex &v = l.vertices[piece.firstVertex + i];
            shadeVertex(v.position, v.ownNormal ? v.normal : currentNormal);
        }
        for (int i = 0; i < piece.indexCount; i++)
            batchIndices.push_back((uint16_t)(base + l.indices[piece.firstIndex + i]));
    }
    if (l.setsNormal)
        memcpy(currentNormal, l.lastNormal, sizeof currentNormal);
}

void ffglMatrixMode(unsigned int mode)
{
    if (mode == FFGL_MODELVIEW || mode == FFGL_PROJECTION)
        matrixMode = mode;
}

void ffglLoadIdentity(void) { ffglMatrixIdentity(currentMatrix()); }

void ffglPushMatrix(void)
{
    FfglMatrix *stack = matrixMode == FFGL_PROJECTION ? projectionStack : modelviewStack;
    int *depth = matrixMode == FFGL_PROJECTION ? &projectionDepth : &modelviewDepth;
    if (*depth + 1 >= STACK_DEPTH)
        return; // stack overflow: GL ignores the push
    stack[*depth + 1] = stack[*depth];
    (*depth)++;
}

void ffglPopMatrix(void)
{
    int *depth = matrixMode == FFGL_PROJECTION ? &projectionDepth : &modelviewDepth;
    if (*depth == 0)
        return; // stack underflow: GL ignores the pop
    (*depth)--;
    derivedStale = true;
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
        break;
    case FFGL_LIGHT0:
        lit.light0.enabled = on;
        break;
    case FFGL_NORMALIZE:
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
    if (!colourSet(l->ambient, l->diffuse, l->specular, pname, params) && pname == FFGL_POSITION)
        ffglTransformPoint(modelview(), params, l->position);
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
        if (params[0] >= 0.0f && params[0] <= 128.0f) // GL refuses anything else
            m->shininess = params[0];
        break;
    default:
        break;
    }
}

void ffglMaterialfv(unsigned int face, unsigned int pname, const float *params)
{
    if (face == FFGL_FRONT || face == FFGL_FRONT_AND_BACK)
        materialSet(&lit.front, pname, params);
    if (face == FFGL_BACK || face == FFGL_FRONT_AND_BACK)
        materialSet(&lit.back, pname, params);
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
    if (attribDepth >= ATTRIB_DEPTH)
        return;
    attribStack[attribDepth++] = lit;
}

void ffglPopAttrib(void)
{
    if (attribDepth == 0)
        return;
    lit = attribStack[--attribDepth];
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
    ffglSubmit();
    ffglDeviceViewport(x, y, width, height);
}

void ffglFlush(void)
{
    ffglSubmit();
    ffglDeviceFlush();
}

void ffglutSwapBuffers(void)
{
    ffglSubmit();
    ffglDeviceSwap();
}

// The sphere's vertices are lit once and shared by its strips. Its normals
// do not become current, as with freeglut's vertex arrays under Mesa.
void ffglutSolidSphere(double radius, int slices, int stacks)
{
    static std::vector<float> positions, normals;
    static std::vector<uint16_t> strips;
    const int count = ffglSphereVertexCount(slices, stacks);
    if (count == 0 || count > BATCH_VERTICES)
        return;
    positions.resize((size_t)count * 3);
    normals.resize((size_t)count * 3);
    const int stripLength = (slices + 1) * 2;
    strips.resize((size_t)stripLength * stacks);
    if (ffglSphereMesh((float)radius, slices, stacks, positions.data(), normals.data(), strips.data()) == 0)
        return;
    refreshDerived();
    const int base = batchReserve(false, count);
    for (int i = 0; i < count; i++) {
        const float position[4] = {positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2], 1.0f};
        shadeVertex(position, &normals[(size_t)i * 3]);
    }
    scratchIndices.resize(ffglPrimitiveIndexCount(FFGL_TRIANGLE_STRIP, stripLength));
    for (int s = 0; s < stacks; s++) {
        const int n = ffglPrimitiveIndices(FFGL_TRIANGLE_STRIP, stripLength, scratchIndices.data());
        const uint16_t *strip = &strips[(size_t)s * stripLength];
        for (int i = 0; i < n; i++)
            batchIndices.push_back((uint16_t)(base + strip[scratchIndices[i]]));
    }
}

void ffglReset(void)
{
    ffglMatrixIdentity(&modelviewStack[0]);
    ffglMatrixIdentity(&projectionStack[0]);
    modelviewDepth = projectionDepth = 0;
    matrixMode = FFGL_MODELVIEW;
    derivedStale = true;
    lit.front = lit.back = DEFAULT_MATERIAL;
    lit.light0 = DEFAULT_LIGHT0;
    memcpy(lit.modelAmbient, DEFAULT_MODEL_AMBIENT, sizeof lit.modelAmbient);
    lit.lighting = false;
    attribDepth = 0;
    normalizing = depthTesting = false;
    currentNormal[0] = currentNormal[1] = 0.0f;
    currentNormal[2] = 1.0f;
    beginMode = NO_PRIMITIVE;
    primitive.clear();
    lists.clear();
    compiling = 0;
    batchVertices.clear();
    batchIndices.clear();
}

// The state GL starts with, set before main runs.
[[maybe_unused]] static bool ffglStarted = (ffglReset(), true);
