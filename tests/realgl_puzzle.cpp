// realgl_puzzle.cpp -- the puzzle's frames as the real GL draws them: sky, floor, visited tile, walls
#include "tests/realgl_context.h"

#include "draw/figure.h"
#include "draw/scene.h"
#include "model/models.h"
#include "puzzle/board.h"
#include "puzzle/display.h"
#include "puzzle/game.h"
#include "puzzle/rules.h"
#include "sprint/game.h"
#include "sprint/rules.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

const RealglRgb PALE_BLUE = {230, 230, 255};

// The puzzle's window state for one test; the shared window goes back to the
// sprint's pale yellow afterwards, and the models and game state as they were.
class RealPuzzle : public ::testing::Test {
  protected:
    void SetUp() override
    {
        realglUseGame(&puzzleGame);
        savedModels = modelLists;
        savedPuzzle = puzzle;
        savedPose = figurePose;
        puzzleMarkStart(); // as start-up does
    }
    void TearDown() override
    {
        realglUseGame(&sprintGame);
        modelLists = savedModels;
        puzzle = savedPuzzle;
        figurePose = savedPose;
    }

    // One frame of puzzleDisplay. Mesa's software renderer swaps by copying, so
    // the back buffer still holds the frame after glutSwapBuffers.
    static RealglImage drawPuzzle(const char *name)
    {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        puzzleDisplay();
        RealglImage image = realglReadBack();
        realglKeep(image, name);
        return image;
    }

    // The colour of a cell's top face at (dx, dz) from its centre, with the
    // board resting under the figure at row 6, column 6.
    static RealglRgb cellTop(const RealglImage &image, int column, int row, double dx = 0, double dz = 0)
    {
        int value = stageTable[puzzle.stageIndex][row][column];
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        cameraApply();
        double wx, wy;
        realglProject(column - 6 + dx, value * 0.25 - 1.25 + 0.5, row - 6 + dz, &wx, &wy);
        glLoadIdentity();
        return realglPixel(image, (int)wx, (int)wy);
    }

    ModelLists savedModels;
    PuzzleState savedPuzzle;
    FigurePose savedPose;
};

bool isGrey(RealglRgb c) { return abs(c.r - c.g) <= 4 && abs(c.g - c.b) <= 4 && c.r < 180; }

::testing::AssertionResult looksLike(const char *what, RealglRgb c, bool ok)
{
    if (ok)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " shows as (" << c.r << ", " << c.g << ", " << c.b << ")";
}

// With every model missing the frame shows only the world; the captions'
// colours must not tint it.
TEST_F(RealPuzzle, StageSelectShowsSkyFloorVisitedStartAndWalls)
{
    modelLists = ModelLists();
    puzzle.titleDone = 1;
    puzzle.stageIndex = 0;
    puzzle.now = 1.5f;
    RealglImage image = drawPuzzle("puzzle_stage1");

    for (int corner = 0; corner < 4; corner++) {
        RealglRgb sky = realglPixel(image, corner & 1 ? 635 : 4, corner & 2 ? 475 : 4);
        EXPECT_FALSE(realglDiffers(sky, PALE_BLUE, 1)) << looksLike("the sky", sky, false).message();
    }
    RealglRgb floor = cellTop(image, 4, 4);            // stage 1's floor: rows 4-6, columns 4-6
    RealglRgb start = cellTop(image, 6, 6, 0.4, 0.15); // beside the feet, clear of the wall in front
    RealglRgb wall = cellTop(image, 4, 3);
    RealglRgb side = cellTop(image, 7, 5); // a wall to the right
    EXPECT_TRUE(looksLike("an unvisited floor tile", floor, floor.r > 220 && floor.g > 220 && floor.b > 220));
    EXPECT_TRUE(looksLike("the visited start tile", start, start.b > 200 && start.b - start.r > 60 && start.r == start.g));
    EXPECT_TRUE(looksLike("a wall", wall, isGrey(wall)));
    EXPECT_TRUE(looksLike("another wall", side, isGrey(side)));
    EXPECT_TRUE(realglDiffers(floor, start, 40)) << "visited and unvisited tiles look alike";
    EXPECT_TRUE(realglDiffers(floor, wall, 40)) << "floor and walls look alike";
}

// The title's blinking red prompt is the last caption drawn before the world:
// its emission must stay with the lettering.
TEST_F(RealPuzzle, CaptionColoursStayOffTheBoard)
{
    ASSERT_TRUE(realglLoadModels()) << "the models did not load";
    puzzle.stageIndex = 0;
    puzzle.now = 0.0f; // no prompt
    RealglImage plain = drawPuzzle("puzzle_title_even");
    puzzle.now = 1.5f; // the red prompt shows
    RealglImage prompted = drawPuzzle("puzzle_title_odd");
    struct Cell {
        const char *what;
        int column, row;
    } cells[] = {{"a floor tile", 5, 5}, {"a wall", 7, 5}, {"the wall below", 5, 7}};
    for (const Cell &c : cells) {
        RealglRgb a = cellTop(plain, c.column, c.row), b = cellTop(prompted, c.column, c.row);
        EXPECT_FALSE(realglDiffers(a, b, 0)) << c.what << " changed colour when the red prompt showed: "
                                             << looksLike("it", b, false).message();
    }
}

} // namespace
