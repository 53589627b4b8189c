// draw_scene.cpp -- projection, light, camera and materials as the GL receives them
#include "draw/scene.h"
#include "tests/support/gl_record.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Expected lists are compared whole with the record, so a missing, extra or reordered call fails
// just as a wrong argument does.
typedef GlNamedArgs Call;

// The viewer's place in scene coordinates, from a rigid modelview matrix.
void viewerPosition(const double m[16], double out[3])
{
    // The viewer sits at the eye-space origin, so this solves R * p + t = 0. The inverse of a
    // rotation is its transpose, hence each column of the column-major matrix is dotted with the
    // translation in m[12..14] and negated. With no turn and a translation of (0, 0, -20) the
    // viewer is at (0, 0, 20). A scaled matrix would give a wrong place.
    for (int i = 0; i < 3; i++)
        out[i] = -(m[i * 4 + 0] * m[12] + m[i * 4 + 1] * m[13] + m[i * 4 + 2] * m[14]);
}

} // namespace

TEST(Light, InitSetsTheColoursThenSwitchesTheLightOn)
{
    glRecordReset();
    lightInit();
    std::vector<Call> expected = {
        Call("glLightfv", {GL_LIGHT0, GL_DIFFUSE, 1, 1, 1, 1}),
        Call("glLightfv", {GL_LIGHT0, GL_SPECULAR, 0.4f, 0.4f, 0.4f, 1}),
        Call("glLightfv", {GL_LIGHT0, GL_AMBIENT, 0.4f, 0.4f, 0.4f, 1}),
        Call("glEnable", {GL_LIGHT0}),
    };
    EXPECT_EQ(glRecordNamedArgs(), expected);
}

TEST(Light, StandsAtTenUpEightAheadOfTheViewer)
{
    glRecordReset();
    lightPlace();
    // GL transforms a light's position by the modelview current at the glLightfv call, so the move
    // must come before it. The move (0, 2, -5) and the position (0, 8, -3) add up to (0, 10, -8)
    // in eye space.
    std::vector<Call> expected = {
        Call("glPushMatrix", {}),
        Call("glTranslatef", {0, 2, -5}),
        Call("glLightfv", {GL_LIGHT0, GL_POSITION, 0, 8, -3, 1}),
        Call("glPopMatrix", {}),
    };
    EXPECT_EQ(glRecordNamedArgs(), expected);
    // Held as a copy, so that m keeps pointing at live data to the end of the test.
    const GlCall position = glRecordNamed("glLightfv")[0];
    const double *m = position.modelview;
    const double p[3] = {0, 8, -3};
    double eye[3];
    for (int i = 0; i < 3; i++)
        eye[i] = m[i] * p[0] + m[4 + i] * p[1] + m[8 + i] * p[2] + m[12 + i];
    EXPECT_NEAR(eye[0], 0, 1e-9);
    EXPECT_NEAR(eye[1], 10, 1e-9);
    EXPECT_NEAR(eye[2], -8, 1e-9);
    EXPECT_EQ(glRecordMatrixDepth(), 0) << "the camera would be applied inside the light's frame";
}

TEST(Camera, ApplyMovesBackThenTurnsRollPitchYawNegated)
{
    glRecordReset();
    // Four different values, so that swapped angles or a wrong sign show up in the calls.
    cameraInit(CameraOrbit{20, 5, -15, 30});
    cameraApply();
    std::vector<Call> expected = {
        Call("glTranslatef", {0, 0, -20}),
        Call("glRotatef", {-5, 0, 0, 1}),
        Call("glRotatef", {15, 1, 0, 0}),
        Call("glRotatef", {-30, 0, 1, 0}),
    };
    EXPECT_EQ(glRecordNamedArgs(), expected);
}

