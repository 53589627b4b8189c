// ffgl_device.cpp -- the fixed-function layer's device: OpenGL ES 2, or WebGL 1 in a browser
//
// The vertex shader transforms and lights every vertex as ffglShadeVertex
// does on the CPU (ffgl_math.cpp): each vertex names its placement, whose
// modelview and shading come in uniform arrays, one upload each per
// batch; the placement a draw starts from is a constant attribute, which
// changes between draws without touching the uniforms. The batches' own vertices go into one stream buffer, each batch at
// its place in the frame, and are sent only where they differ from what the
// previous frame left there; stored geometry has buffers of its own. GLSL ES
// 1.00, 16-bit indices, no vertex array objects and no extensions: what
// WebGL 1 has everywhere.
//
// In a browser the WebGL context can be lost (a GPU reset, a phone putting a
// background tab to sleep). The device then draws nothing, asks the browser to
// give the context back, and when it does, builds its program and buffers
// again (it keeps a copy of every stored geometry) and goes on. Where it cannot,
// or where the context stays away while the page is shown, the page is told
// (Module.drawingLost), so that it can ask for a reload.
#include "ffgl/ffgl_device.h"

#include <GLES2/gl2.h>

#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

extern "C" void glutSwapBuffers(void); // the platform's GLUT: freeglut, or Emscripten's

enum {
    PLACEMENT_VECTORS = 4, // an FfglPlacement's vectors of four
    SHADING_VECTORS = 5,   // an FfglShading's
    SHADINGS_MOST = 32,
    PLACEMENTS_MOST = 256,
    OTHER_VECTORS = 16,   // the projection and what a driver keeps for itself
    PLACEMENTS_FEWEST = 8 // below this the program is not worth trying
};

static_assert(sizeof(FfglPlacement) == (size_t)PLACEMENT_VECTORS * 16, "a placement is four vectors of four");
static_assert(sizeof(FfglShading) == (size_t)SHADING_VECTORS * 16, "a shading is five vectors of four");
static_assert(sizeof(FfglModelVertex) == 32, "a vertex is eight floats");

// %d: the placements' and the shadings' vectors.
static const char *const VERTEX_SHADER =
    "attribute vec4 position;\n" // object space; w: the placement, from the draw's first
    "attribute vec4 normal;\n"   // object space; w: 1 for a normal of the vertex's own
    "attribute float first;\n"   // the draw's first placement: the same for all its vertices
    "uniform mat4 projection;\n"
    "uniform vec4 placements[%d];\n" // per placement: the modelview's columns; 0.w: the shading's number
    "uniform vec4 shadings[%d];\n"   // per shading: scene, diffuse, specular, light, normal
    "varying vec4 shade;\n"
    "vec3 unit(vec3 v) {\n"
    "    float lengthSquared = dot(v, v);\n"
    "    return lengthSquared > 0.0 ? v * (1.0 / sqrt(lengthSquared)) : v;\n"
    "}\n"
    "void main() {\n"
    "    int p = 4 * int(position.w + first + 0.5);\n"
    "    vec3 column0 = placements[p].xyz;\n"
    "    vec3 column1 = placements[p + 1].xyz;\n"
    "    vec3 column2 = placements[p + 2].xyz;\n"
    "    int s = 5 * int(placements[p].w + 0.5);\n"
    "    vec3 eye = column0 * position.x + column1 * position.y + column2 * position.z + placements[p + 3].xyz;\n"
    "    gl_Position = projection * vec4(eye, 1.0);\n"
    "    vec4 scene = shadings[s];\n"
    "    vec4 inherited = shadings[s + 4];\n"
    "    vec3 colour = scene.rgb;\n"
    "    if (inherited.w > 0.5) {\n" // the light shines
    "        vec4 diffuse = shadings[s + 1];\n"
    "        vec4 specular = shadings[s + 2];\n"
    "        vec4 light = shadings[s + 3];\n"
    "        vec3 n = normal.w > 0.5 ? normal.xyz : inherited.xyz;\n"
    // the inverse transpose of the modelview's 3 x 3: its cofactors, column
    // by column, over its determinant
    "        vec3 c0 = cross(column1, column2);\n"
    "        vec3 c1 = cross(column2, column0);\n"
    "        vec3 c2 = cross(column0, column1);\n"
    "        float det = dot(column0, c0);\n"
    "        vec3 eyeNormal = abs(det) < 1e-25 ? n : (c0 * n.x + c1 * n.y + c2 * n.z) * (1.0 / det);\n"
    "        if (diffuse.w > 0.5)\n"
    "            eyeNormal = unit(eyeNormal);\n"
    "        vec3 toLight = unit(light.w != 0.0 ? light.xyz - eye : light.xyz);\n"
    "        vec3 halfway = unit(toLight + vec3(0.0, 0.0, 1.0));\n"
    "        float nDotL = dot(eyeNormal, toLight);\n"
    "        float nDotH = dot(eyeNormal, halfway);\n"
    "        if (nDotL > 0.0) {\n"
    "            colour += nDotL * diffuse.rgb;\n"
    "            colour += (nDotH > 0.0 ? pow(nDotH, specular.w) : 0.0) * specular.rgb;\n"
    "        }\n"
    "    }\n"
    "    shade = vec4(clamp(colour, 0.0, 1.0), scene.a);\n"
    "}\n";

