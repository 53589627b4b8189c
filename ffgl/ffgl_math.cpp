// ffgl_math.cpp -- the fixed-function layer's arithmetic: matrices, lighting, primitives, the sphere
#include "ffgl/ffgl_math.h"

#include <math.h>
#include <string.h>

#include <vector>

// Does the fixed-function pipeline's arithmetic on the CPU, with 4x4 float matrices stored column
// by column. The matrix calls multiply on the right, so the newest transform acts on a point
// first. ffglShadingFold multiplies material and light together once, and ffglShadeVertex then
// takes each vertex to eye and clip space and colours it through ffglShadingLight. The primitive
// and sphere functions fill arrays the caller has sized beforehand from the matching counts. Only
// the angle table in ffglSineCosine lives on between calls.
static const double FFGL_PI = 3.14159265358979323846;

// Element (row, column) of a column-major matrix.
#define FFGL_AT(m, row, column) ((m)[(column)*4 + (row)])

void ffglMatrixIdentity(FfglMatrix *m)
{
    memset(m->m, 0, sizeof m->m);
    m->m[0] = m->m[5] = m->m[10] = m->m[15] = 1.0f;
}

void ffglMatrixMultiply(FfglMatrix *product, const FfglMatrix *a, const FfglMatrix *b)
{
    // The product is built aside because callers pass the same matrix as product and a; writing in
    // place would spoil elements of a row still to be read.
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
    // Only the last column of m * T differs from m. On the identity, a move by (2, 3, 4) puts 2,
    // 3, 4 in elements 12 to 14 and leaves element 15 at 1.
    for (int row = 0; row < 4; row++)
        e[12 + row] = e[row] * x + e[4 + row] * y + e[8 + row] * z + e[12 + row];
}

void ffglMatrixScale(FfglMatrix *m, float x, float y, float z)
{
    float *e = m->m;
    // m * S scales the first three columns, whole and with their bottom elements; the translation
    // column stays as it is.
    for (int row = 0; row < 4; row++) {
        e[row] *= x;
        e[4 + row] *= y;
        e[8 + row] *= z;
    }
}

// sin and cos of an angle in degrees, in double as Mesa takes them, then
// rounded; the angles met are kept, for the same turns come again and again:
// each in the one place its bits pick, so that finding it is one look.
static void ffglSineCosine(float degrees, float *sine, float *cosine)
{
    enum { KEPT = 32 };
    static uint32_t keptDegrees[KEPT]; // the angle's bits
    static float keptSine[KEPT], keptCosine[KEPT];
    static bool keptSet[KEPT];
    uint32_t bits;
    memcpy(&bits, &degrees, sizeof bits);
    const uint32_t i = (bits * 2654435761u) >> 27;
    if (keptSet[i] && keptDegrees[i] == bits) {
        *sine = keptSine[i];
        *cosine = keptCosine[i];
        return;
    }
    *sine = (float)sin(degrees * FFGL_PI / 180.0);
    *cosine = (float)cos(degrees * FFGL_PI / 180.0);
    keptDegrees[i] = bits;
    keptSine[i] = *sine;
    keptCosine[i] = *cosine;
    keptSet[i] = true;
}

// m = m * R for a turn within the plane of axes a and b (a's column goes
// towards b's): only those two columns change, each by the very sums the
// whole product would give, the other terms being zero.
static void ffglMatrixTurn(FfglMatrix *m, int a, int b, float s, float c)
{
    float *e = m->m;
    for (int row = 0; row < 4; row++) {
        // Both old values are read before either is written, since each new column needs both.
        // From the identity, 90 degrees with a = 0 and b = 1 gives column 0 = (0, 1, 0) and column
        // 1 = (-1, 0, 0), but for rounding.
        const float ea = e[a * 4 + row], eb = e[b * 4 + row];
        e[a * 4 + row] = ea * c + eb * s;
        e[b * 4 + row] = ea * -s + eb * c;
    }
}

