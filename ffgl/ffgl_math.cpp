// ffgl_math.cpp -- the fixed-function layer's arithmetic: matrices, lighting, primitives, the sphere
#include "ffgl/ffgl_math.h"

#include <math.h>
#include <string.h>

static const double FFGL_PI = 3.14159265358979323846;

// Element (row, column) of a column-major matrix.
#define FFGL_AT(m, row, column) ((m)[(column) * 4 + (row)])

void ffglMatrixIdentity(FfglMatrix *m)
{
    memset(m->m, 0, sizeof m->m);
    m->m[0] = m->m[5] = m->m[10] = m->m[15] = 1.0f;
}

void ffglMatrixMultiply(FfglMatrix *product, const FfglMatrix *a, const FfglMatrix *b)
{
    float p[16];
    for (int row = 0; row < 4; row++) {
        const float a0 = FFGL_AT(a->m, row, 0), a1 = FFGL_AT(a->m, row, 1);
        const float a2 = FFGL_AT(a->m, row, 2), a3 = FFGL_AT(a->m, row, 3);
        for (int column = 0; column < 4; column++)
            FFGL_AT(p, row, column) = a0 * FFGL_AT(b->m, 0, column) + a1 * FFGL_AT(b->m, 1, column) +
                                      a2 * FFGL_AT(b->m, 2, column) + a3 * FFGL_AT(b->m, 3, column);
    }
    memcpy(product->m, p, sizeof p);
}

void ffglMatrixTranslate(FfglMatrix *m, float x, float y, float z)
{
    float *e = m->m;
    for (int row = 0; row < 4; row++)
        e[12 + row] = e[row] * x + e[4 + row] * y + e[8 + row] * z + e[12 + row];
}

void ffglMatrixScale(FfglMatrix *m, float x, float y, float z)
{
    float *e = m->m;
    for (int row = 0; row < 4; row++) {
        e[row] *= x;
        e[4 + row] *= y;
        e[8 + row] *= z;
    }
}

// A turn about one of the axes is written straight in, as Mesa does; any
// other axis goes through the general formula with the axis made unit length.
void ffglMatrixRotate(FfglMatrix *m, float degrees, float x, float y, float z)
{
    const float s = (float)sin(degrees * FFGL_PI / 180.0);
    const float c = (float)cos(degrees * FFGL_PI / 180.0);
    FfglMatrix r;
    ffglMatrixIdentity(&r);
    float *e = r.m;
    if (x == 0.0f && y == 0.0f && z != 0.0f) {
        FFGL_AT(e, 0, 0) = c;
        FFGL_AT(e, 1, 1) = c;
        FFGL_AT(e, 0, 1) = z < 0.0f ? s : -s;
        FFGL_AT(e, 1, 0) = z < 0.0f ? -s : s;
    } else if (x == 0.0f && z == 0.0f && y != 0.0f) {
        FFGL_AT(e, 0, 0) = c;
        FFGL_AT(e, 2, 2) = c;
        FFGL_AT(e, 0, 2) = y < 0.0f ? -s : s;
        FFGL_AT(e, 2, 0) = y < 0.0f ? s : -s;
    } else if (y == 0.0f && z == 0.0f && x != 0.0f) {
        FFGL_AT(e, 1, 1) = c;
        FFGL_AT(e, 2, 2) = c;
        FFGL_AT(e, 1, 2) = x < 0.0f ? s : -s;
        FFGL_AT(e, 2, 1) = x < 0.0f ? -s : s;
    } else {
        const float length = sqrtf(x * x + y * y + z * z);
        if (length <= 1.0e-4f)
            return;
        x /= length;
        y /= length;
        z /= length;
        const float oneC = 1.0f - c;
        FFGL_AT(e, 0, 0) = oneC * x * x + c;
        FFGL_AT(e, 0, 1) = oneC * x * y - z * s;
        FFGL_AT(e, 0, 2) = oneC * z * x + y * s;
        FFGL_AT(e, 1, 0) = oneC * x * y + z * s;
        FFGL_AT(e, 1, 1) = oneC * y * y + c;
        FFGL_AT(e, 1, 2) = oneC * y * z - x * s;
        FFGL_AT(e, 2, 0) = oneC * z * x - y * s;
        FFGL_AT(e, 2, 1) = oneC * y * z + x * s;
        FFGL_AT(e, 2, 2) = oneC * z * z + c;
    }
    ffglMatrixMultiply(m, m, &r);
}

