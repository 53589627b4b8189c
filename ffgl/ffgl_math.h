// ffgl_math.h -- the fixed-function layer's arithmetic: matrices, lighting, primitives, the sphere
//
// Plain functions over plain records, with no GL context: what OpenGL 1.x does
// to a vertex before it is rasterised. Everything is computed in float, in the
// order Mesa's fixed-function pipeline computes it, so that the layer's frames
// agree with Mesa's to within a unit or two of the last colour bit.
#pragma once

#include <stddef.h>
#include <stdint.h>

// A 4 x 4 matrix, column-major as GL keeps it: m[column * 4 + row].
struct FfglMatrix {
    float m[16];
};

// Material of one face side, as glMaterial sets it.
struct FfglMaterial {
    float ambient[4];  // (0.2, 0.2, 0.2, 1) at start-up
    float diffuse[4];  // (0.8, 0.8, 0.8, 1); its alpha is the lit vertex's alpha
    float specular[4]; // (0, 0, 0, 1)
    float emission[4]; // (0, 0, 0, 1)
    float shininess;   // 0..128
};

// One light, as glLightfv sets it.
struct FfglLight {
    float ambient[4];  // (0, 0, 0, 1)
    float diffuse[4];  // light 0: (1, 1, 1, 1)
    float specular[4]; // light 0: (1, 1, 1, 1)
    float position[4]; // in eye space, as the modelview stood when it was set
    bool enabled;      // glEnable(GL_LIGHTn)
};

// One vertex as OpenGL 1.x's vertex stage leaves it for the rasteriser.
struct FfglVertex {
    float clip[4];   // clip-space position
    float colour[4]; // red, green, blue, alpha, each 0..1
};

// GL's lighting state for one primitive with the terms of ffglLightVertex
// that do not depend on the vertex worked out once, as the vertex shader
// takes them: four vectors of four.
struct FfglShading {
    float scene[4];    // emission, the model's ambient and the light's ambient on the material's;
                       // alpha: the material's diffuse alpha, clamped
    float diffuse[4];  // the light's diffuse times the material's; w: 1 with GL_NORMALIZE, else 0
    float specular[4]; // the light's specular times the material's; w: the shininess
    float light[4];    // the light's position in eye space (w = 0: a direction)
    float normal[4];   // the normal of vertices that have none of their own;
                       // w: 1 when the light shines (lighting on, light enabled), else 0
};

// The primitives the layer takes apart; the values are GL's own.
enum {
    FFGL_LINES = 0x0001,
    FFGL_TRIANGLES = 0x0004,
    FFGL_TRIANGLE_STRIP = 0x0005,
    FFGL_QUAD_STRIP = 0x0008,
    FFGL_POLYGON = 0x0009
};

void ffglMatrixIdentity(FfglMatrix *m);
// product = a * b (b is applied to a vertex first). product may be a or b.
void ffglMatrixMultiply(FfglMatrix *product, const FfglMatrix *a, const FfglMatrix *b);
// m = m * T, as glTranslatef does to the current matrix.
void ffglMatrixTranslate(FfglMatrix *m, float x, float y, float z);
// m = m * S, as glScalef.
void ffglMatrixScale(FfglMatrix *m, float x, float y, float z);
// m = m * R, as glRotatef: degrees about the axis (x, y, z), which need not be
// of unit length; an axis shorter than 1e-4 leaves m as it is.
void ffglMatrixRotate(FfglMatrix *m, float degrees, float x, float y, float z);
// m = m * P, as gluPerspective (computed in double, as GLU does, then rounded).
void ffglMatrixPerspective(FfglMatrix *m, double fovy, double aspect, double zNear, double zFar);
// out = m * in, for a point with its w.
void ffglTransformPoint(const FfglMatrix *m, const float in[4], float out[4]);
// The matrix that takes normals to eye space: the inverse transpose of the
// modelview's upper 3 x 3, column-major. Returns false (and the identity) when
// that part of the modelview has no inverse.
bool ffglNormalMatrix(const FfglMatrix *modelview, float out[9]);
// out = normalMatrix * n, made unit length only when normalize is set
// (GL_NORMALIZE): without it a normal scaled by the modelview stays scaled.
void ffglTransformNormal(const float normalMatrix[9], const float n[3], bool normalize, float out[3]);
// The colour OpenGL 1.x's lighting gives a vertex at eye (eye space) with the
// eye-space normal: emission, the material's ambient in the light model's
// ambient, and per enabled light its ambient, its diffuse by N.L and its
// specular by (N.H)^shininess where N.L > 0, H the half vector towards a
// viewer at infinity along +z. Each channel clamped to [0, 1]; the alpha is
// the diffuse alpha. Lights are attenuated by nothing (GL's start-up factors).
void ffglLightVertex(const FfglMaterial *material, const FfglLight *lights, int lightCount,
                     const float modelAmbient[4], const float eye[3], const float normal[3],
                     float rgba[4]);
