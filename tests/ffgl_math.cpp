// ffgl_math.cpp -- the fixed-function layer's arithmetic against hand-worked values
#include "ffgl/ffgl_math.h"

#include <gtest/gtest.h>

#include <math.h>
#include <string.h>
#include <vector>

namespace {

// Puts one point through the matrix and checks all four results, w included, to within 1e-5. The
// loop indexes want without a size check, so callers must pass four values in it, and in must
// supply x, y, z and w. A wrong component does not stop the loop, so one run reports every one
// that is off.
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
    // The scale acts first: (1, 0, 0) becomes (2, 0, 0), the quarter turn about z makes that (0,
    // 2, 0), and the translation ends at (1, 4, 3). Any other order gives a different point.
    expectPoint(m, {1, 0, 0, 1}, {1, 4, 3, 1}, "translate * rotate z * scale");

    ffglMatrixIdentity(&m);
    // Half a turn about this diagonal swaps x and y, so +x lands on +y. The axis has length 1.414.
    // Used without dividing by that length, it would give (1, 2) for x and y instead of (0, 1).
    ffglMatrixRotate(&m, 180, 1, 1, 0); // an axis of any length
    expectPoint(m, {1, 0, 0, 1}, {0, 1, 0, 1}, "half a turn about (1, 1, 0)");

    ffglMatrixIdentity(&m);
    // About +y a quarter turn takes +x to -z; the negative axis must reverse that and give +z, so
    // the sign of the axis has to survive.
    ffglMatrixRotate(&m, 90, 0, -1, 0);
    expectPoint(m, {1, 0, 0, 1}, {0, 0, 1, 1}, "a quarter turn about -y");

    ffglMatrixIdentity(&m);
    // This axis is only about 1.4e-5 long. The turn is expected to have no effect, so the point
    // comes back where it was.
    ffglMatrixRotate(&m, 90, 1e-5f, 1e-5f, 0);
    expectPoint(m, {1, 0, 0, 1}, {1, 0, 0, 1}, "an axis too short to turn about");
}

TEST(FfglMatrices, perspectiveIsGlusMatrix)
{
    FfglMatrix m;
    ffglMatrixIdentity(&m);
    ffglMatrixPerspective(&m, 90, 2, 1, 3);
    // Stored column by column. The cotangent of half of 90 degrees is 1, so element 5 is 1 and
    // element 0 is 1 / 2 for the aspect. Element 10 is (3 + 1) / (1 - 3) = -2, element 14 is 2 * 3
    // * 1 / (1 - 3) = -3, and the -1 in element 11 copies -z into w.
    const float want[16] = {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0};
    for (int i = 0; i < 16; i++)
        EXPECT_NEAR(m.m[i], want[i], 1e-6) << "element " << i;
    // At z = -1 the clip depth is -2 * -1 - 3 = -1 and w is 1, so the depth after division is -1
    // too.
    expectPoint(m, {0, 0, -1, 1}, {0, 0, -1, 1}, "the near plane maps to depth -1");
}

// Normals follow the inverse transpose; only GL_NORMALIZE makes them unit length.
TEST(FfglMatrices, normalsTakeTheInverseTransposeAndStayScaledWithoutNormalize)
{
    FfglMatrix m;
    ffglMatrixIdentity(&m);
    ffglMatrixScale(&m, 2, 1, 1);
    float nm[9], out[3];
    // An ASSERT rather than an EXPECT, because the lines below read nm and it is meaningful only
    // when an inverse exists.
    ASSERT_TRUE(ffglNormalMatrix(&m, nm));
    // The inverse transpose of the scale is (0.5, 1, 1), which takes this normal to (0.5, 1, 0).
    // The surface direction (1, -1, 0) stretches to (2, -1, 0), and 0.5 * 2 - 1 = 0 keeps the two
    // at right angles. Scaling the normal by 2 would break that.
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
    // A rotation is its own inverse transpose, so +x goes to -z just as a point would. The
    // translation sits in the fourth column, outside the 3 x 3 part used for normals.
    ffglMatrixRotate(&m, 90, 0, 1, 0);
    ffglMatrixTranslate(&m, 5, 6, 7); // no effect on normals
    ASSERT_TRUE(ffglNormalMatrix(&m, nm));
    ffglTransformNormal(nm, x, false, out);
    EXPECT_NEAR(out[0], 0, 1e-6);
    EXPECT_NEAR(out[2], -1, 1e-6) << "a rotation turns normals as it turns the surface";

    ffglMatrixIdentity(&m);
    // Scaling y by 0 makes the determinant 0. The failure must come back as false, and nm is not
    // read after it.
    ffglMatrixScale(&m, 1, 0, 1);
    EXPECT_FALSE(ffglNormalMatrix(&m, nm)) << "a flattening matrix has no inverse";
}