void ffglMatrixPerspective(FfglMatrix *m, double fovy, double aspect, double zNear, double zFar)
{
    const double radians = fovy / 2 * FFGL_PI / 180;
    const double depth = zFar - zNear;
    const double sine = sin(radians);
    if (depth == 0 || sine == 0 || aspect == 0)
        return; // GLU leaves the matrix alone too
    const double cotangent = cos(radians) / sine;
    FfglMatrix p;
    memset(p.m, 0, sizeof p.m);
    p.m[0] = (float)(cotangent / aspect);
    p.m[5] = (float)cotangent;
    p.m[10] = (float)(-(zFar + zNear) / depth);
    p.m[11] = -1.0f;
    p.m[14] = (float)(-2 * zNear * zFar / depth);
    ffglMatrixMultiply(m, m, &p);
}

void ffglTransformPoint(const FfglMatrix *m, const float in[4], float out[4])
{
    const float *e = m->m;
    float r[4];
    for (int row = 0; row < 4; row++)
        r[row] = e[row] * in[0] + e[4 + row] * in[1] + e[8 + row] * in[2] + e[12 + row] * in[3];
    memcpy(out, r, sizeof r);
}

// The inverse by cofactors, its determinant summed as Mesa sums it (positive
// and negative terms apart); the result is stored transposed.
bool ffglNormalMatrix(const FfglMatrix *modelview, float out[9])
{
    const float *in = modelview->m;
    const float terms[6] = {
        FFGL_AT(in, 0, 0) * FFGL_AT(in, 1, 1) * FFGL_AT(in, 2, 2),
        FFGL_AT(in, 1, 0) * FFGL_AT(in, 2, 1) * FFGL_AT(in, 0, 2),
        FFGL_AT(in, 2, 0) * FFGL_AT(in, 0, 1) * FFGL_AT(in, 1, 2),
        -FFGL_AT(in, 2, 0) * FFGL_AT(in, 1, 1) * FFGL_AT(in, 0, 2),
        -FFGL_AT(in, 1, 0) * FFGL_AT(in, 0, 1) * FFGL_AT(in, 2, 2),
        -FFGL_AT(in, 0, 0) * FFGL_AT(in, 2, 1) * FFGL_AT(in, 1, 2),
    };
    float positive = 0.0f, negative = 0.0f;
    for (float t : terms) {
        if (t >= 0.0f)
            positive += t;
        else
            negative += t;
    }
    float det = positive + negative;
    memset(out, 0, 9 * sizeof(float));
    if (fabsf(det) < 1e-25f) {
        out[0] = out[4] = out[8] = 1.0f;
        return false;
    }
    det = 1.0f / det;
    float inverse[3][3]; // [row][column]
    inverse[0][0] = (FFGL_AT(in, 1, 1) * FFGL_AT(in, 2, 2) - FFGL_AT(in, 2, 1) * FFGL_AT(in, 1, 2)) * det;
    inverse[0][1] = -(FFGL_AT(in, 0, 1) * FFGL_AT(in, 2, 2) - FFGL_AT(in, 2, 1) * FFGL_AT(in, 0, 2)) * det;
    inverse[0][2] = (FFGL_AT(in, 0, 1) * FFGL_AT(in, 1, 2) - FFGL_AT(in, 1, 1) * FFGL_AT(in, 0, 2)) * det;
    inverse[1][0] = -(FFGL_AT(in, 1, 0) * FFGL_AT(in, 2, 2) - FFGL_AT(in, 2, 0) * FFGL_AT(in, 1, 2)) * det;
    inverse[1][1] = (FFGL_AT(in, 0, 0) * FFGL_AT(in, 2, 2) - FFGL_AT(in, 2, 0) * FFGL_AT(in, 0, 2)) * det;
    inverse[1][2] = -(FFGL_AT(in, 0, 0) * FFGL_AT(in, 1, 2) - FFGL_AT(in, 1, 0) * FFGL_AT(in, 0, 2)) * det;
    inverse[2][0] = (FFGL_AT(in, 1, 0) * FFGL_AT(in, 2, 1) - FFGL_AT(in, 2, 0) * FFGL_AT(in, 1, 1)) * det;
    inverse[2][1] = -(FFGL_AT(in, 0, 0) * FFGL_AT(in, 2, 1) - FFGL_AT(in, 2, 0) * FFGL_AT(in, 0, 1)) * det;
    inverse[2][2] = (FFGL_AT(in, 0, 0) * FFGL_AT(in, 1, 1) - FFGL_AT(in, 1, 0) * FFGL_AT(in, 0, 1)) * det;
    // Transposed: column c of the normal matrix is row c of the inverse.
    for (int row = 0; row < 3; row++)
        for (int column = 0; column < 3; column++)
            out[column * 3 + row] = inverse[column][row];
    return true;
}

