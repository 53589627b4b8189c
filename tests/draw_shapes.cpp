// draw_shapes.cpp -- the cube, cylinder, capsule and square as calls and eye-space geometry
#include "draw/shapes.h"
#include "tests/support/gl_record.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Formats an expected call through GlCall's own text(), so expected and recorded calls are spelled
// by the same code and differ only in name or arguments.
std::string callText(const char *name, std::vector<double> args)
{
    GlCall c;
    c.name = name;
    c.args = std::move(args);
    return c.text();
}

// The vertices of each glBegin/glEnd block, with the normal current at each.
struct Vertex {
    double eye[3];    // position in eye space
    double normal[3]; // the current normal, turned into eye space
};
// One glBegin block: its mode and its vertices in the order they were given.
struct Primitive {
    GLenum mode;
    std::vector<Vertex> vertices;
};

// Replays the record in order, keeping the current normal as GL does: it stays in force across
// vertices and blocks until the next glNormal3f. Call it after the drawing and before the next
// reset.
std::vector<Primitive> recordedPrimitives()
{
    std::vector<Primitive> out;
    // GL's initial current normal, used for vertices that come before any glNormal3f.
    double normal[3] = {0, 0, 1};
    for (const GlCall &c : glRecordCalls()) {
        if (c.name == "glBegin") {
            out.push_back({(GLenum)c.args[0], {}});
        } else if (c.name == "glNormal3f") {
            // Only the upper 3x3 part of the modelview is applied, since a direction must not be
            // moved. This holds for rotations; a non-uniform scale would need the inverse
            // transpose. The length is kept as given, so normals here need not be unit.
            for (int i = 0; i < 3; i++)
                normal[i] = c.modelview[i] * c.args[0] + c.modelview[4 + i] * c.args[1] +
                            c.modelview[8 + i] * c.args[2];
        } else if (c.name == "glVertex3f") {
            Vertex v;
            for (int i = 0; i < 3; i++) {
                v.eye[i] = c.eye[i];
                v.normal[i] = normal[i];
            }
            // Needs an earlier glBegin in the record. glEnd is not looked at, so a vertex given
            // after a block has ended joins that last block.
            out.back().vertices.push_back(v);
        }
    }
    return out;
}

double dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The angle runs from +x towards +z and is brought into 0 to 360: for x = 0, z = -1, atan2 gives
// -90 and the result is 270.
double degreesAround(double x, double z)
{
    double a = std::atan2(z, x) * 180.0 / M_PI;
    return a < 0 ? a + 360.0 : a;
}

} // namespace

TEST(Cube, FacesAreDrawnWithTheirOwnTurnMoveTurnInOrder)
{
    glRecordReset();
    drawCube(1.0f);

    std::vector<std::string> expected;
    // GL applies the last call to the vertices first, so each row reads backwards: tilt the face,
    // move it out by half the edge, turn it into place. A tilt of 180 makes a face pointing down
    // -y point up, and -90 makes it point to +z. The first two rows are top and bottom; the last
    // four go round the y axis as +z, +x, -z, -x.
    struct {
        double turn, ax, ay, moveY, moveZ, tilt;
    } faces[] = {
        {0, 1, 0, 0.5, 0, 180},
        {180, 1, 0, 0.5, 0, 180},
        {0, 0, 1, 0, 0.5, -90},
        {90, 0, 1, 0, 0.5, -90},
        {180, 0, 1, 0, 0.5, -90},
        {270, 0, 1, 0, 0.5, -90},
    };
    for (const auto &f : faces) {
        expected.push_back(callText("glPushMatrix", {}));
        expected.push_back(callText("glRotatef", {f.turn, f.ax, f.ay, 0}));
        expected.push_back(callText("glTranslatef", {0, f.moveY, f.moveZ}));
        expected.push_back(callText("glRotatef", {f.tilt, 1, 0, 0}));
        expected.push_back(callText("glPopMatrix", {}));
    }
    // Only the matrix calls are compared here, so normals and vertices are left to the next test.
    EXPECT_EQ(glRecordTexts({"glPushMatrix", "glPopMatrix", "glRotatef", "glTranslatef"}), expected)
        << "a block's faces are placed differently, so track blocks and tiles look different";
    EXPECT_EQ(glRecordMatrixDepth(), 0);
}