// Works out the shading of one light for ffglShadingLight: with lighting off
// the scene term is white and the light adds nothing, as is a light that is
// not enabled. normal (may be null: (0, 0, 0)) is kept for vertices without one.
void ffglShadingFold(FfglShading *shading, const FfglMaterial *material, const FfglLight *light,
                     const float modelAmbient[4], bool lighting, bool normalize, const float normal[3]);
// ffglLightVertex for the one light folded into shading, in the same order
// of operations, so that both give the very same colour.
void ffglShadingLight(const FfglShading *shading, const float eye[3], const float normal[3], float rgba[4]);
// What the vertex shader does to one vertex: the modelview is GL's, column
// by column, its last row taken as 0, 0, 0, 1 whatever it holds; the position
// is in object space (w = 1), normal the object-space normal the vertex is
// drawn with. The eye-space position is taken through the projection, the
// normal through the inverse transpose of the modelview's 3 x 3, unit length
// with GL_NORMALIZE, and lit.
void ffglShadeVertex(const float matrix[16], const FfglMatrix *projection, const FfglShading *shading,
                     const float position[3], const float normal[3], FfglVertex *out);
// The vertex indices (0 .. count-1) of the triangles, or of the line
// segments, that a primitive of count vertices in this mode draws, in the
// order and with the corners Mesa's rasteriser uses: a polygon is a fan
// about its first vertex, a quad strip's quads are cut from each quad's first
// to its last vertex. Writes at most ffglPrimitiveIndexCount(mode, count)
// indices and returns how many it wrote; an unknown mode draws nothing.
int ffglPrimitiveIndexCount(unsigned mode, int count);
int ffglPrimitiveIndices(unsigned mode, int count, uint16_t *indices);
// The same, each index counted from vertex base (base + count - 1 fits in 16 bits).
int ffglPrimitiveIndicesFrom(unsigned mode, int count, unsigned base, uint16_t *indices);
// The same for primitives of any length, in 32-bit indices.
int ffglPrimitiveIndicesWide(unsigned mode, int count, uint32_t *indices);
// Whether size bytes at a and b are the same: a word at a time, where the C
// library compiled to WebAssembly compares a byte at a time.
bool ffglSameBytes(const void *a, const void *b, size_t size);
// glutSolidSphere's own mesh: slices * (stacks - 1) + 2 vertices (0 is the
// top, the last is the bottom) with unit normals, and stacks triangle strips
// of (slices + 1) * 2 indices each, in freeglut's order. Returns the vertex
// count, 0 when there is nothing to draw (no slices, fewer than 2 stacks).
int ffglSphereVertexCount(int slices, int stacks);
int ffglSphereMesh(float radius, int slices, int stacks, float *vertices, float *normals,
                   uint16_t *strips);
// The same mesh for any number of slices and stacks, in 32-bit indices;
// the caller makes sure that slices * (stacks - 1) + 2 fits in an int.
int ffglSphereMeshWide(float radius, int slices, int stacks, float *vertices, float *normals,
                       uint32_t *strips);