static const char *const FRAGMENT_SHADER =
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
    "precision highp float;\n"
    "#else\n"
    "precision mediump float;\n"
    "#endif\n"
    "varying vec4 shade;\n"
    "void main() {\n"
    "    gl_FragColor = shade;\n"
    "}\n";

// A buffer the batches' own vertices (or indices) go into, and a copy of what it holds.
struct DeviceStream {
    GLenum target;
    GLuint buffer;
    size_t capacity;
    std::vector<unsigned char> held; // the buffer's bytes from its start
};

// Stored geometry lives on shelves: shared buffers of at most 65,535
// vertices, each geometry's indices counted from the shelf's first vertex, so
// that draws from one shelf need no binding of their own. A shelf keeps a copy
// of what it holds, to grow its buffers and to survive a lost context, and
// the ranges freed on it, which later geometry takes first.
struct DeviceRange {
    size_t first, count;
};

struct DeviceShelf {
    GLuint vertexBuffer, indexBuffer; // 0 until made
    size_t vertexRoom, indexRoom;     // what the buffers hold, in vertices and indices
    std::vector<FfglModelVertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<DeviceRange> freeVertices, freeIndices;
    int holding; // geometries on it
};

struct DeviceGeometry {
    bool used;
    int shelf;
    DeviceRange vertices, indices;
};

static int placementLimit, shadingLimit; // fixed when the program is first made
static GLuint program;                   // 0 until made
static bool broken;                      // the program cannot be made: nothing is drawn
static GLint projectionUniform, placementsUniform, shadingsUniform;
static DeviceStream vertexStream = {GL_ARRAY_BUFFER, 0, 0, {}};
static DeviceStream indexStream = {GL_ELEMENT_ARRAY_BUFFER, 0, 0, {}};
static std::vector<DeviceShelf> shelves;
static std::vector<DeviceGeometry> geometries; // geometry n at n - 1

// What the device has set, for drawing with as little as possible, and for
// setting again on a new context.
static GLuint boundVertices, boundIndices;
static size_t boundOffset;
static float sentFirst, sentProjection[16];
static float clearColour[4];
static int viewport[4];
static bool viewportSet, depthTest;

#ifdef __EMSCRIPTEN__
// Watches the canvas: a lost context is asked back (preventDefault), each
// return is counted in *returns (-1 while the context is lost), and the page
// is told when the context has stayed away for four seconds while the page was
// shown, and when it comes back. Returns 0 where there is no canvas to watch.
// JavaScript, laid out as such:
// clang-format off
EM_JS(int, ffglWatchCanvas, (int *returns), {
    var canvas = Module['canvas'];
    if (!canvas || Module['ffglWatch'])
        return !!canvas;
    var watch = {lost: false, returns: 0, told: false, broken: false, timer: 0};
    Module['ffglWatch'] = watch;
    var count = function() {
        HEAP32[returns >> 2] = watch.lost ? -1 : watch.returns;
    };
    var tell = function(lost) {
        watch.told = lost;
        if (typeof Module['drawingLost'] == 'function')
            Module['drawingLost'](lost);
    };
    var wait = function() {
        clearTimeout(watch.timer);
        watch.timer = setTimeout(function() {
            if (watch.lost && document.visibilityState == 'visible')
                tell(true);
        }, 4000);
    };
    canvas.addEventListener('webglcontextlost', function(event) {
        event.preventDefault();
        watch.lost = true;
        count();
        wait();
    }, false);
    canvas.addEventListener('webglcontextrestored', function() {
        watch.lost = false;
        watch.returns++;
        count();
        clearTimeout(watch.timer);
        if (watch.told && !watch.broken)
            tell(false);
    }, false);
    document.addEventListener('visibilitychange', function() {
        if (watch.lost && !watch.told && document.visibilityState == 'visible')
            wait();
    }, false);
    return 1;
});
// clang-format on