TEST(Cube, EdgeOneFillsMinusHalfToHalfWithEveryBevelPointingOut)
{
    glRecordReset();
    drawCube(1.0f);
    std::vector<Primitive> faces = recordedPrimitives();
    ASSERT_EQ(faces.size(), 6u);

    double low[3] = {1e9, 1e9, 1e9}, high[3] = {-1e9, -1e9, -1e9};
    // The slot is axis * 2, plus one for the negative side: a face centred on (0, 0, -0.5) sets
    // slot 4 + 1 = 5.
    bool outward[6] = {}; // +x -x +y -y +z -z covered
    for (const Primitive &face : faces) {
        EXPECT_EQ(face.mode, (GLenum)GL_POLYGON);
        ASSERT_EQ(face.vertices.size(), 4u);
        double centre[3] = {0, 0, 0};
        for (const Vertex &v : face.vertices)
            for (int i = 0; i < 3; i++) {
                centre[i] += v.eye[i] / 4;
                low[i] = std::min(low[i], v.eye[i]);
                high[i] = std::max(high[i], v.eye[i]);
            }
        for (int axis = 0; axis < 3; axis++)
            if (std::fabs(std::fabs(centre[axis]) - 0.5) < 1e-9)
                outward[axis * 2 + (centre[axis] < 0)] = true;
        for (const Vertex &v : face.vertices) {
            double towardsCorner[3] = {v.eye[0] - centre[0], v.eye[1] - centre[1], v.eye[2] - centre[2]};
            // The recorded normal is not unit, so its length is divided out; centre is 0.5 long,
            // hence the further division by 0.5. A normal such as (0.5, -1, 0.5) is 1.2247 long,
            // and 1 / 1.2247 = 0.8165 = cos 35.26 degrees.
            double length = std::sqrt(dot(v.normal, v.normal));
            // Unit corner normals lean 35.26 degrees off the face's own normal.
            EXPECT_NEAR(dot(v.normal, centre) / length / 0.5, std::cos(35.26 * M_PI / 180), 1e-4)
                << "a face is lit from inside the block";
            // The angle check above cannot tell which way a normal leans. towardsCorner lies in
            // the face, so this product sees only the sideways part of the normal.
            EXPECT_GT(dot(v.normal, towardsCorner), 0) << "a block's bevel leans inwards";
        }
    }
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(low[i], -0.5, 1e-9);
        EXPECT_NEAR(high[i], 0.5, 1e-9);
    }
    for (int i = 0; i < 6; i++)
        EXPECT_TRUE(outward[i]) << "a block misses one side, number " << i;
}

TEST(Square, FourCornersWithNormalsLeaningToEachCorner)
{
    glRecordReset();
    drawSquare(2.0f);
    // Each normal comes before its vertex, which takes the normal current at that moment, and its
    // x and z signs match the corner's. The normals are about 1.22 long, so GL_NORMALIZE must be
    // on while they are used. It is switched outside the block because GL does not allow glEnable
    // between glBegin and glEnd.
    std::vector<std::string> expected = {
        callText("glEnable", {GL_NORMALIZE}),
        callText("glBegin", {GL_POLYGON}),
        callText("glNormal3f", {-0.5, -1, 0.5}),
        callText("glVertex3f", {-1, 0, 1}),
        callText("glNormal3f", {0.5, -1, 0.5}),
        callText("glVertex3f", {1, 0, 1}),
        callText("glNormal3f", {0.5, -1, -0.5}),
        callText("glVertex3f", {1, 0, -1}),
        callText("glNormal3f", {-0.5, -1, -0.5}),
        callText("glVertex3f", {-1, 0, -1}),
        callText("glEnd", {}),
        callText("glDisable", {GL_NORMALIZE}),
    };
    EXPECT_EQ(glRecordTexts(), expected);
}

