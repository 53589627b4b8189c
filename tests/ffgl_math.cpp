// ffgl_math.cpp -- the fixed-function layer's arithmetic against hand-worked values
#include "ffgl/ffgl_math.h"

#include <gtest/gtest.h>

#include <math.h>
#include <vector>

namespace {

void expectPoint(const FfglMatrix &m, std::vector<float> in, std::vector<float> want, const char *what)
{
    float out[4];
    ffglTransformPoint(&m, in.data(), out);
    for (int i = 0; i < 4; i++)
        EXPECT_NEAR(out[i], want[i], 1e-5) << what << ", component " << i;
}

// Each operation applies to a vertex before those already on the matrix.
TEST(FfglMatrices, operationsComposeAsGlDoes)
{
    FfglMatrix m;
    ffglMatrixIdentity(&m);
    ffglMatrixTranslate(&m, 1, 2, 3);
    ffglMatrixRotate(&m, 90, 0, 0, 1);
    ffglMatrixScale(&m, 2, 2, 2);
    expectPoint(m, {1, 0, 0, 1}, {1, 4, 3, 1}, "translate * rotate z * scale");

    ffglMatrixIdentity(&m);
    ffglMatrixRotate(&m, 180, 1, 1, 0); // an axis of any length
    expectPoint(m, {1, 0, 0, 1}, {0, 1, 0, 1}, "half a turn about (1, 1, 0)");

    ffglMatrixIdentity(&m);
    ffglMatrixRotate(&m, 90, 0, -1, 0);
    expectPoint(m, {1, 0, 0, 1}, {0, 0, 1, 1}, "a quarter turn about -y");

    ffglMatrixIdentity(&m);
    ffglMatrixRotate(&m, 90, 1e-5f, 1e-5f, 0);
    expectPoint(m, {1, 0, 0, 1}, {1, 0, 0, 1}, "an axis too short to turn about");
}

TEST(FfglMatrices, perspectiveIsGlusMatrix)
{
    FfglMatrix m;
    ffglMatrixIdentity(&m);
    ffglMatrixPerspective(&m, 90, 2, 1, 3);
    const float want[16] = {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0};
    for (int i = 0; i < 16; i++)
        EXPECT_NEAR(m.m[i], want[i], 1e-6) << "element " << i;
    expectPoint(m, {0, 0, -1, 1}, {0, 0, -1, 1}, "the near plane maps to depth -1");
}

// Normals follow the inverse transpose; only GL_NORMALIZE makes them unit length.
TEST(FfglMatrices, normalsTakeTheInverseTransposeAndStayScaledWithoutNormalize)
{
    FfglMatrix m;
    ffglMatrixIdentity(&m);
    ffglMatrixScale(&m, 2, 1, 1);
    float nm[9], out[3];
    ASSERT_TRUE(ffglNormalMatrix(&m, nm));
    const float slanted[3] = {1, 1, 0};
    ffglTransformNormal(nm, slanted, false, out);
    EXPECT_NEAR(out[0], 0.5f, 1e-6);
    EXPECT_NEAR(out[1], 1.0f, 1e-6) << "a normal stays perpendicular to the stretched surface";
    const float x[3] = {1, 0, 0};
    ffglTransformNormal(nm, x, false, out);
    EXPECT_NEAR(out[0], 0.5f, 1e-6) << "without GL_NORMALIZE the scale stays in the normal";
    ffglTransformNormal(nm, x, true, out);
    EXPECT_NEAR(out[0], 1.0f, 1e-6) << "GL_NORMALIZE makes it unit length";

    ffglMatrixIdentity(&m);
    ffglMatrixRotate(&m, 90, 0, 1, 0);
    ffglMatrixTranslate(&m, 5, 6, 7); // no effect on normals
    ASSERT_TRUE(ffglNormalMatrix(&m, nm));
    ffglTransformNormal(nm, x, false, out);
    EXPECT_NEAR(out[0], 0, 1e-6);
    EXPECT_NEAR(out[2], -1, 1e-6) << "a rotation turns normals as it turns the surface";

    ffglMatrixIdentity(&m);
    ffglMatrixScale(&m, 1, 0, 1);
    EXPECT_FALSE(ffglNormalMatrix(&m, nm)) << "a flattening matrix has no inverse";
}

struct LightingCase {
    const char *what;
    float eye[3], normal[3], light[4];
    float red, green; // expected, hand-worked
};

// Material: ambient 0.2, diffuse 0.3 (alpha 0.5), specular 1, emission red 0.1,
// shininess 2. Light: ambient 0.4, diffuse 1, specular 0.2. Model ambient 0.2.
// Green = 0.2*0.2 + 0.4*0.2 + N.L*0.3 + (N.H)^2*0.2; red adds the emission.
TEST(FfglLighting, equationMatchesHandWorkedValues)
{
    const FfglMaterial material = {{0.2f, 0.2f, 0.2f, 1}, {0.3f, 0.3f, 0.3f, 0.5f}, {1, 1, 1, 1}, {0.1f, 0, 0, 0.7f}, 2};
    const float modelAmbient[4] = {0.2f, 0.2f, 0.2f, 1};
    const float h = 0.70710678f;
    const LightingCase cases[] = {
        {"light straight on", {0, 0, 0}, {0, 0, 1}, {0, 0, 10, 1}, 0.72f, 0.62f},
        {"light grazing the surface", {0, 0, 0}, {0, 0, 1}, {10, 0, 0, 1}, 0.22f, 0.12f},
        {"half vector towards a viewer at infinity, not at the eye",
         {3, 0, -4}, {0, 0.6f, 0.8f}, {3, 5, -4, 1},
         0.22f + 0.18f + 0.2f * (0.6f * h + 0.8f * h) * (0.6f * h + 0.8f * h),
         0.12f + 0.18f + 0.2f * (0.6f * h + 0.8f * h) * (0.6f * h + 0.8f * h)},
        {"no highlight on a side turned from the light", {0, 0, 0}, {0, -0.1f, 0.995f}, {0, 10, 0, 1}, 0.22f, 0.12f},
        {"a directional light (w = 0)", {7, 7, 7}, {0, 0, 1}, {0, 0, 3, 0}, 0.72f, 0.62f},
    };
    for (const LightingCase &c : cases) {
        FfglLight light = {{0.4f, 0.4f, 0.4f, 1}, {1, 1, 1, 1}, {0.2f, 0.2f, 0.2f, 1}, {}, true};
        for (int i = 0; i < 4; i++)
            light.position[i] = c.light[i];
        float rgba[4];
        ffglLightVertex(&material, &light, 1, modelAmbient, c.eye, c.normal, rgba);
        EXPECT_NEAR(rgba[0], c.red, 1e-4) << c.what;
        EXPECT_NEAR(rgba[1], c.green, 1e-4) << c.what;
        EXPECT_NEAR(rgba[3], 0.5f, 1e-6) << c.what << ": alpha is the diffuse alpha, not the emission's";
    }
}

TEST(FfglLighting, colourIsClampedAndDarkLightsAddNothing)
{
    const FfglMaterial bright = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0.9f, 0.9f, 0.9f, 1}, 10};
    const float modelAmbient[4] = {0.2f, 0.2f, 0.2f, 1};
    const float eye[3] = {0, 0, 0}, normal[3] = {0, 0, 1};
    FfglLight light = {{0, 0, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 1, 0}, true};
    float rgba[4];
    ffglLightVertex(&bright, &light, 1, modelAmbient, eye, normal, rgba);
    EXPECT_EQ(rgba[0], 1.0f) << "colour beyond white is held at white";
    light.enabled = false;
    const FfglMaterial dull = {{0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}, 0};
    ffglLightVertex(&dull, &light, 1, modelAmbient, eye, normal, rgba);
    EXPECT_NEAR(rgba[1], 0.1f, 1e-6) << "a disabled light leaves only the model's ambient";
}