void ffglTransformNormal(const float normalMatrix[9], const float n[3], bool normalize, float out[3])
{
    float r[3];
    for (int row = 0; row < 3; row++)
        r[row] = normalMatrix[row] * n[0] + normalMatrix[3 + row] * n[1] + normalMatrix[6 + row] * n[2];
    if (normalize) {
        const float lengthSquared = r[0] * r[0] + r[1] * r[1] + r[2] * r[2];
        if (lengthSquared > 0.0f) {
            const float scale = 1.0f / sqrtf(lengthSquared);
            r[0] *= scale;
            r[1] *= scale;
            r[2] *= scale;
        }
    }
    memcpy(out, r, sizeof r);
}

// v made unit length; a zero vector stays zero.
static void ffglUnit(float v[3])
{
    const float lengthSquared = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    if (lengthSquared <= 0.0f)
        return;
    const float scale = 1.0f / sqrtf(lengthSquared);
    v[0] *= scale;
    v[1] *= scale;
    v[2] *= scale;
}

static float ffglClamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

void ffglLightVertex(const FfglMaterial *material, const FfglLight *lights, int lightCount,
                     const float modelAmbient[4], const float eye[3], const float normal[3],
                     float rgba[4])
{
    float colour[3];
    for (int c = 0; c < 3; c++)
        colour[c] = modelAmbient[c] * material->ambient[c] + material->emission[c];
    // Shininess is held within [0, 128], as GL does when it is set.
    const float shininess = material->shininess < 0.0f ? 0.0f
                            : material->shininess > 128.0f ? 128.0f : material->shininess;
    for (int i = 0; i < lightCount; i++) {
        const FfglLight *light = &lights[i];
        if (!light->enabled)
            continue;
        float toLight[3];
        for (int c = 0; c < 3; c++)
            toLight[c] = light->position[3] != 0.0f ? light->position[c] - eye[c] : light->position[c];
        ffglUnit(toLight);
        float half[3] = {toLight[0], toLight[1], toLight[2] + 1.0f};
        ffglUnit(half);
        const float nDotL = normal[0] * toLight[0] + normal[1] * toLight[1] + normal[2] * toLight[2];
        const float nDotH = normal[0] * half[0] + normal[1] * half[1] + normal[2] * half[2];
        float diffuse = 0.0f, specular = 0.0f;
        if (nDotL > 0.0f) {
            diffuse = nDotL;
            specular = nDotH > 0.0f ? powf(nDotH, shininess) : 0.0f;
        }
        for (int c = 0; c < 3; c++) {
            colour[c] += light->ambient[c] * material->ambient[c];
            colour[c] += diffuse * (light->diffuse[c] * material->diffuse[c]);
            colour[c] += specular * (light->specular[c] * material->specular[c]);
        }
    }
    for (int c = 0; c < 3; c++)
        rgba[c] = ffglClamp01(colour[c]);
    rgba[3] = ffglClamp01(material->diffuse[3]);
}

int ffglPrimitiveIndexCount(unsigned mode, int count)
{
    switch (mode) {
    case FFGL_LINES:
        return count / 2 * 2;
    case FFGL_TRIANGLES:
        return count / 3 * 3;
    case FFGL_TRIANGLE_STRIP:
    case FFGL_POLYGON:
        return count >= 3 ? (count - 2) * 3 : 0;
    case FFGL_QUAD_STRIP:
        return count >= 4 ? (count - 2) / 2 * 6 : 0;
    default:
        return 0;
    }
}