// Whether the context is lost now, signalled or not yet: GL then fails every
// compile and link, which says nothing of the device.
// JavaScript, laid out as such:
// clang-format off
EM_JS(int, ffglContextLost, (void), {
    return typeof GLctx == 'object' && GLctx && GLctx.isContextLost() ? 1 : 0;
});
// clang-format on

// The device cannot go on: the page is told, for good; the context coming
// back does not change that.
// JavaScript, laid out as such:
// clang-format off
EM_JS(void, ffglCanvasBroken, (void), {
    var watch = Module['ffglWatch'];
    if (watch)
        watch.told = watch.broken = true;
    if (typeof Module['drawingLost'] == 'function')
        Module['drawingLost'](true);
});
// clang-format on
#endif

static GLuint deviceCompile(GLenum kind, const char *source)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, NULL);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = "";
        glGetShaderInfoLog(shader, sizeof log, NULL, log);
        fprintf(stderr, "ffgl: shader does not compile: %s\n", log);
    }
    return shader;
}

// The program for tables of the given sizes, or 0 when it does not link.
static GLuint deviceLink(int placements, int shadings)
{
    char source[4096];
    snprintf(source, sizeof source, VERTEX_SHADER, placements * PLACEMENT_VECTORS, shadings * SHADING_VECTORS);
    GLuint made = glCreateProgram();
    GLuint vertexShader = deviceCompile(GL_VERTEX_SHADER, source);
    GLuint fragmentShader = deviceCompile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
    glAttachShader(made, vertexShader);
    glAttachShader(made, fragmentShader);
    glBindAttribLocation(made, 0, "position");
    glBindAttribLocation(made, 1, "normal");
    glBindAttribLocation(made, 2, "first");
    glLinkProgram(made);
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint ok = 0;
    glGetProgramiv(made, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(made);
        return 0;
    }
    return made;
}

// The program, with tables as large as the device's uniforms allow (fewer
// when it does not link so), at most PLACEMENTS_MOST and SHADINGS_MOST; once
// the sizes are fixed they stay, for the layer has been told them.
static bool deviceProgram(void)
{
    if (placementLimit == 0) {
        GLint vectors = 0;
        glGetIntegerv(GL_MAX_VERTEX_UNIFORM_VECTORS, &vectors);
        vectors = vectors < 128 ? 128 : vectors; // what ES 2 promises
        int shadings = (vectors - OTHER_VECTORS) / 40;
        shadings = shadings < 1 ? 1 : shadings > SHADINGS_MOST ? SHADINGS_MOST
                                                               : shadings;
        int placements = (vectors - OTHER_VECTORS - shadings * SHADING_VECTORS) / PLACEMENT_VECTORS;
        placements = placements > PLACEMENTS_MOST ? PLACEMENTS_MOST : placements;
        while (placements >= PLACEMENTS_FEWEST && (program = deviceLink(placements, shadings)) == 0)
            placements /= 2;
        if (program != 0) { // a lost context fails every size: nothing to fix them by
            placementLimit = placements;
            shadingLimit = shadings;
        }
    } else {
        program = deviceLink(placementLimit, shadingLimit);
    }
    if (program == 0) {
        fprintf(stderr, "ffgl: shader program does not link\n");
        return false;
    }
    projectionUniform = glGetUniformLocation(program, "projection");
    placementsUniform = glGetUniformLocation(program, "placements");
    shadingsUniform = glGetUniformLocation(program, "shadings");
    glUseProgram(program);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    sentFirst = -1.0f;
    memset(sentProjection, 0, sizeof sentProjection);
    glVertexAttrib1f(2, 0.0f);
    glUniformMatrix4fv(projectionUniform, 1, GL_FALSE, sentProjection);
    return true;
}