struct PrimitiveCase {
    const char *what;
    unsigned mode;
    int count;
    std::vector<uint16_t> indices;
};

// The corners of each triangle as Mesa's rasteriser takes them: the diagonal
// a quad is cut along decides how its colours blend.
TEST(FfglPrimitives, takenApartAsMesaDoes)
{
    const PrimitiveCase cases[] = {
        {"a pentagon: a fan about its first corner", FFGL_POLYGON, 5, {1, 2, 0, 2, 3, 0, 3, 4, 0}},
        {"a quad strip: each quad cut from its first to its last corner", FFGL_QUAD_STRIP, 6,
         {1, 0, 3, 2, 0, 3, 3, 2, 5, 4, 2, 5}},
        {"a quad strip's odd last vertex is dropped", FFGL_QUAD_STRIP, 5, {1, 0, 3, 2, 0, 3}},
        {"a triangle strip: every other triangle turned round", FFGL_TRIANGLE_STRIP, 5, {0, 1, 2, 2, 1, 3, 2, 3, 4}},
        {"lines: pairs, an odd vertex dropped", FFGL_LINES, 5, {0, 1, 2, 3}},
        {"triangles: whole ones only", FFGL_TRIANGLES, 7, {0, 1, 2, 3, 4, 5}},
        {"a polygon of two vertices draws nothing", FFGL_POLYGON, 2, {}},
        {"an unknown mode draws nothing", 0x0007, 8, {}},
    };
    for (const PrimitiveCase &c : cases) {
        std::vector<uint16_t> got(ffglPrimitiveIndexCount(c.mode, c.count));
        const int n = ffglPrimitiveIndices(c.mode, c.count, got.data());
        EXPECT_EQ(n, (int)got.size()) << c.what;
        EXPECT_EQ(got, c.indices) << c.what;
    }
}