// One vertex and one light, both in eye space. A light with w = 1 is a position; with w = 0 it is
// a direction. Blue is not checked, since the material and light treat it like green.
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
    // One over the square root of 2: the y and z of the half vector when the light lies along +y
    // and the viewer along +z.
    const float h = 0.70710678f;
    // Straight on, green is 0.04 + 0.08 + 0.3 + 0.2 = 0.62. At grazing N.L is 0, and the highlight
    // must vanish with the diffuse term even though N.H is still 0.707, leaving 0.12. In the third
    // case the light is straight above the vertex, so N.L is 0.6 and the diffuse term is 0.18. The
    // directional light has length 3 and must be normalised, and the vertex position must not be
    // subtracted from it.
    const LightingCase cases[] = {
        {"light straight on", {0, 0, 0}, {0, 0, 1}, {0, 0, 10, 1}, 0.72f, 0.62f},
        {"light grazing the surface", {0, 0, 0}, {0, 0, 1}, {10, 0, 0, 1}, 0.22f, 0.12f},
        {"half vector towards a viewer at infinity, not at the eye",
         {3, 0, -4},
         {0, 0.6f, 0.8f},
         {3, 5, -4, 1},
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
    // Unclamped this would sum to 0.9 + 0.2 + 1 + 1 = 3.1. The check below is exact, so the clamp
    // must give precisely 1.
    const FfglMaterial bright = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0.9f, 0.9f, 0.9f, 1}, 10};
    const float modelAmbient[4] = {0.2f, 0.2f, 0.2f, 1};
    const float eye[3] = {0, 0, 0}, normal[3] = {0, 0, 1};
    FfglLight light = {{0, 0, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 1, 0}, true};
    float rgba[4];
    ffglLightVertex(&bright, &light, 1, modelAmbient, eye, normal, rgba);
    EXPECT_EQ(rgba[0], 1.0f) << "colour beyond white is held at white";
    light.enabled = false;
    // With no emission, what remains is 0.5 * 0.2 = 0.1. Left enabled, the light's diffuse term
    // alone would add 1.
    const FfglMaterial dull = {{0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}, 0};
    ffglLightVertex(&dull, &light, 1, modelAmbient, eye, normal, rgba);
    EXPECT_NEAR(rgba[1], 0.1f, 1e-6) << "a disabled light leaves only the model's ambient";
}

// The shader's lighting works from terms folded once per primitive; on the
// CPU the same folding gives ffglLightVertex's very colour, bit for bit.
TEST(FfglLighting, foldedShadingGivesTheEquationsOwnColour)
{
    // The colour terms differ from channel to channel, so mixing up red, green and blue in the
    // folding would show.
    const FfglMaterial shiny = {{0.3f, 0.2f, 0.1f, 1}, {0.6f, 0.5f, 0.4f, 0.7f}, {0.9f, 0.8f, 0.7f, 1}, {0.1f, 0.2f, 0.3f, 1}, 37};
    const FfglMaterial dull = {{0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0};
    const float modelAmbient[4] = {0.2f, 0.2f, 0.2f, 1};
    const struct {
        const char *what;
        const FfglMaterial *material;
        float light[4];
        bool enabled;
        float eye[3], normal[3];
    } cases[] = {
        {"a point light ahead", &shiny, {1, 2, 3, 1}, true, {0.5f, -0.25f, -2}, {0.2f, 0.3f, 0.93f}},
        {"a directional light", &shiny, {0, 1, 1, 0}, true, {4, 5, -6}, {0, 0.6f, 0.8f}},
        {"a light behind the surface", &shiny, {0, 0, -5, 1}, true, {0, 0, 0}, {0, 0, 1}},
        {"a light not enabled", &shiny, {0, 0, 5, 1}, false, {0, 0, 0}, {0, 0, 1}},
        {"shininess 0", &dull, {0, 3, 4, 1}, true, {0, 0, 0}, {0, 0, 1}},
        {"an unnormalised normal", &dull, {0, 0, 1, 0}, true, {0, 0, 0}, {0, 0, 3}},
    };
    for (const auto &c : cases) {
        FfglLight light = {{0.4f, 0.3f, 0.2f, 1}, {0.9f, 0.8f, 0.7f, 1}, {0.5f, 0.5f, 0.5f, 1}, {}, c.enabled};
        memcpy(light.position, c.light, sizeof light.position);
        float want[4], got[4];
        ffglLightVertex(c.material, &light, 1, modelAmbient, c.eye, c.normal, want);
        FfglShading shading;
        // The fold must come before ffglShadingLight, which takes the material and light only
        // through shading. The two flags are lighting on and normalising off, so the normal of
        // length 3 is used as given on both paths. The results are compared exactly because a
        // float sum taken in another order can round differently.
        ffglShadingFold(&shading, c.material, &light, modelAmbient, true, false, nullptr);
        ffglShadingLight(&shading, c.eye, c.normal, got);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(got[i], want[i]) << c.what << ", component " << i;
    }
    FfglLight light = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 1, 0}, true};
    FfglShading unlit;
    // The light itself is enabled, yet with the lighting flag false neither it nor the material
    // may count: the material's diffuse alpha of 0.7 must not appear either.
    ffglShadingFold(&unlit, &shiny, &light, modelAmbient, false, false, nullptr);
    const float eye[3] = {0, 0, 0}, normal[3] = {0, 0, 1};
    float rgba[4];
    ffglShadingLight(&unlit, eye, normal, rgba);
    EXPECT_EQ(std::vector<float>(rgba, rgba + 4), std::vector<float>({1, 1, 1, 1})) << "lighting off: white";
}