// m = m * R for a turn about any axis, made unit length first; kept out of
// line, so that the turns about one of the axes need no frame of their own.
__attribute__((noinline)) static void ffglMatrixRotateAbout(FfglMatrix *m, float s, float c, float x, float y,
                                                            float z)
{
    FfglMatrix r;
    ffglMatrixIdentity(&r);
    float *e = r.m;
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
    ffglMatrixMultiply(m, m, &r);
}

// A turn about one of the axes is written straight in, as Mesa does; any
// other axis goes through the general formula with the axis made unit length.
void ffglMatrixRotate(FfglMatrix *m, float degrees, float x, float y, float z)
{
    float s, c;
    ffglSineCosine(degrees, &s, &c);
    if (x == 0.0f && y == 0.0f && z != 0.0f) {
        ffglMatrixTurn(m, 0, 1, z < 0.0f ? -s : s, c);
        return;
    }
    if (x == 0.0f && z == 0.0f && y != 0.0f) {
        ffglMatrixTurn(m, 2, 0, y < 0.0f ? -s : s, c);
        return;
    }
    if (y == 0.0f && z == 0.0f && x != 0.0f) {
        ffglMatrixTurn(m, 1, 2, x < 0.0f ? -s : s, c);
        return;
    }
    ffglMatrixRotateAbout(m, s, c, x, y, z);
}

void ffglMatrixPerspective(FfglMatrix *m, double fovy, double aspect, double zNear, double zFar)
{
    // fovy is the full vertical angle in degrees, and the cotangent is taken of its half: 90
    // degrees gives 45 and a cotangent of 1.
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
    // Elements 10 and 14 map the near plane to -1 and the far plane to 1 after the division by w.
    // With near 1 and far 3 they are -2 and -3: eye z = -1 gives 2 - 3 = -1 over w = 1, and z = -3
    // gives 6 - 3 = 3 over w = 3.
    p.m[10] = (float)(-(zFar + zNear) / depth);
    // Makes clip w equal to -z in eye space, the distance in front of the viewer.
    p.m[11] = -1.0f;
    p.m[14] = (float)(-2 * zNear * zFar / depth);
    ffglMatrixMultiply(m, m, &p);
}

void ffglTransformPoint(const FfglMatrix *m, const float in[4], float out[4])
{
    const float *e = m->m;
    // The result goes through r so that out may be the same array as in. The w of the input
    // counts: 1 takes the translation, 0 makes a direction that ignores it.
    float r[4];
    for (int row = 0; row < 4; row++)
        r[row] = e[row] * in[0] + e[4 + row] * in[1] + e[8 + row] * in[2] + e[12 + row] * in[3];
    memcpy(out, r, sizeof r);
}