// Binds a buffer for vertices at byte offset, and points the attributes into
// it: boundVertices and boundOffset are what the attributes point at.
static void bindVertices(GLuint buffer, size_t offset)
{
    if (buffer == boundVertices && offset == boundOffset)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(FfglModelVertex),
                          (const void *)(offset + offsetof(FfglModelVertex, position)));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(FfglModelVertex),
                          (const void *)(offset + offsetof(FfglModelVertex, normal)));
    boundVertices = buffer;
    boundOffset = offset;
}

static void bindIndices(GLuint buffer)
{
    if (buffer == boundIndices)
        return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    boundIndices = buffer;
}

// Sends the shelf's copy to its buffers: all of it into buffers made anew when
// they are too small (or not made yet), else only the ranges given.
static void shelfUpload(DeviceShelf &shelf, DeviceRange vertices, DeviceRange indices)
{
    const bool whole = shelf.vertexBuffer == 0 || shelf.vertexRoom < shelf.vertices.size() ||
                       shelf.indexRoom < shelf.indices.size();
    if (shelf.vertexBuffer == 0) {
        glGenBuffers(1, &shelf.vertexBuffer);
        glGenBuffers(1, &shelf.indexBuffer);
    }
    glBindBuffer(GL_ARRAY_BUFFER, shelf.vertexBuffer);
    boundVertices = shelf.vertexBuffer;
    boundOffset = (size_t)-1; // the attributes still point into the buffer bound before
    bindIndices(shelf.indexBuffer);
    if (whole) {
        shelf.vertexRoom = shelf.vertices.capacity();
        shelf.indexRoom = shelf.indices.capacity();
        glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(shelf.vertexRoom * sizeof(FfglModelVertex)), NULL, GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(shelf.indexRoom * sizeof(uint16_t)), NULL, GL_STATIC_DRAW);
        vertices = {0, shelf.vertices.size()};
        indices = {0, shelf.indices.size()};
    }
    glBufferSubData(GL_ARRAY_BUFFER, (GLintptr)(vertices.first * sizeof(FfglModelVertex)),
                    (GLsizeiptr)(vertices.count * sizeof(FfglModelVertex)), &shelf.vertices[vertices.first]);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, (GLintptr)(indices.first * sizeof(uint16_t)),
                    (GLsizeiptr)(indices.count * sizeof(uint16_t)), &shelf.indices[indices.first]);
}

// Everything made again on a new context: program, buffers, stored geometry
// and the state set on the old one.
static bool deviceRebuild(void)
{
    program = 0;
    vertexStream.buffer = indexStream.buffer = 0;
    vertexStream.capacity = indexStream.capacity = 0;
    vertexStream.held.clear();
    indexStream.held.clear();
    boundVertices = boundIndices = 0;
    boundOffset = (size_t)-1;
    if (!deviceProgram())
        return false;
    for (DeviceShelf &shelf : shelves) {
        shelf.vertexBuffer = shelf.indexBuffer = 0;
        if (shelf.holding > 0)
            shelfUpload(shelf, {0, 0}, {0, 0});
    }
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    if (viewportSet)
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    return true;
}

// Builds everything on the context now. A build that fails on a context
// lost meanwhile (before the browser has said so) is tried again when it comes
// back; only one that fails on a live context leaves the device broken.
static bool deviceBuild(void)
{
    if (deviceRebuild())
        return true;
    program = 0;
#ifdef __EMSCRIPTEN__
    if (ffglContextLost())
        return false;
    ffglCanvasBroken();
#endif
    broken = true;
    return false;
}

// Whether GL may be called now: the program is made on first use, once a
// context is current, and made again with everything else on a new context.
static bool deviceReady(void)
{
    if (broken)
        return false;
#ifdef __EMSCRIPTEN__
    static int returns, returnsSeen; // -1 while the context is lost, else how many times it has come back
    static bool watching;
    if (!watching)
        watching = ffglWatchCanvas(&returns);
    if (returns < 0)
        return false;
    if (returns != returnsSeen) {
        returnsSeen = returns;
        return deviceBuild();
    }
    if (program == 0 && ffglContextLost())
        return false; // lost, and not yet signalled: built again when it is back
#endif
    return program != 0 || deviceBuild();
}

void ffglDeviceLimits(int *placements, int *shadings)
{
    deviceReady();
    *placements = placementLimit;
    *shadings = shadingLimit;
}

