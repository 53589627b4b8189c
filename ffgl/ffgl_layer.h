// ffgl_layer.h -- what the layer's files share: GL's names, the limits, and the state more than one of them reads
//
// ffgl_state.cpp keeps the matrices, the capabilities and GL's error;
// ffgl_immediate.cpp takes glBegin .. glEnd, each vertex written straight
// into one stream with the normal it takes, and hands each primitive on whole;
// ffgl_batch.cpp gathers what is drawn into batches for the device, a small
// primitive repeated at successive placements into one run, drawn from
// copies kept on the device (as is one that comes again, frame after frame);
// ffgl_lists.cpp compiles and calls display lists; ffgl_lighting.cpp keeps
// light 0 and the materials; ffgl_sphere.cpp draws glutSolidSphere from
// meshes kept on the device. Each keeps its own state; what another file
// reads is declared here.
#pragma once

#include "ffgl/ffgl_device.h"
#include "ffgl/ffgl_math.h"

#include <stddef.h>
#include <stdint.h>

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
    STACK_DEPTH = 32,        // matrices per stack, as Mesa allows
    ATTRIB_DEPTH = 16,       // glPushAttrib levels, as Mesa allows
    NO_PRIMITIVE = 0xFFFF,   // glBegin mode outside glBegin/glEnd
    WINDOW = 65535,          // vertices one draw reaches with 16-bit indices
    VERTEX_LIMIT = 1 << 20,  // of one primitive, one list or one sphere: more is GL_OUT_OF_MEMORY
    RUN_VERTICES = 64,       // a primitive this small may be drawn from a copy kept on the device...
    RUN_KEPT = 4,            // ...once it comes this many times in a row at successive placements
    KEPT_SLOTS = 64,         // primitives kept so, or in short runs once they come a second time
    SEEN_SLOTS = 64,         // primitives of short runs that came once, remembered
    KEPT_VERTICES = 8192,    // vertices of one kept primitive's copies, at most
    SPHERE_SLOTS = 4,        // sphere meshes kept, by radius, slices and stacks
    FRAME_VERTICES = 1 << 20 // the frame's own vertices start again from 0 past this many
};

// A draw of a stored geometry that a display list makes.
struct FfglListDraw {
    int geometry;
    bool lines;
    int firstIndex, indexCount;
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

// ffgl_state.cpp
extern bool ffglNormalizing;
void ffglRecordError(unsigned int code);
const FfglMatrix *ffglModelview(void);
const FfglMatrix *ffglProjection(void);

// ffgl_lighting.cpp: material, light 0, light model, GL_LIGHTING
extern FfglLightingAttrib ffglLit;
void ffglLightingReset(void);

// ffgl_immediate.cpp
extern unsigned int ffglBeginMode; // inside glBegin/glEnd when not NO_PRIMITIVE
extern float ffglCurrentNormal[4]; // w: 1
extern float *ffglNormalNow;       // what glNormal sets and vertices take, w and all: ffglCurrentNormal,
                                   // or ffglCompiledNormal while a list is compiled
void ffglDrawPrimitive(unsigned int mode, const FfglModelVertex *vertices, int count);
void ffglImmediateReset(void);

// ffgl_lists.cpp
extern unsigned int ffglCompiling;  // the list being compiled, 0 for none
extern float ffglCompiledNormal[4]; // the normal it has set; w: 1 when it has set one, else 0
void ffglCompilePrimitive(unsigned int mode, const FfglModelVertex *vertices, int count);
void ffglListsReset(void);

// ffgl_batch.cpp
extern int ffglPlacementNow; // the placement of the modelview and shading now, if any; -1 when the modelview changes
void ffglLightingChanged(void);
int ffglPlacementSlot(bool withNormal);
void ffglBatchAppend(bool lines, const FfglModelVertex *vertices, int count, const uint16_t *indices, int indexCount,
                     int slot);
void ffglBatchPrimitive(unsigned int mode, const FfglModelVertex *vertices, int count, int indexCount);
void ffglBatchDraw(const FfglDraw &draw);
void ffglStoredRelease(int geometry);
void ffglRunClose(void);
void ffglRoomFor(int count);
void ffglCutIntoParts(const FfglModelVertex *vertices, int count, const uint32_t *indices, const FfglPiece *pieces,
                      int pieceCount,
                      void (*part)(const FfglModelVertex *, int, const uint16_t *, const FfglListDraw *, int));
void ffglDrawPart(const FfglModelVertex *vertices, int count, const uint16_t *indices, const FfglListDraw *pieces,
                  int pieceCount);
void ffglBatchFrameEnd(void);
void ffglBatchReset(void);

// ffgl_sphere.cpp
void ffglSphereReset(void);