int ffglPrimitiveIndices(unsigned mode, int count, uint16_t *indices)
{
    int n = 0;
    switch (mode) {
    case FFGL_LINES:
    case FFGL_TRIANGLES:
        for (int i = 0; i < ffglPrimitiveIndexCount(mode, count); i++)
            indices[n++] = (uint16_t)i;
        break;
    case FFGL_TRIANGLE_STRIP:
        // Every other triangle is turned round, so that all face one way.
        for (int i = 2; i < count; i++) {
            indices[n++] = (uint16_t)(i + (i & 1) - 2);
            indices[n++] = (uint16_t)(i - (i & 1) - 1);
            indices[n++] = (uint16_t)i;
        }
        break;
    case FFGL_QUAD_STRIP:
        // Quad (i-3, i-2, i, i-1) is cut along its diagonal from i-3 to i.
        for (int i = 3; i < count; i += 2) {
            const uint16_t a[6] = {(uint16_t)(i - 2), (uint16_t)(i - 3), (uint16_t)i,
                                   (uint16_t)(i - 1), (uint16_t)(i - 3), (uint16_t)i};
            for (uint16_t v : a)
                indices[n++] = v;
        }
        break;
    case FFGL_POLYGON:
        for (int i = 2; i < count; i++) {
            indices[n++] = (uint16_t)(i - 1);
            indices[n++] = (uint16_t)i;
            indices[n++] = 0;
        }
        break;
    default:
        break;
    }
    return n;
}

// sin and cos at count + 1 steps around a circle (or a half circle), the
// last step closing it exactly; a negative count runs the other way.
static void ffglCircle(float *sines, float *cosines, int count, bool half)
{
    const int size = count < 0 ? -count : count;
    const float angle = (half ? 1 : 2) * (float)FFGL_PI / (float)(count == 0 ? 1 : count);
    sines[0] = 0.0f;
    cosines[0] = 1.0f;
    for (int i = 1; i < size; i++) {
        sines[i] = (float)sin(angle * i);
        cosines[i] = (float)cos(angle * i);
    }
    sines[size] = half ? 0.0f : sines[0];
    cosines[size] = half ? -1.0f : cosines[0];
}

int ffglSphereVertexCount(int slices, int stacks)
{
    if (slices <= 0 || stacks < 2)
        return 0;
    return slices * (stacks - 1) + 2;
}

int ffglSphereMesh(float radius, int slices, int stacks, float *vertices, float *normals,
                   uint16_t *strips)
{
    const int count = ffglSphereVertexCount(slices, stacks);
    if (count == 0 || count > 65535)
        return 0;
    float sin1[257], cos1[257], sin2[257], cos2[257];
    if (slices > 256 || stacks > 256)
        return 0;
    ffglCircle(sin1, cos1, -slices, false);
    ffglCircle(sin2, cos2, stacks, true);

    // The top, each stack's ring from the top down, the bottom.
    int v = 0;
    auto put = [&](float x, float y, float z) {
        vertices[v * 3] = x * radius;
        vertices[v * 3 + 1] = y * radius;
        vertices[v * 3 + 2] = z * radius;
        normals[v * 3] = x;
        normals[v * 3 + 1] = y;
        normals[v * 3 + 2] = z;
        v++;
    };
    vertices[0] = 0.0f;
    vertices[1] = 0.0f;
    vertices[2] = radius;
    normals[0] = normals[1] = 0.0f;
    normals[2] = 1.0f;
    v = 1;
    for (int i = 1; i < stacks; i++)
        for (int j = 0; j < slices; j++)
            put(cos1[j] * sin2[i], sin1[j] * sin2[i], cos2[i]);
    vertices[v * 3] = 0.0f;
    vertices[v * 3 + 1] = 0.0f;
    vertices[v * 3 + 2] = -radius;
    normals[v * 3] = normals[v * 3 + 1] = 0.0f;
    normals[v * 3 + 2] = -1.0f;

    // One strip per stack, each closing its ring by repeating its first pair.
    int n = 0;
    for (int j = 0; j < slices; j++) {
        strips[n++] = (uint16_t)(j + 1);
        strips[n++] = 0;
    }
    strips[n++] = 1;
    strips[n++] = 0;
    for (int i = 0; i < stacks - 2; i++) {
        const int offset = 1 + i * slices;
        for (int j = 0; j < slices; j++) {
            strips[n++] = (uint16_t)(offset + j + slices);
            strips[n++] = (uint16_t)(offset + j);
        }
        strips[n++] = (uint16_t)(offset + slices);
        strips[n++] = (uint16_t)offset;
    }
    const int offset = 1 + (stacks - 2) * slices;
    for (int j = 0; j < slices; j++) {
        strips[n++] = (uint16_t)(count - 1);
        strips[n++] = (uint16_t)(offset + j);
    }
    strips[n++] = (uint16_t)(count - 1);
    strips[n++] = (uint16_t)offset;
    return count;
}
