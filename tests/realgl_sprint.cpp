// realgl_sprint.cpp -- the sprint's frames as the real GL draws them
#include "tests/realgl_context.h"

#include "draw/figure.h"
#include "draw/scene.h"
#include "model/models.h"
#include "sprint/display.h"
#include "sprint/game.h"
#include "sprint/rules.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

// The window as the sprint sets it up, with the models of the source tree's dxf/.
void openSprint(void)
{
    realglUseGame(&sprintGame);
    ASSERT_TRUE(realglLoadModels()) << "the models did not load";
}

// One frame of raceDisplay. Mesa's software renderer swaps by copying, so the
// back buffer still holds the frame after glutSwapBuffers.
RealglImage drawRace(const char *name)
{
    // as in the game, the frame starts from the identity that the last one left
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    raceDisplay();
    RealglImage image = realglReadBack();
    realglKeep(image, name);
    return image;
}

// Where a world point of the race lands on the window (y from the bottom).
void worldToWindow(double x, double y, double z, int *winX, int *winY)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    cameraApply();
    glRotatef(-30.0f, 0.0f, 1.0f, 0.0f);
    glTranslatef(0.5f, -1.5f, 0.0f);
    double wx, wy;
    realglProject(x, y, z, &wx, &wy);
    glLoadIdentity();
    *winX = (int)wx;
    *winY = (int)wy;
}

// The colour in the middle of the top face of block (row, column) of a track
// slid by shift.
RealglRgb blockTop(const RealglImage &image, double shift, int row, int column)
{
    int x, y;
    worldToWindow(shift + 10 - row, 0.5, column - 1, &x, &y);
    return realglPixel(image, x, y);
}

enum Tint { TINT_RED,
            TINT_GREEN,
            TINT_BLUE,
            TINT_LINE };

// What a player sees of a block's colour: its strongest channel, or the pure
// red of the start and finish lines.
Tint tintOf(RealglRgb c)
{
    if (c.r > 150 && c.g < 60 && c.b < 60)
        return TINT_LINE;
    if (c.r > c.g + 40 && c.r > c.b + 40)
        return TINT_RED;
    if (c.g > c.r + 40 && c.g > c.b + 40)
        return TINT_GREEN;
    if (c.b > c.r + 40 && c.b > c.g + 40)
        return TINT_BLUE;
    return (Tint)-1;
}

Tint tintOfSlot(int row, int column)
{
    if (row == 8 || row == 108)
        return TINT_LINE;
    return (Tint)((row + column) % 3);
}

// Pixels in a rectangle (x, y from the bottom) whose colour passes a test.
template <typename Test>
int countPixels(const RealglImage &image, int left, int bottom, int right, int top, Test test)
{
    int n = 0;
    for (int y = bottom; y <= top; y++)
        for (int x = left; x <= right; x++)
            n += test(realglPixel(image, x, y)) ? 1 : 0;
    return n;
}

bool isDark(RealglRgb c) { return realglBrightness(c) < 3 * 130 && abs(c.r - c.b) < 20; }

void setRace(int started, int running, int finished, float now, float runStart, float distance)
{
    race = RaceState{0, started, running, finished, 0.0f, distance, 0.0f, 1, 1, 0.0f, runStart, 0.0f, now};
}

TEST(RealSprint, TitleShowsTheNameOverTheStripedTrackAndTheRunnerAtTheStartLine)
{
    openSprint();
    setRace(0, 0, 0, 0.5f, 0.0f, 0.0f);
    figurePose = FigurePose();
    RealglImage image = drawRace("sprint_title");

    for (int corner : {0, 1})
        EXPECT_FALSE(realglDiffers(realglPixel(image, corner ? 636 : 3, 476), REALGL_BACKGROUND))
            << "the sky is not pale yellow";
    int title = countPixels(image, 100, 365, 540, 465, [](RealglRgb c) { return c.b > c.r + 60 && c.b > c.g + 60; });
    EXPECT_GT(title, 5000) << "the blue PUDWIG is not above the track";
    int m100 = countPixels(image, 220, 300, 420, 360, [](RealglRgb c) { return c.r > c.g + 60 && c.r > c.b + 60; });
    EXPECT_GT(m100, 1000) << "the red 100M is not under the title";

    for (int row : {8, 9, 10, 12, 15})
        for (int column = 0; column < 3; column++)
            EXPECT_EQ(tintOf(blockTop(image, 0, row, column)), tintOfSlot(row, column))
                << "block row " << row << " column " << column << " has the wrong colour";

    int x, y;
    worldToWindow(3, 0.5 + 0.8, 0, &x, &y);
    EXPECT_TRUE(isDark(realglPixel(image, x, y))) << "the runner's waist is not dark grey above row 7";
}

TEST(RealSprint, RunningFrameShowsTheTimeAndTheRunnerOverTheSlidTrack)
{
    openSprint();
    setRace(1, 1, 0, 13.5f, 10.0f, 50.0f);
    figurePose = FigurePose{10, 60, 45, 90, -45, 90, 26, 30.3f, -26, 14.7f};
    race.hipBob = 0.17f;
    RealglImage image = drawRace("sprint_running");

    int time = countPixels(image, 0, 395, 260, 455, [](RealglRgb c) { return c.r > c.g + 60 && c.r > c.b + 60; });
    EXPECT_GT(time, 500) << "the running time is not at the top left in red";
    for (int row : {59, 60, 62, 65})
        for (int column = 0; column < 3; column++)
            EXPECT_EQ(tintOf(blockTop(image, 50, row, column)), tintOfSlot(row, column))
                << "block row " << row << " column " << column << " at 50 m has the wrong colour";

    const float shift = figureGroundShift(&figurePose);
    int x, y;
    worldToWindow(3, race.hipBob + 0.5 + shift + 0.8, 0, &x, &y);
    EXPECT_TRUE(isDark(realglPixel(image, x, y))) << "the running figure's waist is not dark grey";
}

} // namespace