// Takes count from the first free range that holds it, else from the end of
// a list of size items, if that stays within most; false when neither can.
static bool rangeTake(std::vector<DeviceRange> &free, size_t size, size_t count, size_t most, DeviceRange *taken)
{
    for (size_t i = 0; i < free.size(); i++) {
        if (free[i].count >= count) {
            *taken = {free[i].first, count};
            free[i].first += count;
            free[i].count -= count;
            if (free[i].count == 0)
                free.erase(free.begin() + (std::ptrdiff_t)i);
            return true;
        }
    }
    if (size + count > most)
        return false;
    *taken = {size, count};
    return true;
}

// Gives a range back, merged with free neighbours.
static void rangeGive(std::vector<DeviceRange> &free, DeviceRange range)
{
    size_t i = 0;
    while (i < free.size() && free[i].first < range.first)
        i++;
    free.insert(free.begin() + (std::ptrdiff_t)i, range);
    if (i + 1 < free.size() && free[i].first + free[i].count == free[i + 1].first) {
        free[i].count += free[i + 1].count;
        free.erase(free.begin() + (std::ptrdiff_t)i + 1);
    }
    if (i > 0 && free[i - 1].first + free[i - 1].count == free[i].first) {
        free[i - 1].count += free[i].count;
        free.erase(free.begin() + (std::ptrdiff_t)i);
    }
}

int ffglDeviceStore(const FfglModelVertex *vertices, int vertexCount, const uint16_t *indices, int indexCount)
{
    if (vertexCount <= 0 || vertexCount > 65535 || indexCount <= 0)
        return 0;
    DeviceGeometry g = {true, 0, {0, 0}, {0, 0}};
    for (;; g.shelf++) {
        if (g.shelf == (int)shelves.size())
            shelves.push_back({});
        DeviceShelf &shelf = shelves[g.shelf];
        DeviceRange v;
        DeviceRange i;
        if (!rangeTake(shelf.freeVertices, shelf.vertices.size(), vertexCount, 65535, &v))
            continue;
        if (!rangeTake(shelf.freeIndices, shelf.indices.size(), indexCount, (size_t)-1, &i)) {
            rangeGive(shelf.freeVertices, v);
            continue;
        }
        g.vertices = v;
        g.indices = i;
        break;
    }
    DeviceShelf &shelf = shelves[g.shelf];
    if (shelf.vertices.size() < g.vertices.first + vertexCount)
        shelf.vertices.resize(g.vertices.first + vertexCount);
    if (shelf.indices.size() < g.indices.first + indexCount)
        shelf.indices.resize(g.indices.first + indexCount);
    memcpy(&shelf.vertices[g.vertices.first], vertices, vertexCount * sizeof(FfglModelVertex));
    for (int i = 0; i < indexCount; i++)
        shelf.indices[g.indices.first + i] = (uint16_t)(g.vertices.first + indices[i]);
    shelf.holding++;
    if (deviceReady())
        shelfUpload(shelf, g.vertices, g.indices);
    size_t slot = 0;
    while (slot < geometries.size() && geometries[slot].used)
        slot++;
    if (slot == geometries.size())
        geometries.push_back({});
    geometries[slot] = g;
    return (int)slot + 1;
}

// A shelf that holds nothing more is emptied, its buffers deleted.
void ffglDeviceRelease(int geometry)
{
    if (geometry < 1 || geometry > (int)geometries.size() || !geometries[geometry - 1].used)
        return;
    DeviceGeometry &g = geometries[geometry - 1];
    DeviceShelf &shelf = shelves[g.shelf];
    rangeGive(shelf.freeVertices, g.vertices);
    rangeGive(shelf.freeIndices, g.indices);
    g = DeviceGeometry();
    if (--shelf.holding > 0)
        return;
    if (shelf.vertexBuffer != 0 && deviceReady()) {
        glDeleteBuffers(1, &shelf.vertexBuffer);
        glDeleteBuffers(1, &shelf.indexBuffer);
        if (boundVertices == shelf.vertexBuffer)
            boundVertices = 0;
        if (boundIndices == shelf.indexBuffer)
            boundIndices = 0;
    }
    shelf = DeviceShelf();
}

