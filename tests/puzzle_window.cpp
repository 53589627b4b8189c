// puzzle_window.cpp -- the puzzle's start-up: window, callbacks, camera, models, light, then main's steps
#include "tests/puzzle_fixture.h"

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "draw/scene.h"
#include "model/models.h"
#include "puzzle/display.h"
#include "puzzle/window.h"

// The program's entry point, renamed so that the test can call it; the
// recording glutMainLoop returns at once.
#define main puzzleMain
#include "puzzle/main.cpp"
#undef main

namespace {

// Runs start in a fresh working directory whose dxf/ holds only an empty
// pudwig.dxf, so loadModels compiles exactly one list; returns the calls.
std::vector<std::string> startedInFolderWithOneModel(void (*start)(), std::string *out)
{
    char folder[] = "/tmp/puzzle-window-XXXXXX";
    EXPECT_NE(mkdtemp(folder), nullptr);
    const std::string dxf = std::string(folder) + "/dxf", model = dxf + "/pudwig.dxf";
    EXPECT_EQ(mkdir(dxf.c_str(), 0755), 0);
    fclose(fopen(model.c_str(), "w"));
    char here[4096];
    EXPECT_NE(getcwd(here, sizeof here), nullptr);
    EXPECT_EQ(chdir(folder), 0);

    glRecordReset();
    modelLists = ModelLists();
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    start();
    *out = ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(chdir(here), 0);
    remove(model.c_str());
    rmdir(dxf.c_str());
    rmdir(folder);
    modelLists = ModelLists();
    return glRecordTexts();
}

// windowInit's own calls, which main's start-up begins with.
const std::vector<std::string> windowCalls = {
    "glutInitWindowPosition(0, 0)",
    "glutInitWindowSize(640, 480)",
    "glutInitDisplayMode(18)",
    "glutCreateWindow:PUDWIG 1LINE()",
    "glClearColor(0.9, 0.9, 1, 1)",
    "glutKeyboardFunc()",
    "glutSpecialFunc()",
    "glutMouseFunc()",
    "glutMotionFunc()",
    "glGenLists(1)", // loadModels, in the window's context: the one model file there is
    "glNewList(1, 4864)",
    "glEndList()",
    "glLightfv(16384, 4609, 1, 1, 1, 1)",
    "glLightfv(16384, 4610, 0.4, 0.4, 0.4, 1)",
    "glLightfv(16384, 4608, 0.4, 0.4, 0.4, 1)",
    "glEnable(16384)",
};

using PuzzleStartUp = PuzzleTest;

TEST_F(PuzzleStartUp, WindowThenCallbacksThenCameraModelsAndLight)
{
    std::string out;
    std::vector<std::string> calls = startedInFolderWithOneModel(windowInit, &out);
    EXPECT_EQ(calls, windowCalls);
    const GlutCallbacks &cb = glRecordCallbacks();
    EXPECT_EQ(cb.keyboard, &puzzleKeyboard);
    EXPECT_EQ(cb.special, &puzzleSpecialKey);
    EXPECT_EQ(cb.mouse, &onMouse);
    EXPECT_EQ(cb.motion, &onMotion);
    EXPECT_EQ(cameraOrbit.distance, 15.0f);
    EXPECT_EQ(cameraOrbit.roll, 0.0f);
    EXPECT_EQ(cameraOrbit.pitch, -40.0f) << "the board should be seen from 40 degrees above";
    EXPECT_EQ(cameraOrbit.yaw, 0.0f);
}

void runMain()
{
    char name[] = "pudwig1line";
    char geometry[] = "-geometry";
    char size[] = "100x100+50+50";
    char *argv[] = {name, geometry, size, nullptr};
    EXPECT_EQ(puzzleMain(3, argv), 0) << "main should return 0 should the main loop ever end";
}

TEST_F(PuzzleStartUp, MainMarksTheStartCellAndArmsTheFirstTickAfter10ms)
{
    puzzle.visits[6][6] = 0; // as the program loads
    std::string out;
    std::vector<std::string> calls = startedInFolderWithOneModel(runMain, &out);

    std::vector<std::string> expected = {"glutInit()"};
    expected.insert(expected.end(), windowCalls.begin(), windowCalls.end());
    expected.insert(expected.end(), {"glutReshapeFunc()", "glutDisplayFunc()", "glutTimerFunc(10, 0)", "glutMainLoop()"});
    EXPECT_EQ(calls, expected) << "the command line's geometry must not reach the window";

    const GlutCallbacks &cb = glRecordCallbacks();
    EXPECT_EQ(cb.reshape, &onReshape);
    EXPECT_EQ(cb.display, &puzzleDisplay);
    EXPECT_EQ(cb.timer, &puzzleTick);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), PUZZLE_CONSOLE_LINES) << out;
    EXPECT_EQ(out.substr(0, out.find('\n') + 1), puzzleConsoleText[0]);
    for (int row = 0; row < BOARD_SIZE; row++)
        for (int column = 0; column < BOARD_SIZE; column++)
            EXPECT_EQ(puzzle.visits[row][column], row == 6 && column == 6 ? 1 : 0)
                << "only the start cell should count as entered before the first move";
}

} // namespace