TEST(Camera, EachGameViewsTheOriginFromAboveAtItsPitch)
{
    struct {
        const char *game;
        CameraOrbit start;
        double raised; // degrees above the horizontal
    } cases[] = {
        {"sprint", {15, 0, -15, 0}, 15},
        {"puzzle", {15, 0, -40, 0}, 40},
    };
    for (const auto &c : cases) {
        glRecordReset();
        cameraInit(c.start);
        cameraApply();
        // A probe vertex. The move back acts on it after the turns, and turns leave the origin in
        // place, so it lands at (0, 0, -15) whatever the pitch. The viewer's place is therefore
        // checked separately below.
        glVertex3f(0, 0, 0);
        const GlCall &origin = glRecordCalls().back();
        EXPECT_NEAR(origin.eye[0], 0, 1e-6) << c.game;
        EXPECT_NEAR(origin.eye[1], 0, 1e-6) << c.game << ": the scene origin is off the screen centre";
        EXPECT_NEAR(origin.eye[2], -15, 1e-6) << c.game;
        double viewer[3];
        viewerPosition(origin.modelview, viewer);
        // At 15 degrees the viewer stands at about (0, 3.88, 14.49), at 40 degrees at about (0,
        // 9.64, 11.49).
        double a = c.raised * M_PI / 180;
        EXPECT_NEAR(viewer[0], 0, 1e-5) << c.game;
        EXPECT_NEAR(viewer[1], 15 * std::sin(a), 1e-5) << c.game << ": the viewer is not raised";
        EXPECT_NEAR(viewer[2], 15 * std::cos(a), 1e-5) << c.game << ": the viewer is not in front";
    }
}

TEST(Materials, EverySlotSetsDiffuseSpecularAmbientAndShininessForBothFaces)
{
    // One row for each slot, in slot order. If MATERIAL_SLOTS grows without a new row here, the
    // extra slots are expected to have all-zero colours. Alpha is compared too.
    struct {
        float diffuse[4], specular[4], ambient[4];
    } slots[MATERIAL_SLOTS] = {
        {{0.1f, 0.1f, 0.1f, 1}, {0.2f, 0.2f, 0.2f, 0.2f}, {0.6f, 0.6f, 0.6f, 1}},
        {{1, 0.4f, 0.4f, 1}, {0.6f, 0.6f, 0.6f, 1}, {0.2f, 0.2f, 0.2f, 1}},
        {{0.4f, 1, 0.4f, 1}, {0.2f, 0.2f, 0.2f, 1}, {0.2f, 0.2f, 0.2f, 1}},
        {{0.4f, 0.4f, 1, 1}, {0.2f, 0.2f, 0.2f, 1}, {0.2f, 0.2f, 0.2f, 1}},
        {{0.6f, 0.6f, 1, 1}, {0.2f, 0.2f, 0.2f, 1}, {0.8f, 0.8f, 0.8f, 1}},
        {{0.8f, 0.8f, 1, 1}, {0.2f, 0.2f, 0.2f, 1}, {0.8f, 0.8f, 0.8f, 1}},
        {{1, 0, 0, 1}, {0.2f, 0.2f, 0.2f, 1}, {0.2f, 0.2f, 0.2f, 1}},
    };
    for (int slot = 0; slot < MATERIAL_SLOTS; slot++) {
        const auto &s = slots[slot];
        // The cast is needed because a GLenum variable inside braces would be a narrowing
        // conversion to double; the GL constants are not.
        auto colour = [](GLenum pname, const float c[4]) {
            return Call("glMaterialfv", {GL_FRONT_AND_BACK, (double)pname, c[0], c[1], c[2], c[3]});
        };
        std::vector<Call> expected = {
            colour(GL_DIFFUSE, s.diffuse),
            colour(GL_SPECULAR, s.specular),
            colour(GL_AMBIENT, s.ambient),
            Call("glMaterialf", {GL_FRONT_AND_BACK, GL_SHININESS, 80}),
        };
        glRecordReset();
        materialSelect(slot);
        EXPECT_EQ(glRecordNamedArgs(), expected) << "slot " << slot << " has the wrong colours";
    }
}

TEST(Materials, CaptionEmissionLightsTheLetteringFrontInItsColour)
{
    struct {
        const float *colour;
        // Filled from float literals, because the comparison is exact: 0.2f widened to double is
        // not equal to 0.2.
        double r, g, b;
    } cases[] = {
        {CaptionColours.red, 1, 0.2f, 0.2f},
        {CaptionColours.green, 0.2f, 1, 0.2f},
        {CaptionColours.blue, 0.2f, 0.2f, 1},
        {CaptionColours.grey, 0.1f, 0.1f, 0.1f},
    };
    for (const auto &c : cases) {
        glRecordReset();
        captionEmission(c.colour);
        std::vector<GlCall> calls = glRecordCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].args, (std::vector<double>{GL_FRONT, GL_EMISSION, c.r, c.g, c.b, 1}));
    }
}