// The inverse by cofactors, its determinant summed as Mesa sums it (positive
// and negative terms apart); the result is stored transposed.
bool ffglNormalMatrix(const FfglMatrix *modelview, float out[9])
{
    // Only the upper left 3x3 part is read, so translation has no effect on normals. The inverse
    // transposed keeps them perpendicular under uneven scaling: a scale of (2, 1, 1) gives a
    // diagonal of 0.5, 1, 1.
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
    // A matrix with nearly no volume, such as a scale of 0 on one axis, has no usable inverse. The
    // caller gets the identity and false, so out can be used either way.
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
    // Without normalize the length left by the matrix stays and carries into the lighting. A zero
    // normal is passed on as zero, since it has no length to divide by.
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

// How much of a light's diffuse and specular colour a vertex at eye with
// this normal takes: N.L, and (N.H)^shininess where N.L > 0, H the half
// vector towards a viewer at infinity along +z.
static void ffglLightFactors(const float position[4], const float eye[3], const float normal[3], float shininess,
                             float *diffuse, float *specular)
{
    float toLight[3];
    // A w of 0 makes the position itself the direction to the light, the same for every vertex;
    // otherwise the direction runs from the vertex to the light.
    for (int c = 0; c < 3; c++)
        toLight[c] = position[3] != 0.0f ? position[c] - eye[c] : position[c];
    ffglUnit(toLight);
    float half[3] = {toLight[0], toLight[1], toLight[2] + 1.0f};
    // A light straight behind, along (0, 0, -1), gives a half vector of zero. ffglUnit leaves that
    // alone, so N.H is 0 and no highlight results.
    ffglUnit(half);
    const float nDotL = normal[0] * toLight[0] + normal[1] * toLight[1] + normal[2] * toLight[2];
    const float nDotH = normal[0] * half[0] + normal[1] * half[1] + normal[2] * half[2];
    *diffuse = *specular = 0.0f;
    // A vertex turned away from the light gets neither factor, even if N.H is positive. With
    // normal (0, 0, 1), direction (0.6, 0, 0.8) and shininess 2, diffuse is 0.8 and N.H squared is
    // 3.24 / 3.6 = 0.9. Shininess 0 gives a full highlight wherever N.L and N.H are positive.
    if (nDotL > 0.0f) {
        *diffuse = nDotL;
        *specular = nDotH > 0.0f ? powf(nDotH, shininess) : 0.0f;
    }
}

void ffglLightVertex(const FfglMaterial *material, const FfglLight *lights, int lightCount,
                     const float modelAmbient[4], const float eye[3], const float normal[3],
                     float rgba[4])
{
    // The sum starts with the part that needs no light: scene ambient and emission. With no
    // enabled light that is the whole colour.
    float colour[3];
    for (int c = 0; c < 3; c++)
        colour[c] = modelAmbient[c] * material->ambient[c] + material->emission[c];
    // Shininess is held within [0, 128], as GL does when it is set.
    const float shininess = material->shininess < 0.0f     ? 0.0f
                            : material->shininess > 128.0f ? 128.0f
                                                           : material->shininess;
    for (int i = 0; i < lightCount; i++) {
        const FfglLight *light = &lights[i];
        if (!light->enabled)
            continue;
        float diffuse, specular;
        ffglLightFactors(light->position, eye, normal, shininess, &diffuse, &specular);
        for (int c = 0; c < 3; c++) {
            // Ambient is added whichever way the vertex faces; only the other two terms depend on
            // the factors.
            colour[c] += light->ambient[c] * material->ambient[c];
            colour[c] += diffuse * (light->diffuse[c] * material->diffuse[c]);
            colour[c] += specular * (light->specular[c] * material->specular[c]);
        }
    }
    // Clamping waits until every light is added, so nothing is cut off halfway through the sum.
    // Alpha comes from the material's diffuse colour alone, and no light changes it.
    for (int c = 0; c < 3; c++)
        rgba[c] = ffglClamp01(colour[c]);
    rgba[3] = ffglClamp01(material->diffuse[3]);
}

void ffglShadingFold(FfglShading *shading, const FfglMaterial *material, const FfglLight *light,
                     const float modelAmbient[4], bool lighting, bool normalize, const float normal[3])
{
    // Zeroing first means the diffuse and specular colours stay black when the light does not
    // shine, and the normal stays zero when none is given.
    memset(shading, 0, sizeof *shading);
    const bool shines = lighting && light->enabled;
    for (int c = 0; c < 3; c++) {
        if (!lighting) {
            shading->scene[c] = 1.0f; // glColor's start-up white; the games set no other
            continue;
        }
        // These sums are in the same order as in ffglLightVertex, so that one light gives the same
        // colour by either path; a change to one belongs in the other. They are left unclamped
        // because ffglShadingLight still adds to them.
        shading->scene[c] = modelAmbient[c] * material->ambient[c] + material->emission[c];
        if (shines) {
            shading->scene[c] += light->ambient[c] * material->ambient[c];
            shading->diffuse[c] = light->diffuse[c] * material->diffuse[c];
            shading->specular[c] = light->specular[c] * material->specular[c];
        }
    }
    shading->scene[3] = lighting ? ffglClamp01(material->diffuse[3]) : 1.0f;
    // The fourth components carry settings, not colour: diffuse[3] says whether to normalize,
    // specular[3] holds the clamped shininess, and normal[3] below says whether the light shines.
    // Readers must not treat them as alpha; only scene[3] is that.
    shading->diffuse[3] = normalize ? 1.0f : 0.0f;
    shading->specular[3] = material->shininess < 0.0f     ? 0.0f
                           : material->shininess > 128.0f ? 128.0f
                                                          : material->shininess;
    memcpy(shading->light, light->position, sizeof shading->light);
    if (normal)
        memcpy(shading->normal, normal, 3 * sizeof(float));
    shading->normal[3] = shines ? 1.0f : 0.0f;
}

void ffglShadingLight(const FfglShading *shading, const float eye[3], const float normal[3], float rgba[4])
{
    float colour[3];
    memcpy(colour, shading->scene, sizeof colour);
    // Without a shining light the scene colour is final, and the eye position and normal are not
    // used.
    if (shading->normal[3] != 0.0f) {
        float diffuse, specular;
        ffglLightFactors(shading->light, eye, normal, shading->specular[3], &diffuse, &specular);
        for (int c = 0; c < 3; c++) {
            colour[c] += diffuse * shading->diffuse[c];
            colour[c] += specular * shading->specular[c];
        }
    }
    for (int c = 0; c < 3; c++)
        rgba[c] = ffglClamp01(colour[c]);
    // Alpha was clamped when the shading was folded, so it is copied as it is.
    rgba[3] = shading->scene[3];
}

void ffglShadeVertex(const float matrix[16], const FfglMatrix *projection, const FfglShading *shading,
                     const float position[3], const float normal[3], FfglVertex *out)
{
    FfglMatrix modelview;
    memcpy(modelview.m, matrix, sizeof modelview.m);
    // The bottom row is replaced by 0, 0, 0, 1, so whatever matrix holds in elements 3, 7, 11 and
    // 15 has no effect and eye w stays 1.
    for (int column = 0; column < 4; column++)
        FFGL_AT(modelview.m, 3, column) = column == 3 ? 1.0f : 0.0f;
    const float object[4] = {position[0], position[1], position[2], 1.0f};
    float eye[4], normalMatrix[9], eyeNormal[3];
    ffglTransformPoint(&modelview, object, eye);
    // Clip coordinates are left undivided by w.
    ffglTransformPoint(projection, eye, out->clip);
    // The result is not tested: a singular modelview leaves the identity here, and the normal
    // passes through unturned.
    ffglNormalMatrix(&modelview, normalMatrix);
    ffglTransformNormal(normalMatrix, normal, shading->diffuse[3] != 0.0f, eyeNormal);
    ffglShadingLight(shading, eye, eyeNormal, out->colour);
}

int ffglPrimitiveIndexCount(unsigned mode, int count)
{
    // Vertices that do not complete a primitive are dropped by the integer divisions. Seven
    // vertices give 6 indices as lines or triangles, 15 as a triangle strip or polygon and 12 as a
    // quad strip. An unknown mode gives 0, which callers take as nothing to draw.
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

// The indices of ffglPrimitiveIndices, in the index type given.
template <typename Index>
static int ffglIndices(unsigned mode, int count, unsigned base, Index *indices)
{
    int n = 0;
    switch (mode) {
    case FFGL_LINES:
    case FFGL_TRIANGLES: {
        const int end = ffglPrimitiveIndexCount(mode, count);
        for (int i = 0; i < end; i++)
            indices[n++] = (Index)(base + i);
        break;
    }
    case FFGL_TRIANGLE_STRIP:
        // Every other triangle is turned round, so that all face one way.
        for (int i = 2; i < count; i++) {
            indices[n++] = (Index)(base + i + (i & 1) - 2);
            indices[n++] = (Index)(base + i - (i & 1) - 1);
            indices[n++] = (Index)(base + i);
        }
        break;
    case FFGL_QUAD_STRIP:
        // Quad (i-3, i-2, i, i-1) is cut along its diagonal from i-3 to i.
        for (int i = 3; i < count; i += 2) {
            const Index at = (Index)(base + i);
            indices[n++] = (Index)(at - 2);
            indices[n++] = (Index)(at - 3);
            indices[n++] = at;
            indices[n++] = (Index)(at - 1);
            indices[n++] = (Index)(at - 3);
            indices[n++] = at;
        }
        break;
    case FFGL_POLYGON:
        for (int i = 2; i < count; i++) {
            indices[n++] = (Index)(base + i - 1);
            indices[n++] = (Index)(base + i);
            indices[n++] = (Index)base;
        }
        break;
    default:
        break;
    }
    return n;
}

int ffglPrimitiveIndices(unsigned mode, int count, uint16_t *indices) { return ffglIndices(mode, count, 0, indices); }

int ffglPrimitiveIndicesFrom(unsigned mode, int count, unsigned base, uint16_t *indices)
{
    return ffglIndices(mode, count, base, indices);
}

int ffglPrimitiveIndicesWide(unsigned mode, int count, uint32_t *indices)
{
    return ffglIndices(mode, count, 0, indices);
}

bool ffglSameBytes(const void *a, const void *b, size_t size)
{
    const unsigned char *x = (const unsigned char *)a, *y = (const unsigned char *)b;
    size_t i = 0;
    // Eight bytes are compared at a time and the rest singly, so 20 bytes take two steps and then
    // four. memcpy allows for unaligned pointers. This compares bits, not values: 0.0 and -0.0
    // differ, and a size of 0 is equal.
    for (; i + 8 <= size; i += 8) {
        uint64_t u, v;
        memcpy(&u, x + i, 8);
        memcpy(&v, y + i, 8);
        if (u != v)
            return false;
    }
    for (; i < size; i++)
        if (x[i] != y[i])
            return false;
    return true;
}

// sin and cos at count + 1 steps around a circle (or a half circle), the
// last step closing it exactly; a negative count runs the other way.
static void ffglCircle(float *sines, float *cosines, int count, bool half)
{
    const int size = count < 0 ? -count : count;
    // The sign of count goes into the angle, so -4 steps by -90 degrees: the sines change sign and
    // the cosines do not. A count of 0 divides by 1 instead.
    const float angle = (float)(half ? 1 : 2) * (float)FFGL_PI / (float)(count == 0 ? 1 : count);
    sines[0] = 0.0f;
    cosines[0] = 1.0f;
    for (int i = 1; i < size; i++) {
        sines[i] = (float)sin(angle * (float)i);
        cosines[i] = (float)cos(angle * (float)i);
    }
    // Written exactly, because the rounded angle would leave the end slightly off the start, or
    // off the pole on a half circle. Each table therefore needs size + 1 entries.
    sines[size] = half ? 0.0f : sines[0];
    cosines[size] = half ? -1.0f : cosines[0];
}

int ffglSphereVertexCount(int slices, int stacks)
{
    // There are two poles and stacks - 1 rings between them: 8 slices and 4 stacks make 8 * 3 + 2
    // = 26 vertices. Fewer than 2 stacks would leave no ring.
    if (slices <= 0 || stacks < 2)
        return 0;
    return slices * (stacks - 1) + 2;
}

// The mesh of ffglSphereMesh in the index type given, from circle tables of
// slices + 1 and stacks + 1 entries.
template <typename Index>
static int ffglSphere(float radius, int slices, int stacks, float *vertices, float *normals, Index *strips,
                      float *sin1, float *cos1, float *sin2, float *cos2)
{
    const int count = ffglSphereVertexCount(slices, stacks);
    ffglCircle(sin1, cos1, -slices, false);
    ffglCircle(sin2, cos2, stacks, true);

    // The top, each stack's ring from the top down, the bottom.
    int v = 0;
    auto put = [&](float x, float y, float z) {
        // The point on the unit sphere serves as the normal, and scaled by the radius as the
        // position.
        vertices[(ptrdiff_t)v * 3] = x * radius;
        vertices[(ptrdiff_t)v * 3 + 1] = y * radius;
        vertices[(ptrdiff_t)v * 3 + 2] = z * radius;
        normals[(ptrdiff_t)v * 3] = x;
        normals[(ptrdiff_t)v * 3 + 1] = y;
        normals[(ptrdiff_t)v * 3 + 2] = z;
        v++;
    };
    vertices[0] = 0.0f;
    vertices[1] = 0.0f;
    vertices[2] = radius;
    normals[0] = normals[1] = 0.0f;
    normals[2] = 1.0f;
    v = 1;
    // Ring i starts at vertex 1 + (i - 1) * slices. The closing point of a ring is not stored; the
    // strips come back to its first vertex instead.
    for (int i = 1; i < stacks; i++)
        for (int j = 0; j < slices; j++)
            put(cos1[j] * sin2[i], sin1[j] * sin2[i], cos2[i]);
    // After the rings v is count - 1, the index the last strip uses for the bottom.
    vertices[(ptrdiff_t)v * 3] = 0.0f;
    vertices[(ptrdiff_t)v * 3 + 1] = 0.0f;
    vertices[(ptrdiff_t)v * 3 + 2] = -radius;
    normals[(ptrdiff_t)v * 3] = normals[(ptrdiff_t)v * 3 + 1] = 0.0f;
    normals[(ptrdiff_t)v * 3 + 2] = -1.0f;

    // One strip per stack, each closing its ring by repeating its first pair.
    size_t n = 0;
    // The pole is repeated between ring vertices, so every second triangle of this strip is empty.
    // With 3 slices the indices are 1, 0, 2, 0, 3, 0, 1, 0. Each strip takes 2 * (slices + 1)
    // indices, and strips needs room for stacks of them.
    for (int j = 0; j < slices; j++) {
        strips[n++] = (Index)(j + 1);
        strips[n++] = 0;
    }
    strips[n++] = 1;
    strips[n++] = 0;
    // Each middle strip pairs the lower ring with the one above. With 3 slices the first is 4, 1,
    // 5, 2, 6, 3, 4, 1; with 2 stacks there is none.
    for (int i = 0; i < stacks - 2; i++) {
        const int offset = 1 + i * slices;
        for (int j = 0; j < slices; j++) {
            strips[n++] = (Index)(offset + j + slices);
            strips[n++] = (Index)(offset + j);
        }
        strips[n++] = (Index)(offset + slices);
        strips[n++] = (Index)offset;
    }
    // The start of the last ring. For 3 slices and 3 stacks it is 4 and the bottom is 7, giving 7,
    // 4, 7, 5, 7, 6, 7, 4.
    const int offset = 1 + (stacks - 2) * slices;
    for (int j = 0; j < slices; j++) {
        strips[n++] = (Index)(count - 1);
        strips[n++] = (Index)(offset + j);
    }
    strips[n++] = (Index)(count - 1);
    strips[n++] = (Index)offset;
    return count;
}

int ffglSphereMesh(float radius, int slices, int stacks, float *vertices, float *normals,
                   uint16_t *strips)
{
    const int count = ffglSphereVertexCount(slices, stacks);
    if (count == 0 || count > 65535)
        return 0;
    float sin1[257], cos1[257], sin2[257], cos2[257];
    // The tables on the stack hold 256 steps and the closing one, so a finer mesh is refused with
    // 0 before anything is written; ffglSphereMeshWide takes it.
    if (slices > 256 || stacks > 256)
        return 0;
    return ffglSphere(radius, slices, stacks, vertices, normals, strips, sin1, cos1, sin2, cos2);
}

int ffglSphereMeshWide(float radius, int slices, int stacks, float *vertices, float *normals,
                       uint32_t *strips)
{
    if (ffglSphereVertexCount(slices, stacks) == 0)
        return 0;
    // One block holds all four tables, two of slices + 1 entries and then two of stacks + 1, and
    // it is freed on return.
    std::vector<float> tables((size_t)(slices + 1) * 2 + (size_t)(stacks + 1) * 2);
    float *sin1 = tables.data(), *cos1 = sin1 + slices + 1;
    float *sin2 = cos1 + slices + 1, *cos2 = sin2 + stacks + 1;
    return ffglSphere(radius, slices, stacks, vertices, normals, strips, sin1, cos1, sin2, cos2);
}