// freeglut's own order: top, rings from the top with the slices running
// clockwise seen from above (+z), bottom; one strip per stack.
TEST(FfglSphere, meshIsFreeglutsOwn)
{
    const int slices = 4, stacks = 3;
    ASSERT_EQ(ffglSphereVertexCount(slices, stacks), 10);
    std::vector<float> vertices(30), normals(30);
    std::vector<uint16_t> strips((slices + 1) * 2 * stacks);
    ASSERT_EQ(ffglSphereMesh(2.0f, slices, stacks, vertices.data(), normals.data(), strips.data()), 10);
    EXPECT_EQ(vertices[2], 2.0f) << "vertex 0 is the top";
    EXPECT_EQ(vertices[29], -2.0f) << "the last vertex is the bottom";
    const float ring = 2.0f * sinf((float)M_PI / 3);
    EXPECT_NEAR(vertices[3], ring, 1e-6) << "the first ring starts on +x";
    EXPECT_NEAR(vertices[7], -ring, 1e-6) << "and turns towards -y";
    EXPECT_NEAR(vertices[8], 1.0f, 1e-6) << "a third of the way down";
    for (int v = 0; v < 10; v++) {
        const float *n = &normals[v * 3];
        EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0f, 1e-5) << "normal " << v;
        EXPECT_NEAR(vertices[v * 3 + 2], 2.0f * n[2], 1e-6) << "normal " << v << " points out";
    }
    const std::vector<uint16_t> want = {1, 0, 2, 0, 3, 0, 4, 0, 1, 0,  5, 1, 6, 2, 7, 3, 8, 4, 5, 1,
                                        9, 5, 9, 6, 9, 7, 9, 8, 9, 5};
    EXPECT_EQ(strips, want);
    EXPECT_EQ(ffglSphereVertexCount(4, 1), 0) << "a single stack draws nothing";
    EXPECT_EQ(ffglSphereVertexCount(0, 5), 0) << "no slices draw nothing";
}

} // namespace