// The vertex stage on the CPU: the modelview takes the vertex to eye space
// (its last row whatever it holds taken as 0, 0, 0, 1), the projection to clip
// space, the inverse transpose of its 3 x 3 the normal, GL_NORMALIZE (the
// diffuse term's w) makes it unit length.
TEST(FfglLighting, shadeVertexIsTheVertexStage)
{
    FfglMatrix modelview, projection;
    ffglMatrixIdentity(&modelview);
    ffglMatrixTranslate(&modelview, 1, 2, -5);
    ffglMatrixRotate(&modelview, 90, 0, 1, 0);
    ffglMatrixScale(&modelview, 2, 2, 2);
    ffglMatrixIdentity(&projection);
    ffglMatrixPerspective(&projection, 60, 1.5, 1, 20);
    float placed[16];
    memcpy(placed, modelview.m, sizeof placed);
    // Element 3 is the bottom row of the first column. If it were used, x = 0.5 would add 2.5 to
    // the eye-space w. The expected clip position comes from the untouched modelview, so such a
    // leak fails the test.
    placed[3] = 5; // where a placement keeps its shading's number
    const FfglMaterial material = {{0, 0, 0, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0};
    // A white directional light along +x with every ambient, specular and emission colour black,
    // so the vertex colour is simply N.L held between 0 and 1.
    const FfglLight light = {{0, 0, 0, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}, {1, 0, 0, 0}, true};
    const float modelAmbient[4] = {0, 0, 0, 1};
    const float position[3] = {0.5f, 0, 0}, normal[3] = {0, 0, -1}; // -z turns to -x, facing away from +x
    for (bool normalize : {false, true}) {
        FfglShading shading;
        ffglShadingFold(&shading, &material, &light, modelAmbient, true, normalize, nullptr);
        const float flipped[3] = {0, 0, 1}; // turns to +x, towards the light
        FfglVertex away, towards;
        ffglShadeVertex(placed, &projection, &shading, position, normal, &away);
        ffglShadeVertex(placed, &projection, &shading, position, flipped, &towards);
        // The scale takes this to (1, 0, 0), the turn to (0, 0, -1) and the translation to (1, 2,
        // -6), so the clip w is 6.
        const float object[4] = {0.5f, 0, 0, 1};
        float eye[4], clip[4];
        ffglTransformPoint(&modelview, object, eye);
        ffglTransformPoint(&projection, eye, clip);
        for (int i = 0; i < 4; i++)
            EXPECT_NEAR(towards.clip[i], clip[i], 1e-5) << "clip component " << i;
        EXPECT_EQ(away.colour[0], 0.0f);
        EXPECT_NEAR(towards.colour[0], normalize ? 1.0f : 0.5f, 1e-6) << "the scale of 2 halves the normal";
    }
}

// A turn about an axis changes only two columns; the result must be the
// very one the whole product with GL's rotation matrix gives.
TEST(FfglMatrices, turnsAboutAnAxisAreTheWholeProduct)
{
    // Filled with unrelated values rather than the identity, whose zeros could hide a wrong or
    // missing product in the changed columns.
    FfglMatrix start;
    for (int i = 0; i < 16; i++)
        start.m[i] = (float)sin(i * 1.7 + 0.3) * 3;
    const struct {
        float degrees, x, y, z;
    } turns[] = {{30, 0, 0, 1}, {-75, 0, 0, -2}, {180, 0, 1, 0}, {-90, 0, -1, 0}, {45, 1, 0, 0}, {270, -3, 0, 0}};
    for (const auto &t : turns) {
        FfglMatrix got = start;
        ffglMatrixRotate(&got, t.degrees, t.x, t.y, t.z);
        // GL's matrix for a unit axis along a single coordinate, written out
        const float s = (float)sin(t.degrees * M_PI / 180.0), c = (float)cos(t.degrees * M_PI / 180.0);
        // Only the sign of the axis matters once it has unit length: (0, 0, -2) becomes az = -1
        // and (-3, 0, 0) becomes ax = -1.
        const float ax = t.x > 0 ? 1.0f : t.x < 0 ? -1.0f
                                                  : 0.0f,
                    ay = t.y > 0 ? 1.0f : t.y < 0 ? -1.0f
                                                  : 0.0f;
        const float az = t.z > 0 ? 1.0f : t.z < 0 ? -1.0f
                                                  : 0.0f;
        FfglMatrix r;
        ffglMatrixIdentity(&r);
        float *e = r.m; // e[column * 4 + row]
        // For -75 degrees about -z the two minus signs cancel, giving the matrix of +75 about +z.
        // The y case carries its minus sign on the opposite element from z and x. The last branch
        // takes the axis to be x, so each row of the table needs exactly one coordinate that is
        // not 0.
        if (az != 0) {
            e[0] = c, e[5] = c, e[4] = -az * s, e[1] = az * s;
        } else if (ay != 0) {
            e[0] = c, e[10] = c, e[8] = ay * s, e[2] = -ay * s;
        } else {
            e[5] = c, e[10] = c, e[9] = -ax * s, e[6] = ax * s;
        }
        FfglMatrix want;
        // The turn goes on the right, as ffglMatrixRotate applies it, so only the columns it mixes
        // change.
        ffglMatrixMultiply(&want, &start, &r);
        for (int i = 0; i < 16; i++)
            EXPECT_EQ(got.m[i], want.m[i]) << t.degrees << " degrees, element " << i;
    }
}

// Compared a word at a time, with the bytes past the last whole word too.
TEST(FfglBytes, sameBytesFindsAnyDifference)
{
    // With eight-byte words, 21 bytes are two words and a tail of five. The positions tried below
    // are the ends of both words and of the tail.
    unsigned char a[21], b[21];
    for (int i = 0; i < 21; i++)
        a[i] = b[i] = (unsigned char)(i * 7);
    EXPECT_TRUE(ffglSameBytes(a, b, 21));
    for (int i : {0, 7, 8, 15, 16, 20}) {
        // One flipped bit is the smallest possible difference. It is flipped back at the end of
        // the pass so that each position is tested alone.
        b[i] ^= 1;
        EXPECT_FALSE(ffglSameBytes(a, b, 21)) << "byte " << i;
        // The length stops just short of the changed byte, so reading beyond it would fail. For i
        // = 0 nothing is compared and the answer must be true.
        EXPECT_EQ(ffglSameBytes(a, b, (size_t)i), true) << "the bytes before " << i;
        b[i] ^= 1;
    }
}

// The expected indices come in threes for triangles and in twos for lines; count is the number of
// vertices supplied.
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
    // In the quad strip the first quad has corners 0, 1, 3, 2 and both of its triangles share the
    // diagonal 0 to 3. In the triangle strip the second triangle is 2, 1, 3 instead of 1, 2, 3,
    // which keeps its facing the same as its neighbours'.
    const PrimitiveCase cases[] = {
        {"a pentagon: a fan about its first corner", FFGL_POLYGON, 5, {1, 2, 0, 2, 3, 0, 3, 4, 0}},
        {"a quad strip: each quad cut from its first to its last corner", FFGL_QUAD_STRIP, 6, {1, 0, 3, 2, 0, 3, 3, 2, 5, 4, 2, 5}},
        {"a quad strip's odd last vertex is dropped", FFGL_QUAD_STRIP, 5, {1, 0, 3, 2, 0, 3}},
        {"a triangle strip: every other triangle turned round", FFGL_TRIANGLE_STRIP, 5, {0, 1, 2, 2, 1, 3, 2, 3, 4}},
        {"lines: pairs, an odd vertex dropped", FFGL_LINES, 5, {0, 1, 2, 3}},
        {"triangles: whole ones only", FFGL_TRIANGLES, 7, {0, 1, 2, 3, 4, 5}},
        {"a polygon of two vertices draws nothing", FFGL_POLYGON, 2, {}},
        {"an unknown mode draws nothing", 0x0007, 8, {}},
    };
    for (const PrimitiveCase &c : cases) {
        // The count sizes every buffer below, so it must equal what the three writers produce or
        // they would run past the end. When it is 0, data() may be null and nothing may be
        // written.
        std::vector<uint16_t> got(ffglPrimitiveIndexCount(c.mode, c.count));
        const int n = ffglPrimitiveIndices(c.mode, c.count, got.data());
        EXPECT_EQ(n, (int)got.size()) << c.what;
        EXPECT_EQ(got, c.indices) << c.what;
        std::vector<uint32_t> wide(got.size());
        EXPECT_EQ(ffglPrimitiveIndicesWide(c.mode, c.count, wide.data()), n) << c.what;
        EXPECT_EQ(std::vector<uint16_t>(wide.begin(), wide.end()), c.indices) << c.what << ", 32-bit";
        std::vector<uint16_t> from(got.size()), want(got.size());
        // The same triangles with 1000 added to each index: 1, 2, 0 becomes 1001, 1002, 1000.
        EXPECT_EQ(ffglPrimitiveIndicesFrom(c.mode, c.count, 1000, from.data()), n) << c.what;
        for (size_t i = 0; i < want.size(); i++)
            want[i] = (uint16_t)(c.indices[i] + 1000);
        EXPECT_EQ(from, want) << c.what << ", counted from 1000";
    }
}