// Puts bytes at offset at in the stream's buffer, unless they are there already.
static void streamPut(DeviceStream &stream, const void *bytes, size_t size, size_t at)
{
    if (size == 0 || (at + size <= stream.held.size() && ffglSameBytes(&stream.held[at], bytes, size)))
        return;
    if (stream.buffer == 0)
        glGenBuffers(1, &stream.buffer);
    glBindBuffer(stream.target, stream.buffer);
    if (stream.target == GL_ARRAY_BUFFER) {
        boundVertices = stream.buffer;
        boundOffset = (size_t)-1;
    } else {
        boundIndices = stream.buffer;
    }
    stream.held.resize(at > stream.held.size() ? at : stream.held.size());
    if (at + size > stream.capacity) {
        // a larger buffer, with what this frame has put there so far
        stream.capacity = at + size > 2 * stream.capacity ? at + size : 2 * stream.capacity;
        stream.held.resize(at + size);
        memcpy(&stream.held[at], bytes, size);
        glBufferData(stream.target, (GLsizeiptr)stream.capacity, NULL, GL_DYNAMIC_DRAW);
        glBufferSubData(stream.target, 0, (GLsizeiptr)stream.held.size(), stream.held.data());
        return;
    }
    glBufferSubData(stream.target, (GLintptr)at, (GLsizeiptr)size, bytes);
    if (at + size > stream.held.size())
        stream.held.resize(at + size);
    memcpy(&stream.held[at], bytes, size);
}

void ffglDeviceDraw(const FfglBatch *batch)
{
    if (batch->drawCount == 0 || !deviceReady())
        return;
    if (!ffglSameBytes(sentProjection, batch->projection->m, sizeof sentProjection)) {
        memcpy(sentProjection, batch->projection->m, sizeof sentProjection);
        glUniformMatrix4fv(projectionUniform, 1, GL_FALSE, sentProjection);
    }
    glUniform4fv(placementsUniform, batch->placementCount * PLACEMENT_VECTORS, batch->placements[0].modelview);
    glUniform4fv(shadingsUniform, batch->shadingCount * SHADING_VECTORS, batch->shadings[0].scene);
    streamPut(vertexStream, batch->vertices, batch->vertexCount * sizeof(FfglModelVertex),
              batch->vertexAt * sizeof(FfglModelVertex));
    streamPut(indexStream, batch->indices, batch->indexCount * sizeof(uint16_t), batch->indexAt * sizeof(uint16_t));
    for (int i = 0; i < batch->drawCount; i++) {
        const FfglDraw &d = batch->draws[i];
        size_t firstIndex = batch->indexAt + d.firstIndex;
        if (d.geometry != 0) {
            const DeviceGeometry &g = geometries[d.geometry - 1];
            const DeviceShelf &shelf = shelves[g.shelf];
            bindVertices(shelf.vertexBuffer, 0);
            bindIndices(shelf.indexBuffer);
            firstIndex = g.indices.first + d.firstIndex;
        } else {
            bindVertices(vertexStream.buffer, batch->vertexAt * sizeof(FfglModelVertex));
            bindIndices(indexStream.buffer);
        }
        if ((float)d.placement != sentFirst) {
            sentFirst = (float)d.placement; // a constant attribute: the uniforms stay as they are
            glVertexAttrib1f(2, sentFirst);
        }
        glDrawElements(d.lines ? GL_LINES : GL_TRIANGLES, d.indexCount, GL_UNSIGNED_SHORT,
                       (const void *)(firstIndex * sizeof(uint16_t)));
    }
}

void ffglDeviceClearColor(float red, float green, float blue, float alpha)
{
    const float colour[4] = {red, green, blue, alpha};
    memcpy(clearColour, colour, sizeof clearColour);
    if (deviceReady())
        glClearColor(red, green, blue, alpha);
}

void ffglDeviceClear(unsigned int mask)
{
    if (deviceReady())
        glClear(mask);
}

void ffglDeviceViewport(int x, int y, int width, int height)
{
    const int box[4] = {x, y, width, height};
    memcpy(viewport, box, sizeof viewport);
    viewportSet = true;
    if (deviceReady())
        glViewport(x, y, width, height);
}

void ffglDeviceDepthTest(bool on)
{
    depthTest = on;
    if (!deviceReady())
        return;
    if (on)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
}

// A browser sends WebGL's commands on when the frame's callback returns; a
// flush of its own would only cost the page's thread a round to the GPU process.
void ffglDeviceFlush(void)
{
#ifndef __EMSCRIPTEN__
    if (deviceReady())
        glFlush();
#endif
}

void ffglDeviceSwap(void) { glutSwapBuffers(); }