TEST(Cylinder, TwelveSegmentsPutTheFirstCornerAtFifteenDegreesAndFlatSidesOnTheAxes)
{
    glRecordReset();
    drawSolidCylinder(0.1f, 0.3f, 12);

    std::vector<std::string> texts = glRecordTexts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], callText("glEnable", {GL_NORMALIZE}));
    EXPECT_EQ(texts[1], callText("glPushMatrix", {}));
    // Half a segment, 360 / 12 / 2 = 15. A turn of -15 about y carries a corner on +x towards +z,
    // which degreesAround reads as +15.
    EXPECT_EQ(texts[2], callText("glRotatef", {-15, 0, 1, 0}));
    EXPECT_EQ(texts[texts.size() - 2], callText("glPopMatrix", {}));
    EXPECT_EQ(texts.back(), callText("glDisable", {GL_NORMALIZE}));

    std::vector<Primitive> parts = recordedPrimitives();
    ASSERT_EQ(parts.size(), 3u);
    const Primitive &side = parts[0], &bottom = parts[1], &top = parts[2];
    EXPECT_EQ(side.mode, (GLenum)GL_QUAD_STRIP);
    EXPECT_EQ(bottom.mode, (GLenum)GL_POLYGON);
    EXPECT_EQ(top.mode, (GLenum)GL_POLYGON);
    // 13 pairs for 12 segments: a quad strip does not close by itself, so the first pair is given
    // again. The caps are polygons, which do close, and have 12 corners.
    ASSERT_EQ(side.vertices.size(), 26u) << "the side does not close over its first corner";
    ASSERT_EQ(bottom.vertices.size(), 12u);
    ASSERT_EQ(top.vertices.size(), 12u);

    for (int i = 0; i <= 12; i++) {
        const Vertex &upper = side.vertices[2 * i], &lower = side.vertices[2 * i + 1];
        // The closing pair, i = 12, gives 375, which wraps to 15. No corner falls on 0 degrees,
        // where degreesAround jumps to 360 and a tolerance would not help.
        double expectedAngle = std::fmod(15.0 + 30.0 * i, 360.0);
        EXPECT_NEAR(degreesAround(upper.eye[0], upper.eye[2]), expectedAngle, 1e-4) << "corner " << i;
        EXPECT_NEAR(std::hypot(upper.eye[0], upper.eye[2]), 0.1, 1e-7);
        EXPECT_NEAR(upper.eye[1], 0.15, 1e-7);
        EXPECT_NEAR(lower.eye[1], -0.15, 1e-7);
        EXPECT_NEAR(lower.eye[0], upper.eye[0], 1e-9);
        EXPECT_NEAR(lower.eye[2], upper.eye[2], 1e-9);
        // The side normal points straight out through its corner.
        EXPECT_NEAR(degreesAround(upper.normal[0], upper.normal[2]), expectedAngle, 1e-4);
        EXPECT_NEAR(upper.normal[1], 0, 1e-9);
    }
    // Corners at +-15 degrees share their x: the side faces +x flat.
    EXPECT_NEAR(side.vertices[0].eye[0], bottom.vertices[11].eye[0], 1e-7);
    for (int i = 0; i < 12; i++) {
        EXPECT_NEAR(bottom.vertices[i].eye[1], -0.15, 1e-7);
        EXPECT_NEAR(top.vertices[i].eye[1], 0.15, 1e-7);
        EXPECT_NEAR(degreesAround(top.vertices[i].eye[0], top.vertices[i].eye[2]), 15.0 + 30.0 * i, 1e-4);
        EXPECT_NEAR(bottom.vertices[i].normal[1], -1, 1e-9) << "the bottom cap is lit from above";
        EXPECT_NEAR(top.vertices[i].normal[1], 1, 1e-9) << "the top cap is lit from below";
    }
    EXPECT_EQ(glRecordMatrixDepth(), 0);
}

TEST(Cylinder, OneOrTwoSegmentsStillDrawTheSideAndDegenerateCaps)
{
    for (int segments : {1, 2}) {
        glRecordReset();
        drawSolidCylinder(1.0f, 2.0f, segments);
        std::vector<Primitive> parts = recordedPrimitives();
        ASSERT_EQ(parts.size(), 3u);
        EXPECT_EQ(parts[0].vertices.size(), 2u * (segments + 1)) << segments << " segments";
        EXPECT_EQ(parts[1].vertices.size(), (size_t)segments);
        EXPECT_EQ(parts[2].vertices.size(), (size_t)segments);
        // Half a segment again: -180 for one segment and -90 for two. The comparison is exact, as
        // both divisions are.
        EXPECT_EQ(glRecordNamed("glRotatef")[0].args[0], -180.0 / segments);
        EXPECT_EQ(glRecordMatrixDepth(), 0);
        EXPECT_FALSE(glRecordIsEnabled(GL_NORMALIZE));
    }
}

