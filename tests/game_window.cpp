// game_window.cpp -- each game's start-up: window, callbacks, camera, models, light, then main's steps
#include <gtest/gtest.h>

#include <GL/glut.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "draw/scene.h"
#include "model/models.h"
#include "puzzle/board.h"
#include "puzzle/display.h"
#include "puzzle/game.h"
#include "puzzle/rules.h"
#include "sprint/display.h"
#include "sprint/game.h"
#include "sprint/rules.h"
#include "tests/support/gl_record.h"

namespace {

// What a player sees of each game's start-up.
struct StartUpCase {
    const char *name;
    const GameDescriptor *game;
    // Written as the GL record spells the call, title included, so that it can stand in the
    // expected list as it is; the same holds for clearColour.
    const char *createWindow; // the window's title
    const char *clearColour;  // its background
    void (*keyboard)(unsigned char, int, int);
    void (*special)(int, int, int);
    void (*display)(void);
    void (*tick)(int);
    float pitch;         // the camera's; distance 15, roll and yaw 0 in both
    const char *pitchIs; // what a wrong pitch looks like
    // Compared with the number of newlines main prints, so each entry of the help text has to end
    // in exactly one.
    int consoleLines;
};

const StartUpCase startUpCases[] = {
    {"sprint", &sprintGame, "glutCreateWindow:PUDWIG 100M()", "glClearColor(1, 1, 0.8, 1)", gameKeyboard,
     gameSpecialKey, raceDisplay, gameTick, -15.0f, "the sprint's camera is not raised 15 degrees",
     RACE_CONSOLE_LINES},
    {"puzzle", &puzzleGame, "glutCreateWindow:PUDWIG 1LINE()", "glClearColor(0.9, 0.9, 1, 1)", gameKeyboard,
     gameSpecialKey, puzzleDisplay, gameTick, -40.0f, "the board should be seen from 40 degrees above",
     PUZZLE_CONSOLE_LINES},
};

// Runs start in a fresh working directory whose dxf/ holds only an empty
// pudwig.dxf, so loadModels compiles exactly one list and reports the other
// 19 files; returns the GL calls, standard output and standard error.
std::vector<std::string> startedInFolderWithOneModel(const std::function<void()> &start, std::string *out,
                                                     std::string *errors)
{
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/game-window-XXXXXX";
    // The checks here are EXPECT and not ASSERT because an ASSERT returns without a value, which a
    // function that returns the calls can't do.
    EXPECT_NE(mkdtemp(folder), nullptr);
    const std::string dxf = std::string(folder) + "/dxf", model = dxf + "/pudwig.dxf";
    EXPECT_EQ(mkdir(dxf.c_str(), 0755), 0);
    fclose(fopen(model.c_str(), "w"));
    char here[4096];
    EXPECT_NE(getcwd(here, sizeof here), nullptr);
    // The models are opened by paths relative to the working directory, so the process has to move
    // here before start runs; the old directory is kept in here for the way back.
    EXPECT_EQ(chdir(folder), 0);

    // Record and lists are cleared just before start, so the returned calls are those of this
    // start alone and no list name from an earlier case can pass for a loaded model.
    glRecordReset();
    modelLists = ModelLists();
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    start();
    *out = ::testing::internal::GetCapturedStdout();
    *errors = ::testing::internal::GetCapturedStderr();

    // Go back first, then remove from the inside out: rmdir takes only an empty folder, so the
    // model goes before dxf and dxf before its parent. The next case can then note a working
    // directory that still exists.
    EXPECT_EQ(chdir(here), 0);
    remove(model.c_str());
    rmdir(dxf.c_str());
    rmdir(folder);
    return glRecordTexts();
}

// windowInit's own calls, which main's start-up begins with.
std::vector<std::string> windowCalls(const StartUpCase &c)
{
    // The record gives GL and GLUT constants as plain numbers, so they stand here by value. The
    // order counts: the window comes before the first list and light calls, which need its
    // context. A model file that can't be opened leaves no call, hence a single list, numbered 1.
    return {
        "glutInitWindowPosition(0, 0)",
        "glutInitWindowSize(640, 480)",
        "glutInitDisplayMode(18)",
        c.createWindow,
        c.clearColour,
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
}

// Calls windowInit alone, without main around it, so what it registers and prints can be told
// apart from what main adds. The list must match exactly: a glutInit or a display callback at this
// stage would fail.
TEST(GameStartUp, WindowThenCallbacksThenCameraModelsAndLight)
{
    for (const StartUpCase &c : startUpCases) {
        SCOPED_TRACE(c.name);
        std::string out, errors;
        const std::vector<std::string> calls =
            startedInFolderWithOneModel([&c] { windowInit(c.game); }, &out, &errors);
        EXPECT_EQ(calls, windowCalls(c));
        EXPECT_EQ(modelLists.pudwig, 1u) << "the models were not loaded into the window's context";
        // One of the absent files stands for the rest: its message must name the file and the
        // system's reason, and start-up must carry on past it, as the light calls after the models
        // show.
        EXPECT_NE(errors.find("100m.dxf : No such file or directory\n"), std::string::npos) << errors;
        EXPECT_EQ(out, "") << "the window prints nothing; main prints the help text";

        const GlutCallbacks &cb = glRecordCallbacks();
        EXPECT_EQ(cb.keyboard, c.keyboard);
        EXPECT_EQ(cb.special, c.special);
        EXPECT_EQ(cb.mouse, &onMouse);
        EXPECT_EQ(cb.motion, &onMotion);
        EXPECT_EQ(cb.display, nullptr) << "main registers the display after the window set-up";

        EXPECT_EQ(cameraOrbit.distance, 15.0f);
        EXPECT_EQ(cameraOrbit.roll, 0.0f);
        EXPECT_EQ(cameraOrbit.pitch, c.pitch) << c.pitchIs;
        EXPECT_EQ(cameraOrbit.yaw, 0.0f);
        // The list name came from the recording GL, so it is dropped here rather than left for a
        // later test to take for a loaded model.
        modelLists = ModelLists();
    }
}

// The whole program with a command line that asks for another geometry; the
// recording glutMainLoop returns at once.
std::vector<std::string> runMain(const GameDescriptor *game, std::string *out)
{
    // The arguments are writable arrays because argv holds plain char pointers, and the list ends
    // in a null pointer that the count of 3 leaves out, as for a real main.
    char name[] = "pudwig";
    char geometry[] = "-geometry";
    char size[] = "100x100+50+50";
    char *argv[] = {name, geometry, size, nullptr};
    std::string errors;
    std::vector<std::string> calls = startedInFolderWithOneModel(
        [&] { EXPECT_EQ(gameMain(game, 3, argv), 0) << "main should return 0 should the main loop ever end"; },
        out, &errors);
    modelLists = ModelLists();
    return calls;
}

// Expects glutInit, then the same calls windowInit makes by itself, then main's own four. The
// timer is armed before the main loop is entered, since a real loop would not return to do it.
TEST(GameStartUp, MainRegistersTheFramePrintsTheHelpAndArmsTheFirstTickAfter10ms)
{
    for (const StartUpCase &c : startUpCases) {
        SCOPED_TRACE(c.name);
        std::string out;
        const std::vector<std::string> calls = runMain(c.game, &out);

        std::vector<std::string> expected = {"glutInit()"};
        const std::vector<std::string> window = windowCalls(c);
        expected.insert(expected.end(), window.begin(), window.end());
        expected.insert(expected.end(),
                        {"glutReshapeFunc()", "glutDisplayFunc()", "glutTimerFunc(10, 0)", "glutMainLoop()"});
        // GLUT reads -geometry from the command line in glutInit, but the position and size set
        // afterwards replace it, so the list still asks for 640 by 480 at 0, 0 and not 100 by 100
        // at 50, 50.
        EXPECT_EQ(calls, expected) << "the command line's geometry must not reach the window";

        const GlutCallbacks &cb = glRecordCallbacks();
        EXPECT_EQ(cb.reshape, &onReshape);
        EXPECT_EQ(cb.display, c.display);
        EXPECT_EQ(cb.timer, c.tick);
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), c.consoleLines) << out;
        // The first line is taken with its newline, as the help text's entries hold theirs. Had
        // nothing been printed, find would give npos, npos + 1 wraps to 0 and the empty string
        // fails the comparison.
        EXPECT_EQ(out.substr(0, out.find('\n') + 1), c.game->consoleText[0]);
    }
}

TEST(GameStartUp, ThePuzzleMarksOnlyItsStartCellBeforeTheFirstTick)
{
    // The board is global and shared by the tests, so it is saved here and put back at the end.
    const PuzzleState atLoad = puzzle;
    // Cleared so that a 1 found there afterwards must come from this start-up and not from an
    // earlier one. The recorded main loop returns at once, so no tick has run when the cells are
    // checked.
    puzzle.visits[6][6] = 0; // as the program loads
    std::string out;
    runMain(&puzzleGame, &out);
    for (int row = 0; row < BOARD_SIZE; row++)
        for (int column = 0; column < BOARD_SIZE; column++)
            EXPECT_EQ(puzzle.visits[row][column], row == 6 && column == 6 ? 1 : 0)
                << "only the start cell should count as entered before the first move";
    puzzle = atLoad;
}

} // namespace
