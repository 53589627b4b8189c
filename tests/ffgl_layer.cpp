// ffgl_layer.cpp -- the fixed-function layer's state without a device: stacks, lists, attributes, batches
#include "ffgl/ffgl.h"
#include "tests/support/ffgl_record.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <math.h>

namespace {

const float WHITE[4] = {1, 1, 1, 1};
const float BLACK[4] = {0, 0, 0, 1};

// GL at start-up, with light 0 at the eye shining down -z onto white
// material with no ambient: a vertex's red is N.L for its eye-space normal.
class FfglLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ffglRecordReset();
        const float atEye[4] = {0, 0, 0, 1};
        ffglLightfv(GL_LIGHT0, GL_POSITION, atEye);
        ffglEnable(GL_LIGHT0);
        ffglEnable(GL_LIGHTING);
        ffglMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, WHITE);
        ffglMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, BLACK);
    }

    // One triangle in front of the eye at depth z, in the current normal.
    static void triangle(float z = -1)
    {
        ffglBegin(GL_TRIANGLES);
        ffglVertex3f(0, 0, z);
        ffglVertex3f(0.001f, 0, z);
        ffglVertex3f(0, 0.001f, z);
        ffglEnd();
    }

    // The red of the first corner of the last primitive drawn.
    static float lastRed()
    {
        const auto &drawn = ffglRecordPrimitives();
        return drawn.empty() ? -1.0f : drawn.back().corner[0].colour[0];
    }
};

// Pushes copy the top, pops bring the copy back; a pop at the bottom or a
// push past the top changes nothing, as in GL.
TEST_F(FfglLayer, matrixStackKeepsWhatWasPushed)
{
    ffglTranslatef(1, 0, 0);
    ffglPushMatrix();
    ffglTranslatef(0, 5, 0);
    ffglPopMatrix();
    ffglPopMatrix(); // one pop too many
    triangle();
    EXPECT_FLOAT_EQ(ffglRecordPrimitives().back().corner[0].clip[0], 1.0f);
    EXPECT_FLOAT_EQ(ffglRecordPrimitives().back().corner[0].clip[1], 0.0f) << "the popped move stayed";

    for (int i = 0; i < 40; i++) { // deeper than the 32 the stack holds
        ffglPushMatrix();
        ffglTranslatef(0, 1, 0);
    }
    for (int i = 0; i < 40; i++)
        ffglPopMatrix();
    triangle();
    EXPECT_FLOAT_EQ(ffglRecordPrimitives().back().corner[0].clip[1], 0.0f);

    ffglMatrixMode(GL_PROJECTION);
    ffglScalef(2, 2, 2);
    ffglMatrixMode(GL_MODELVIEW);
    ffglLoadIdentity();
    triangle();
    EXPECT_FLOAT_EQ(ffglRecordPrimitives().back().corner[0].clip[2], -2.0f) << "projection * modelview";
}

// The light stays where the modelview put it when its position was given.
TEST_F(FfglLayer, lightPositionIsFixedInEyeSpaceWhenSet)
{
    ffglPushMatrix();
    ffglTranslatef(0, 10, -1);
    const float origin[4] = {0, 0, 0, 1};
    ffglLightfv(GL_LIGHT0, GL_POSITION, origin); // at (0, 10, -1) in eye space
    ffglPopMatrix();
    ffglNormal3f(0, 1, 0);
    triangle();
    EXPECT_NEAR(lastRed(), 1.0f, 1e-5) << "the light is straight above the triangle";
    ffglRotatef(90, 1, 0, 0); // turns the triangle, not the light already placed
    ffglNormal3f(0, 0, -1);    // which turns this normal to +y again
    triangle(0);
    EXPECT_NEAR(lastRed(), 10.0f / sqrtf(101.0f), 1e-5) << "from the origin the light is at (0, 10, -1)";
}

// A scaled modelview scales normals too; GL_NORMALIZE restores unit length.
TEST_F(FfglLayer, normalizeDecidesWhetherAScaledNormalStaysScaled)
{
    ffglScalef(2, 2, 2);
    ffglNormal3f(0, 0, 1);
    triangle(-0.5f);
    EXPECT_NEAR(lastRed(), 0.5f, 1e-5) << "the scale halves the normal";
    ffglEnable(GL_NORMALIZE);
    triangle(-0.5f);
    EXPECT_NEAR(lastRed(), 1.0f, 1e-5);
    ffglDisable(GL_NORMALIZE);
    ffglLoadIdentity();
    ffglScalef(0.25f, 0.25f, 0.25f);
    triangle(-4);
    EXPECT_NEAR(lastRed(), 1.0f, 1e-5) << "a normal grown four times is held at white";
}

// GL_LIGHTING_BIT brings back the material, emission and shininess included.
TEST_F(FfglLayer, popAttribRestoresTheMaterial)
{
    const float glow[4] = {0.5f, 0, 0, 1};
    ffglNormal3f(0, 0, -1); // facing away: only the emission and ambient show
    ffglPushAttrib(GL_LIGHTING_BIT);
    ffglMaterialfv(GL_FRONT, GL_EMISSION, glow);
    triangle();
    EXPECT_NEAR(lastRed(), 0.5f, 1e-6);
    ffglDisable(GL_LIGHTING);
    ffglPopAttrib();
    triangle();
    EXPECT_NEAR(lastRed(), 0.0f, 1e-6) << "the emission outlived its attribute block";
    ffglPopAttrib(); // one too many changes nothing
    ffglDisable(GL_LIGHTING);
    triangle();
    EXPECT_EQ(lastRed(), 1.0f) << "unlit vertices take the start-up colour, white";
}