TEST(Capsule, HangsFromPlusRadiusToBelowItsLengthAndLeavesTheTransformAtItsLowerEnd)
{
    glRecordReset();
    drawCapsule(0.3f, 0.1f);
    glVertex3f(0, 0, 0); // where the next drawing would start

    std::vector<GlCall> spheres = glRecordNamed("glutSolidSphere");
    ASSERT_EQ(spheres.size(), 2u);
    for (const GlCall &s : spheres)
        EXPECT_EQ(s.text(), callText("glutSolidSphere", {0.1f, 12, 12}));
    EXPECT_NEAR(spheres[0].eye[1], 0.0, 1e-7);
    EXPECT_NEAR(spheres[1].eye[1], -0.3, 1e-7);

    double low = 1e9, high = -1e9;
    for (const Primitive &p : recordedPrimitives())
        for (const Vertex &v : p.vertices) {
            low = std::min(low, v.eye[1]);
            high = std::max(high, v.eye[1]);
        }
    EXPECT_NEAR(high, 0.0, 1e-7) << "the cylinder does not start at the upper sphere";
    EXPECT_NEAR(low, -0.3, 1e-7) << "the cylinder does not reach the lower sphere";
    EXPECT_EQ(glRecordNamed("glBegin").size(), 3u) << "the capsule's cylinder has 12 segments once";
    // Block 1 is the bottom cap. Block 2, the top cap, also holds the probe vertex drawn above, so
    // its count would be 13.
    EXPECT_EQ(recordedPrimitives()[1].vertices.size(), 12u);

    const GlCall &probe = glRecordCalls().back();
    EXPECT_NEAR(probe.eye[0], 0.0, 1e-9);
    // The capsule's move down by its length stays in the modelview although pushes and pops
    // balance. A caller that needs its old place back must push before the call and pop after it.
    EXPECT_NEAR(probe.eye[1], -0.3, 1e-7) << "a limb hung after this one would not join it";
    EXPECT_EQ(glRecordMatrixDepth(), 0);
}

TEST(Capsule, TwoInARowHangEndToEnd)
{
    glRecordReset();
    drawCapsule(0.3f, 0.1f);
    drawCapsule(0.3f, 0.1f);
    std::vector<GlCall> spheres = glRecordNamed("glutSolidSphere");
    ASSERT_EQ(spheres.size(), 4u);
    // The first capsule's lower sphere and the second's upper sphere share one centre, at -0.3.
    EXPECT_NEAR(spheres[1].eye[1], spheres[2].eye[1], 1e-9);
    EXPECT_NEAR(spheres[3].eye[1], -0.6, 1e-6);
}

TEST(Shapes, LeaveNormalisationOffEvenWhenItWasOn)
{
    // Lambdas without captures convert to plain function pointers, which gives shapes with
    // different parameters one signature.
    struct {
        const char *name;
        void (*draw)(void);
    } shapes[] = {
        {"cylinder", [] { drawSolidCylinder(0.1f, 0.3f, 12); }},
        {"capsule", [] { drawCapsule(0.3f, 0.1f); }},
        {"cube", [] { drawCube(1.0f); }},
        {"square", [] { drawSquare(1.0f); }},
    };
    for (const auto &shape : shapes) {
        // Starting with it on shows that a shape switches normalisation off outright and does not
        // restore the earlier state, so a caller that wants it must enable it again after each
        // shape.
        for (bool onBefore : {false, true}) {
            glRecordReset();
            if (onBefore)
                glEnable(GL_NORMALIZE);
            shape.draw();
            EXPECT_FALSE(glRecordIsEnabled(GL_NORMALIZE))
                << "after a " << shape.name << ", the next model is shaded with unnormalised normals";
        }
    }
}
