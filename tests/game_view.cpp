// game_view.cpp -- the shell's reshape, mouse and motion callbacks as the GL receives them
#include "shell/game.h"
#include "tests/support/gl_record.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

typedef GlNamedArgs Call;

// The list is compared whole and in order, so an extra call fails as a missing one does. A window
// of 1000 by 500 gives the aspect 2, and the modelview must be current again at the end, or later
// drawing transforms would land in the projection.
TEST(Reshape, WholeWindowThirtyDegreesFromOneToEighty)
{
    glRecordReset();
    onReshape(1000, 500);
    std::vector<Call> expected = {
        Call("glViewport", {0, 0, 1000, 500}),
        Call("glMatrixMode", {GL_PROJECTION}),
        Call("glLoadIdentity", {}),
        Call("gluPerspective", {30, 2, 1, 80}),
        Call("glMatrixMode", {GL_MODELVIEW}),
    };
    EXPECT_EQ(glRecordNamedArgs(), expected);
}

TEST(Reshape, AspectIsTheQuotientRoundedToSinglePrecision)
{
    glRecordReset();
    onReshape(640, 480);
    std::vector<GlCall> perspective = glRecordNamed("gluPerspective");
    ASSERT_EQ(perspective.size(), 1u);
    // The quotient is taken in float and only then widened; 640 / 480 worked out in double differs
    // in its later digits and would fail this exact comparison.
    EXPECT_EQ(perspective[0].args[1], (double)(640.0f / 480.0f));
}

TEST(Reshape, AMinimisedWindowKeepsAFiniteProjection)
{
    glRecordReset();
    onReshape(640, 0);
    std::vector<GlCall> perspective = glRecordNamed("gluPerspective");
    ASSERT_EQ(perspective.size(), 1u);
    EXPECT_TRUE(std::isfinite(perspective[0].args[1])) << "a minimised window divides by zero";
    // For the aspect a height of 0 counts as 1, so 640 / 1, while the viewport checked below still
    // gets the 0.
    EXPECT_EQ(perspective[0].args[1], 640);
    EXPECT_EQ(glRecordNamed("glViewport")[0].args, (std::vector<double>{0, 0, 640, 0}));
    EXPECT_EQ(glRecordNamed("glMatrixMode").back().args[0], GL_MODELVIEW);
}

TEST(Mouse, ButtonsAndMotionChangeNothing)
{
    glRecordReset();
    onMouse(0, 0, 10, 20);
    onMotion(30, 40);
    EXPECT_TRUE(glRecordCalls().empty());
}
