// sprint_window.cpp -- the sprint's start-up: window, callbacks, camera, models, light
#include <gtest/gtest.h>

#include <GL/glut.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "draw/scene.h"
#include "model/models.h"
#include "sprint/race.h"
#include "sprint/window.h"
#include "tests/gl_record.h"

namespace {

// Runs windowInit in a working directory that holds only dxf/pudwig.dxf (empty),
// so loadModels compiles exactly one list and reports the other 19 files.
std::vector<std::string> startUpCalls(std::string *errors)
{
    // mkdtemp fills in the six X's in place, so the name has to be a writable array and not a
    // string literal.
    char folder[] = "/tmp/sprint-window-XXXXXX";
    EXPECT_NE(mkdtemp(folder), nullptr);
    const std::string dxf = std::string(folder) + "/dxf";
    EXPECT_EQ(mkdir(dxf.c_str(), 0755), 0);
    // An empty file is enough: it opens, so its list is made, and nothing is drawn between
    // glNewList and glEndList.
    fclose(fopen((dxf + "/pudwig.dxf").c_str(), "w"));
    char here[4096];
    EXPECT_NE(getcwd(here, sizeof here), nullptr);
    // The working directory belongs to the whole process, so the old one is kept in here and
    // restored before the folder is removed.
    EXPECT_EQ(chdir(folder), 0);

    // The reset makes list names start at 1 again, and the cleared modelLists ensures that a name
    // found there later comes from this run.
    glRecordReset();
    modelLists = ModelLists();
    ::testing::internal::CaptureStderr();
    windowInit();
    *errors = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(chdir(here), 0);
    // rmdir takes only empty directories, so the file goes first, then dxf, then the folder around
    // it.
    remove((dxf + "/pudwig.dxf").c_str());
    rmdir(dxf.c_str());
    rmdir(folder);
    return glRecordTexts();
}

TEST(SprintWindow, OpensTheWindowThenCallbacksThenModelsThenTheLight)
{
    std::string errors;
    const std::vector<std::string> calls = startUpCalls(&errors);
    // The whole list is compared, so an added, dropped or reordered call fails the test. Enums
    // appear as decimal numbers, and the callback calls have empty parentheses because pointers
    // are not logged.
    const std::vector<std::string> expected = {
        "glutInitWindowPosition(0, 0)",
        "glutInitWindowSize(640, 480)",
        "glutInitDisplayMode(18)",
        "glutCreateWindow:PUDWIG 100M()",
        "glClearColor(1, 1, 0.8, 1)",
        "glutKeyboardFunc()",
        "glutSpecialFunc()",
        "glutMouseFunc()",
        "glutMotionFunc()",
        "glGenLists(1)", // loadModels: the one model file there is
        "glNewList(1, 4864)",
        "glEndList()",
        "glLightfv(16384, 4609, 1, 1, 1, 1)",
        "glLightfv(16384, 4610, 0.4, 0.4, 0.4, 1)",
        "glLightfv(16384, 4608, 0.4, 0.4, 0.4, 1)",
        "glEnable(16384)",
    };
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(modelLists.pudwig, 1u) << "the models were not loaded into the window's context";
    EXPECT_NE(errors.find("100m.dxf : No such file or directory\n"), std::string::npos) << errors;

    // The logged texts cannot tell which function was registered, so the kept pointers are
    // compared here.
    const GlutCallbacks &cb = glRecordCallbacks();
    EXPECT_EQ(cb.keyboard, &raceKeyboard);
    EXPECT_EQ(cb.special, &raceSpecialKey);
    EXPECT_EQ(cb.mouse, &onMouse);
    EXPECT_EQ(cb.motion, &onMotion);
    EXPECT_EQ(cb.display, nullptr) << "main registers the display after the window set-up";

    EXPECT_EQ(cameraOrbit.distance, 15.0f);
    EXPECT_EQ(cameraOrbit.roll, 0.0f);
    EXPECT_EQ(cameraOrbit.pitch, -15.0f) << "the sprint's camera is not raised 15 degrees";
    EXPECT_EQ(cameraOrbit.yaw, 0.0f);
    // Leaves no list names behind in the global for a later test in the same process.
    modelLists = ModelLists();
}

} // namespace