// freeglut's own order: top, rings from the top with the slices running
// clockwise seen from above (+z), bottom; one strip per stack.
TEST(FfglSphere, meshIsFreeglutsOwn)
{
    const int slices = 4, stacks = 3;
    // Two poles and stacks - 1 = 2 rings of 4 vertices make 10. Each strip has slices + 1 pairs
    // because it repeats its first pair to close the ring, so three strips take 5 * 2 * 3 = 30
    // indices.
    ASSERT_EQ(ffglSphereVertexCount(slices, stacks), 10);
    std::vector<float> vertices(30), normals(30);
    std::vector<uint16_t> strips((slices + 1) * 2 * stacks);
    ASSERT_EQ(ffglSphereMesh(2.0f, slices, stacks, vertices.data(), normals.data(), strips.data()), 10);
    EXPECT_EQ(vertices[2], 2.0f) << "vertex 0 is the top";
    EXPECT_EQ(vertices[29], -2.0f) << "the last vertex is the bottom";
    // The first ring lies 60 degrees down from the top, so its radius is 2 * sin 60 = 1.732 and
    // its height 2 * cos 60 = 1.
    const float ring = 2.0f * sinf((float)M_PI / 3);
    EXPECT_NEAR(vertices[3], ring, 1e-6) << "the first ring starts on +x";
    EXPECT_NEAR(vertices[7], -ring, 1e-6) << "and turns towards -y";
    EXPECT_NEAR(vertices[8], 1.0f, 1e-6) << "a third of the way down";
    for (int v = 0; v < 10; v++) {
        const float *n = &normals[v * 3];
        EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0f, 1e-5) << "normal " << v;
        EXPECT_NEAR(vertices[v * 3 + 2], 2.0f * n[2], 1e-6) << "normal " << v << " points out";
    }
    // Ten indices per strip: the first pairs ring vertices 1 to 4 with the top, the second pairs
    // the lower ring 5 to 8 with the upper, and the last pairs the bottom, 9, with the lower ring.
    const std::vector<uint16_t> want = {1, 0, 2, 0, 3, 0, 4, 0, 1, 0, 5, 1, 6, 2, 7, 3, 8, 4, 5, 1,
                                        9, 5, 9, 6, 9, 7, 9, 8, 9, 5};
    EXPECT_EQ(strips, want);
    std::vector<float> wideVertices(30), wideNormals(30);
    std::vector<uint32_t> wideStrips(strips.size());
    ASSERT_EQ(ffglSphereMeshWide(2.0f, slices, stacks, wideVertices.data(), wideNormals.data(), wideStrips.data()), 10);
    EXPECT_EQ(wideVertices, vertices) << "the 32-bit mesh is the same mesh";
    EXPECT_EQ(std::vector<uint16_t>(wideStrips.begin(), wideStrips.end()), want);
    // The plain formula would give 4 * 0 + 2 = 2 here, and 0 * 4 + 2 = 2 for no slices: two poles
    // with nothing between them. Both must be reported as 0.
    EXPECT_EQ(ffglSphereVertexCount(4, 1), 0) << "a single stack draws nothing";
    EXPECT_EQ(ffglSphereVertexCount(0, 5), 0) << "no slices draw nothing";
}

} // namespace
