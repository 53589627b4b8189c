// ffgl_layer.cpp -- the fixed-function layer's state without a device: stacks, lists, attributes, batches
#include "ffgl/ffgl.h"
#include "ffgl/ffgl_layer.h"
#include "tests/support/ffgl_record.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <math.h>
#include <vector>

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

    void TearDown() override
    {
        ffglSubmit();
        EXPECT_EQ(ffglRecordFaults(), 0) << "the layer referred to what no batch held";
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

    // Whether count primitives of b from bFrom are those of a from aFrom,
    // corner for corner, bit for bit, in clip space and in colour.
    static void expectSamePrimitives(const std::vector<FfglRecordedPrimitive> &a, size_t aFrom,
                                     const std::vector<FfglRecordedPrimitive> &b, size_t bFrom, size_t count)
    {
        ASSERT_LE(aFrom + count, a.size());
        ASSERT_LE(bFrom + count, b.size());
        for (size_t p = 0; p < count; p++)
            for (int c = 0; c < 3; c++)
                for (int k = 0; k < 4; k++) {
                    ASSERT_EQ(b[bFrom + p].corner[c].clip[k], a[aFrom + p].corner[c].clip[k]) << "primitive " << p;
                    ASSERT_EQ(b[bFrom + p].corner[c].colour[k], a[aFrom + p].corner[c].colour[k]) << "primitive " << p;
                }
    }

    // A unit square facing the eye at depth z, its corner normals leaning out.
    static void square(float z = -1)
    {
        ffglBegin(GL_POLYGON);
        ffglNormal3f(-0.5f, 0.5f, 1);
        ffglVertex3f(-0.5f, -0.5f, z);
        ffglNormal3f(0.5f, 0.5f, 1);
        ffglVertex3f(0.5f, -0.5f, z);
        ffglNormal3f(0.5f, -0.5f, 1);
        ffglVertex3f(0.5f, 0.5f, z);
        ffglNormal3f(-0.5f, -0.5f, 1);
        ffglVertex3f(-0.5f, 0.5f, z);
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
    ffglNormal3f(0, 0, -1);   // which turns this normal to +y again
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

// Spheres alike are drawn from one mesh stored on the device, each where the
// modelview puts it, with nothing of theirs in the batches; after a reset
// the stored mesh is given back.
TEST_F(FfglLayer, spheresAlikeAreDrawnFromOneStoredMesh)
{
    const float fromFront[4] = {0, 0, 1, 0}; // a far light, which a sphere moved sideways sees alike
    ffglLightfv(GL_LIGHT0, GL_POSITION, fromFront);
    ffglTranslatef(0, 0, -5);
    ffglutSolidSphere(0.5, 12, 12);
    const std::vector<FfglRecordedPrimitive> first = ffglRecordPrimitives();
    ffglTranslatef(2, 0, 0);
    ffglutSolidSphere(0.5, 12, 12);
    ffglTranslatef(2, 0, 0);
    ffglutSolidSphere(0.5, 12, 12);
    const auto &all = ffglRecordPrimitives();
    ASSERT_EQ(all.size(), 3 * first.size());
    EXPECT_EQ(ffglRecordStored(), 1) << "one mesh for the three";
    EXPECT_EQ(ffglRecordStoredDraws(), 3);
    EXPECT_EQ(ffglRecordBatchVertices(), 0) << "a sphere's vertices went into a batch";
    // under the start-up projection, the identity, each sphere's clip
    // space is its eye space: 2 further along x than the last one's
    for (size_t s = 1; s < 3; s++)
        for (size_t i = 0; i < first.size(); i++)
            for (int c = 0; c < 3; c++) {
                const FfglVertex &a = first[i].corner[c], &b = all[s * first.size() + i].corner[c];
                ASSERT_NEAR(b.clip[0] - a.clip[0], 2.0f * (float)s, 1e-5) << "sphere " << s << ", triangle " << i;
                ASSERT_FLOAT_EQ(b.clip[1], a.clip[1]) << "sphere " << s << ", triangle " << i;
                ASSERT_FLOAT_EQ(b.colour[0], a.colour[0]) << "sphere " << s << " lit otherwise, triangle " << i;
            }
    ffglRecordReset();
    EXPECT_EQ(ffglRecordStored(), 0) << "the mesh outlived the reset";
}

// More spheres than meshes are kept, in one batch: a mesh given up for
// another is not taken from under the draws already gathered of it, and each
// sphere comes out as when it is drawn alone.
TEST_F(FfglLayer, moreKindsOfSphereThanAreKeptInOneBatchEachDrawItsOwn)
{
    const int kinds = SPHERE_SLOTS + 2;
    const auto spheres = [&](bool eachAlone) {
        for (int k = 0; k < kinds; k++) {
            ffglPushMatrix();
            ffglTranslatef(k * 0.5f - 1.5f, 0, -5);
            ffglutSolidSphere(0.1 + 0.05 * k, 8 + k, 6);
            ffglPopMatrix();
            if (eachAlone)
                ffglFlush(); // sends each sphere by itself
        }
    };
    spheres(false);
    const size_t together = ffglRecordPrimitives().size();
    EXPECT_EQ(ffglRecordFaults(), 0) << "a draw referred to a mesh no longer stored";
    spheres(true);
    const auto &all = ffglRecordPrimitives();
    ASSERT_EQ(all.size(), 2 * together) << "spheres drawn together went missing";
    expectSamePrimitives(all, together, all, 0, together);
}

// A row of blocks: the same square at successive placements is drawn from
// copies stored on the device once, and comes out as when each square is
// drawn on its own.
TEST_F(FfglLayer, aRowOfTheSameSquareIsDrawnFromStoredCopies)
{
    const float rust[4] = {0.8f, 0.3f, 0.1f, 1};
    auto row = [&](bool eachAlone) {
        for (int i = 0; i < 100; i++) {
            ffglPushMatrix();
            ffglTranslatef(i * 0.25f, 0, 0);
            ffglRotatef(i * 3.0f, 0, 1, 0);
            if (i % 10 == 0)
                ffglMaterialfv(GL_FRONT, GL_DIFFUSE, i % 20 ? rust : WHITE);
            ffglEnable(GL_NORMALIZE);
            square(-2);
            ffglDisable(GL_NORMALIZE);
            ffglPopMatrix();
            if (eachAlone)
                ffglFlush(); // sends each square by itself
        }
    };
    row(false);
    const std::vector<FfglRecordedPrimitive> stored = ffglRecordPrimitives();
    EXPECT_EQ(ffglRecordBatchVertices(), 0) << "the row's vertices were sent with the batches";
    EXPECT_EQ(ffglRecordStored(), 1) << "one square, stored once";
    EXPECT_EQ(ffglRecordStoredDraws(), 2) << "a draw for each batch of 64 placements";
    row(true);
    const std::vector<FfglRecordedPrimitive> &all = ffglRecordPrimitives();
    ASSERT_EQ(stored.size(), 200u);
    ASSERT_EQ(all.size(), 400u);
    expectSamePrimitives(stored, 0, all, 200, 200);
    const double turn = 99 * 3.0 * M_PI / 180; // the last square's corner (-0.5, -0.5, -2), turned about y
    EXPECT_NEAR(stored[199].corner[2].clip[0], 99 * 0.25 - 0.5 * cos(turn) - 2 * sin(turn), 1e-4)
        << "the last square stands at its own place";
}

// A display list goes to the device when compiled, and each call draws it
// from there at the caller's placement; compiling it again replaces it.
TEST_F(FfglLayer, displayListsAreStoredOnceAndDrawnFromTheDevice)
{
    const unsigned int list = ffglGenLists(1);
    ffglNewList(list, GL_COMPILE);
    triangle();
    triangle(-2);
    ffglEndList();
    EXPECT_EQ(ffglRecordStored(), 1);
    for (int i = 0; i < 3; i++) {
        ffglPushMatrix();
        ffglTranslatef(0, i * 10.0f, 0);
        ffglCallList(list);
        ffglPopMatrix();
    }
    const auto &drawn = ffglRecordPrimitives();
    ASSERT_EQ(drawn.size(), 6u);
    for (int i = 0; i < 3; i++)
        EXPECT_FLOAT_EQ(drawn[i * 2 + 1].corner[0].clip[1], i * 10.0f) << "call " << i;
    EXPECT_EQ(ffglRecordBatchVertices(), 0);
    EXPECT_EQ(ffglRecordStoredDraws(), 3);
    ffglNewList(list, GL_COMPILE);
    triangle();
    ffglEndList();
    EXPECT_EQ(ffglRecordStored(), 1) << "the list's old geometry was kept";
}

// More placements and shadings than a batch holds: the batch goes, and the
// next starts with empty tables; every primitive keeps its own.
TEST_F(FfglLayer, fullTablesSendTheBatchAndDrawingGoesOn)
{
    for (int i = 0; i < 200; i++) {
        const float grey[4] = {i / 200.0f, 0, 0, 1};
        ffglMaterialfv(GL_FRONT, GL_DIFFUSE, grey); // 200 shadings
        ffglPushMatrix();
        ffglTranslatef(0, i * 0.5f, 0);
        ffglNormal3f(0, 0, 1);
        ffglBegin(GL_TRIANGLES); // each a little different: no row of the same
        ffglVertex3f(0, 0, -1);
        ffglVertex3f(0.001f * (i + 1), 0, -1);
        ffglVertex3f(0, 0.001f, -1);
        ffglEnd();
        ffglPopMatrix();
    }
    const auto &drawn = ffglRecordPrimitives();
    ASSERT_EQ(drawn.size(), 200u);
    for (int i = 0; i < 200; i++) {
        EXPECT_FLOAT_EQ(drawn[i].corner[0].clip[1], i * 0.5f) << "triangle " << i;
        EXPECT_NEAR(drawn[i].corner[0].colour[0], i / 200.0f * (1 / sqrtf(1 + 0.25f * i * i)), 1e-5) << "triangle " << i;
    }
    EXPECT_GE(ffglRecordBatches(), 25) << "8 shadings a batch";
}

// Any name but 0 names a list, up to the last one; glGenLists hands out
// names nobody uses, in order, and none when there is no room.
TEST_F(FfglLayer, listNamesReachTheLastName)
{
    for (unsigned int name : {0xFFFFFFFFu, 0xFFFFFFFEu, 0x80000000u}) {
        ffglNewList(name, GL_COMPILE);
        triangle();
        ffglEndList();
        ffglCallList(name);
        EXPECT_EQ(ffglRecordPrimitives().size(), 1u) << "list " << name;
        ffglRecordReset();
    }
    ffglNewList(0xFFFFFFFFu, GL_COMPILE);
    ffglEndList();
    EXPECT_EQ(ffglGetError(), (unsigned)GL_NO_ERROR);
    EXPECT_EQ(ffglGenLists(2), 1u);
    EXPECT_EQ(ffglGenLists(INT_MAX), 3u) << "a range of names costs no memory";
    EXPECT_EQ(ffglGenLists(INT_MAX), 0u) << "no room left below the list at the top";
    EXPECT_EQ(ffglGetError(), (unsigned)GL_NO_ERROR) << "GL gives no names then, and no error";
    EXPECT_EQ(ffglGenLists(-1), 0u);
    EXPECT_EQ(ffglGetError(), (unsigned)GL_INVALID_VALUE);
    ffglNewList(0, GL_COMPILE);
    EXPECT_EQ(ffglGetError(), (unsigned)GL_INVALID_VALUE);
}

// What GL refuses is refused with its error, the first one kept until read,
// and changes nothing.
TEST_F(FfglLayer, refusedCallsRecordGlsErrorAndChangeNothing)
{
    const float tooShiny = 200;
    const struct {
        const char *what;
        void (*call)();
        unsigned int error;
    } cases[] = {
        {"shininess beyond 128", [] { const float s = 200; ffglMaterialfv(GL_FRONT, GL_SHININESS, &s); },
         GL_INVALID_VALUE},
        {"a negative viewport", [] { ffglViewport(0, 0, -1, 10); }, GL_INVALID_VALUE},
        {"glEnd without glBegin", [] { ffglEnd(); }, GL_INVALID_OPERATION},
        {"glBegin inside glBegin", [] { ffglBegin(GL_TRIANGLES); ffglBegin(GL_LINES); ffglEnd(); },
         GL_INVALID_OPERATION},
        {"glEndList without glNewList", [] { ffglEndList(); }, GL_INVALID_OPERATION},
        {"a list mode that is none", [] { ffglNewList(5, GL_TRIANGLES); }, GL_INVALID_ENUM},
        {"a pop from the bottom", [] { ffglPopMatrix(); }, GL_STACK_UNDERFLOW},
        {"a push past the top", [] { for (int i = 0; i < 40; i++) ffglPushMatrix(); }, GL_STACK_OVERFLOW},
        {"a lighting pop from the bottom", [] { ffglPopAttrib(); }, GL_STACK_UNDERFLOW},
    };
    for (const auto &c : cases) {
        ffglRecordReset();
        c.call();
        EXPECT_EQ(ffglGetError(), c.error) << c.what;
        EXPECT_EQ(ffglGetError(), (unsigned)GL_NO_ERROR) << c.what << ": reading the error clears it";
    }
    ffglRecordReset();
    ffglMaterialfv(GL_FRONT, GL_SHININESS, &tooShiny);
    ffglViewport(0, 0, -1, -1);
    EXPECT_EQ(ffglGetError(), (unsigned)GL_INVALID_VALUE);
    EXPECT_EQ(ffglGetError(), (unsigned)GL_NO_ERROR) << "only the first error is kept";
}

// Vertex k of a primitive stands at x = k, so that each corner drawn tells
// which vertex it is.
void numberedPrimitive(unsigned int mode, int count)
{
    ffglBegin(mode);
    for (int k = 0; k < count; k++)
        ffglVertex3f((float)k, (float)(k % 3), -1);
    ffglEnd();
}

void expectCornersInOrder(unsigned int mode, int count, size_t from)
{
    const auto &drawn = ffglRecordPrimitives();
    std::vector<uint32_t> want(ffglPrimitiveIndexCount(mode, count));
    ffglPrimitiveIndicesWide(mode, count, want.data());
    const size_t corners = mode == GL_LINES ? 2 : 3;
    ASSERT_EQ(drawn.size() - from, want.size() / corners) << "mode " << mode;
    for (size_t i = 0; i < want.size(); i++)
        ASSERT_EQ(drawn[from + i / corners].corner[i % corners].clip[0], (float)want[i]) << "mode " << mode << ", index " << i;
}

// A primitive of more vertices than one draw reaches is drawn in parts, whole
// and in order; in a list as well.
TEST_F(FfglLayer, primitivesBeyondSixteenBitIndicesAreDrawnWhole)
{
    for (unsigned int mode : {GL_TRIANGLE_STRIP, GL_POLYGON, GL_QUAD_STRIP, GL_LINES, GL_TRIANGLES}) {
        ffglRecordReset();
        numberedPrimitive(mode, 70001);
        expectCornersInOrder(mode, 70001, 0);
        EXPECT_GE(ffglRecordBatches(), 2) << "mode " << mode;
    }
    ffglRecordReset();
    const unsigned int list = ffglGenLists(1);
    ffglNewList(list, GL_COMPILE);
    numberedPrimitive(GL_TRIANGLE_STRIP, 70001);
    ffglEndList();
    EXPECT_EQ(ffglRecordStored(), 2) << "stored in two parts";
    ffglCallList(list);
    expectCornersInOrder(GL_TRIANGLE_STRIP, 70001, 0);
    EXPECT_EQ(ffglGetError(), (unsigned)GL_NO_ERROR);
}

// Primitives too long for a run but within one draw join the batch after
// what it holds already, each with its own corners; vertices given outside
// glBegin .. glEnd are dropped, and a primitive after them has only its own.
TEST_F(FfglLayer, primitivesJoinTheBatchAfterWhatItHolds)
{
    for (unsigned int mode : {GL_TRIANGLE_STRIP, GL_POLYGON, GL_QUAD_STRIP, GL_LINES, GL_TRIANGLES}) {
        ffglRecordReset();
        triangle();
        ffglVertex3f(5, 5, 5); // outside: dropped
        numberedPrimitive(mode, 100);
        ffglVertex3f(6, 6, 6);
        expectCornersInOrder(mode, 100, 1);
        EXPECT_EQ(ffglRecordBatches(), 1) << "mode " << mode;
        EXPECT_EQ(ffglRecordBatchVertices(), 103) << "mode " << mode;
    }
    EXPECT_EQ(ffglGetError(), (unsigned)GL_NO_ERROR);
}

// A primitive too long to hold is GL_OUT_OF_MEMORY, and nothing is drawn.
TEST_F(FfglLayer, aPrimitiveTooLongToHoldIsOutOfMemory)
{
    numberedPrimitive(GL_TRIANGLES, (1 << 20) + 3);
    EXPECT_EQ(ffglGetError(), (unsigned)GL_OUT_OF_MEMORY);
    EXPECT_TRUE(ffglRecordPrimitives().empty());
    triangle();
    EXPECT_EQ(ffglRecordPrimitives().size(), 1u) << "drawing goes on";
}

// Spheres of any size freeglut draws are drawn, in parts when they have more
// vertices than one draw reaches; one too large to hold is GL_OUT_OF_MEMORY,
// and negative slices or stacks GL_INVALID_VALUE.
TEST_F(FfglLayer, spheresTooLargeAreRefusedLargeOnesDrawnInParts)
{
    ffglutSolidSphere(1.0, INT_MAX, INT_MAX);
    EXPECT_EQ(ffglGetError(), (unsigned)GL_OUT_OF_MEMORY);
    ffglutSolidSphere(1.0, 70000, 70000);
    EXPECT_EQ(ffglGetError(), (unsigned)GL_OUT_OF_MEMORY);
    ffglutSolidSphere(1.0, -4, 8);
    EXPECT_EQ(ffglGetError(), (unsigned)GL_INVALID_VALUE);
    ffglutSolidSphere(1.0, 0, 8);
    EXPECT_EQ(ffglGetError(), (unsigned)GL_NO_ERROR) << "no slices: nothing to draw, as in freeglut";
    EXPECT_TRUE(ffglRecordPrimitives().empty());

    ffglTranslatef(0, 0, -5);
    ffglutSolidSphere(2.0, 400, 200); // 79,602 vertices
    const auto &drawn = ffglRecordPrimitives();
    ASSERT_EQ(drawn.size(), (size_t)200 * 400 * 2);
    EXPECT_GE(ffglRecordBatches(), 2);
    for (const auto &p : drawn)
        for (const auto &c : p.corner) {
            const float r = sqrtf(c.clip[0] * c.clip[0] + c.clip[1] * c.clip[1] + (c.clip[2] + 5) * (c.clip[2] + 5));
            ASSERT_NEAR(r, 2.0f, 1e-4) << "a corner off the sphere";
        }
    EXPECT_EQ(ffglGetError(), (unsigned)GL_NO_ERROR);
}

// A small primitive drawn once a frame after a stored draw is stored when it
// comes again, and drawn from its copy from then on, as it was drawn at first.
TEST_F(FfglLayer, aPrimitiveThatComesAgainIsDrawnFromAStoredCopy)
{
    const auto frame = [] {
        ffglPushMatrix();
        ffglTranslatef(0, 0, -5);
        ffglutSolidSphere(0.5, 8, 6);
        ffglTranslatef(1, 0, 0);
        square(0);
        ffglPopMatrix();
    };
    frame();
    const std::vector<FfglRecordedPrimitive> first = ffglRecordPrimitives();
    EXPECT_EQ(ffglRecordBatchVertices(), 4) << "the square, new, was not sent as the batch's own";
    const int stored = ffglRecordStored();
    frame();
    frame();
    const auto &all = ffglRecordPrimitives();
    EXPECT_EQ(ffglRecordBatchVertices(), 4) << "the square came again, and was sent again";
    EXPECT_EQ(ffglRecordStored(), stored + 1) << "the square was not stored once";
    ASSERT_EQ(all.size(), 3 * first.size());
    for (size_t f = 1; f < 3; f++)
        expectSamePrimitives(first, 0, all, f * first.size(), first.size());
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
