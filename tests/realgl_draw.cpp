// realgl_draw.cpp -- the drawing kit's solids as the real GL lights and places them
#include "tests/realgl_context.h"

#include "draw/figure.h"
#include "draw/scene.h"
#include "draw/shapes.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

const CameraOrbit SPRINT_CAMERA = {15, 0, -15, 0};

// Starts a frame under the sprint's camera.
void beginSprintFrame(void)
{
    realglOpen();
    realglBeginFrame();
    cameraInit(SPRINT_CAMERA);
    cameraApply();
}

void endFrame(void)
{
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
}

// Every drawn pixel lies inside the outline where the geometry projects.
void expectDrawnInside(const RealglBox &drawn, const RealglBox &outline, const char *what)
{
    ASSERT_GT(drawn.count, 0) << what << " is not on the screen";
    EXPECT_GE(drawn.left, outline.left - 1) << what << " spills left of where it stands";
    EXPECT_LE(drawn.right, outline.right + 1) << what << " spills right";
    EXPECT_GE(drawn.bottom, outline.bottom - 1) << what << " spills below";
    EXPECT_LE(drawn.top, outline.top + 1) << what << " spills above";
}

// A convex solid fills its outline: it reaches each side within two pixels.
void expectDrawnFilling(const RealglBox &drawn, const RealglBox &outline, const char *what)
{
    expectDrawnInside(drawn, outline, what);
    EXPECT_LE(drawn.left, outline.left + 2) << what << " is cut on the left";
    EXPECT_GE(drawn.right, outline.right - 2) << what << " is cut on the right";
    EXPECT_LE(drawn.bottom, outline.bottom + 2) << what << " is cut at the bottom";
    EXPECT_GE(drawn.top, outline.top - 2) << what << " is cut at the top";
}

} // namespace

TEST(RealCube, BlockAtTheOriginCoversTheScreenCentreAndNothingElse)
{
    beginSprintFrame();
    const double low[3] = {-0.5, -0.5, -0.5}, high[3] = {0.5, 0.5, 0.5};
    RealglBox outline = realglProjectCuboid(low, high);
    materialSelect(1);
    drawCube(1.0f);
    endFrame();
    RealglImage image = realglReadBack();
    realglKeep(image, "cube");

    EXPECT_TRUE(realglDiffers(realglPixel(image, 320, 240), REALGL_BACKGROUND))
        << "the block at the scene origin does not cover the screen centre";
    RealglBox drawn = realglDrawnBox(image);
    expectDrawnFilling(drawn, outline, "the block");
    // A block seen from above and in front shows its top and front faces.
    int area = (drawn.right - drawn.left + 1) * (drawn.top - drawn.bottom + 1);
    EXPECT_GT(drawn.count, area * 9 / 10) << "the block has holes";
}

TEST(RealCube, FacesAreShadedTowardsTheirEdges)
{
    beginSprintFrame();
    materialSelect(2);
    drawCube(4.0f);
    // The front face's vertical middle line, from just below its top edge to
    // just above its bottom edge, and a point either side of the middle.
    double top[2], middle[2], bottom[2], left[2], right[2];
    realglProject(0, 1.8, 2, &top[0], &top[1]);
    realglProject(0, 0, 2, &middle[0], &middle[1]);
    realglProject(0, -1.8, 2, &bottom[0], &bottom[1]);
    realglProject(-1.5, 0, 2, &left[0], &left[1]);
    realglProject(1.5, 0, 2, &right[0], &right[1]);
    endFrame();
    RealglImage image = realglReadBack();
    realglKeep(image, "bevel");

    auto at = [&](const double p[2]) { return realglBrightness(realglPixel(image, (int)p[0], (int)p[1])); };
    // The light stands above: the front face's upper corners lean towards it.
    // A face lit flat changes by little more than 10 over this height.
    EXPECT_GT(at(top), at(middle) + 50) << "the front face is lit flat: no bevel along its top edge";
    EXPECT_GT(at(middle), at(bottom) + 50) << "the front face is lit flat: no bevel along its bottom edge";
    EXPECT_NEAR(at(left), at(right), 12) << "the front face is lit unevenly left and right";
}

TEST(RealFigure, RunnerStandsWhereTheSprintPutsItWithItsHeadDrawn)
{
    beginSprintFrame();
    glTranslatef(3.0f, 0.5f, 0.0f); // the runner's place above the track
    // The upright figure's extent: limbs and trunk 0.1 wide (the head 0.2),
    // arms out to 0.28 + 0.1 on either side, soles at 0 and head top at 1.75.
    const double low[3] = {-0.2, 0, -0.38}, high[3] = {0.2, 1.75, 0.38};
    RealglBox outline = realglProjectCuboid(low, high);
    double head[2], headTop[2], sole[2], aboveHead[2], besideLegs[2];
    realglProject(0, 1.75, 0, &headTop[0], &headTop[1]);
    realglProject(0, 0, 0.12, &sole[0], &sole[1]); // the nearer foot
    realglProject(0, 1.55, 0, &head[0], &head[1]);
    realglProject(0, 1.9, 0, &aboveHead[0], &aboveHead[1]);
    realglProject(0.45, 0.5, 0, &besideLegs[0], &besideLegs[1]);
    FigurePose saved = figurePose;
    figurePose = FigurePose{};
    materialSelect(0);
    figureDraw(1.0f);
    figurePose = saved;
    endFrame();
    RealglImage image = realglReadBack();
    realglKeep(image, "figure");

    EXPECT_TRUE(realglDiffers(realglPixel(image, (int)head[0], (int)head[1]), REALGL_BACKGROUND))
        << "the runner has no head";
    EXPECT_FALSE(realglDiffers(realglPixel(image, (int)aboveHead[0], (int)aboveHead[1]), REALGL_BACKGROUND))
        << "something is drawn above the runner's head";
    EXPECT_FALSE(realglDiffers(realglPixel(image, (int)besideLegs[0], (int)besideLegs[1]), REALGL_BACKGROUND))
        << "something is drawn beside the runner's legs";
    RealglBox drawn = realglDrawnBox(image);
    expectDrawnInside(drawn, outline, "the runner");
    EXPECT_NEAR(drawn.top, headTop[1], 2) << "the runner's head top is not at 1.75";
    EXPECT_NEAR(drawn.bottom, sole[1], 2) << "the runner does not stand on the track";
}