// A polygon's corners keep their own normals across the fan it is cut into.
TEST_F(FfglLayer, polygonIsAFanWithEachCornersNormal)
{
    ffglBegin(GL_POLYGON);
    const float normals[4][3] = {{0, 0, 1}, {0, 1, 1}, {1, 0, 0}, {0, 0, 1}};
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; i++) {
        ffglNormal3f(normals[i][0], normals[i][1], normals[i][2]);
        ffglVertex3f(corners[i][0], corners[i][1], -1);
    }
    ffglEnd();
    const auto &drawn = ffglRecordPrimitives();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_FLOAT_EQ(drawn[0].corner[0].clip[0], 1.0f) << "triangle (1, 2, 0)";
    EXPECT_FLOAT_EQ(drawn[0].corner[2].clip[0], 0.0f);
    EXPECT_FLOAT_EQ(drawn[1].corner[1].clip[1], 1.0f) << "triangle (2, 3, 0)";
    EXPECT_NEAR(drawn[0].corner[0].colour[0], 1.0f / sqrtf(2.0f), 1e-5) << "corner 1's own, unnormalised normal";
    EXPECT_LT(drawn[0].corner[1].colour[0], 0.7f) << "corner 2 leans away from the light";
}

// A list keeps its geometry; vertices before the list's own first normal take
// the caller's, and its last normal is current after the call.
TEST_F(FfglLayer, displayListsReplayWithTheCallersNormal)
{
    const unsigned int list = ffglGenLists(1);
    ASSERT_NE(list, 0u);
    ffglNewList(list, GL_COMPILE);
    triangle();
    ffglBegin(GL_TRIANGLES);
    ffglNormal3f(0, 0, -1);
    ffglVertex3f(0, 0, -1);
    ffglVertex3f(1, 0, -1);
    ffglVertex3f(0, 1, -1);
    ffglEnd();
    ffglEndList();
    EXPECT_TRUE(ffglRecordPrimitives().empty()) << "compiling a list drew it";

    ffglNormal3f(0, 0, 1);
    ffglCallList(list);
    triangle(); // after the list, its last normal is current
    const auto &drawn = ffglRecordPrimitives();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_NEAR(drawn[0].corner[0].colour[0], 1.0f, 1e-5) << "the caller's normal faces the light";
    EXPECT_NEAR(drawn[1].corner[0].colour[0], 0.0f, 1e-5) << "the list's own normal faces away";
    EXPECT_NEAR(drawn[2].corner[0].colour[0], 0.0f, 1e-5);

    ffglCallList(list + 7);
    ffglCallList(0);
    EXPECT_EQ(ffglRecordPrimitives().size(), 3u) << "an unknown list drew something";
    EXPECT_EQ(ffglGenLists(2), list + 1) << "names are given in order";
    EXPECT_EQ(ffglGenLists(0), 0u);
}

// The sphere lights its own normals, and the current normal is left as it was.
TEST_F(FfglLayer, sphereLeavesTheCurrentNormal)
{
    ffglTranslatef(0, 0, -5);
    ffglNormal3f(0, 0, -1);
    ffglutSolidSphere(1.0, 8, 6);
    const auto &sphere = ffglRecordPrimitives();
    ASSERT_EQ(sphere.size(), (size_t)(8 + 1) * 2 * 6 - 2 * 6);
    float brightest = 0;
    for (const auto &p : sphere)
        for (const auto &c : p.corner)
            brightest = c.colour[0] > brightest ? c.colour[0] : brightest;
    EXPECT_NEAR(brightest, 1.0f, 1e-5) << "the top of the sphere faces the light";
    triangle(-1);
    EXPECT_NEAR(lastRed(), 0.0f, 1e-6) << "the sphere's normals became current";
}

// Primitives go to the device together, in order with the depth test and clears.
TEST_F(FfglLayer, batchesReachTheDeviceInOrder)
{
    for (int i = 0; i < 100; i++)
        triangle();
    EXPECT_EQ(ffglRecordDrawCalls(), 0) << "drawn before anything asked for it";
    ffglEnable(GL_DEPTH_TEST);
    EXPECT_EQ(ffglRecordDrawCalls(), 1) << "a hundred triangles, one draw, before the depth test changed";
    EXPECT_TRUE(ffglRecordDepthTest());
    triangle();
    ffglClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EXPECT_EQ(ffglRecordDrawCalls(), 2);
    EXPECT_EQ(ffglRecordClears(), 1);
    ffglBegin(GL_LINES);
    ffglVertex2f(0, 0);
    ffglVertex2f(1, 1);
    ffglEnd();
    triangle();
    ffglFlush();
    EXPECT_EQ(ffglRecordDrawCalls(), 4) << "segments and triangles go in separate draws, in order";
    EXPECT_TRUE(ffglRecordPrimitives()[101].line);
}

} // namespace
