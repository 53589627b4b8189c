// platform_screen.cpp -- F11 switches full screen on and off; other keys go on to the game
#include <gtest/gtest.h>

#include <GL/glut.h>

#include <string>
#include <vector>

#include "platform/screen.h"
#include "tests/support/gl_record.h"

namespace {

TEST(Screen, F11AloneTogglesFullScreen)
{
    struct Case {
        int key;
        int used;
    } cases[] = {
        {GLUT_KEY_F11, 1},
        {GLUT_KEY_F10, 0},
        {GLUT_KEY_F12, 0},
        {GLUT_KEY_F1, 0},
        {GLUT_KEY_LEFT, 0},
        {GLUT_KEY_UP, 0},
        {GLUT_KEY_RIGHT, 0},
        {GLUT_KEY_DOWN, 0},
    };
    for (const Case &c : cases) {
        // Without this the calls recorded for the previous key would still be in the list compared
        // below.
        glRecordReset();
        EXPECT_EQ(screenSpecialKey(c.key), c.used) << "special key " << c.key;
        std::vector<std::string> expected;
        if (c.used)
            expected.push_back("glutFullScreenToggle()");
        // The whole record is compared, so a key left to the game must cause no recorded call at
        // all: for F10 the expected list stays empty.
        EXPECT_EQ(glRecordTexts(), expected) << "special key " << c.key;
    }
}

TEST(Screen, FullScreenFromTheStartOnlyWhenAskedFor)
{
    glRecordReset();
    screenApplyStart(0);
    EXPECT_TRUE(glRecordTexts().empty());
    // The record is not reset in between, so the single entry expected next covers both calls.
    screenApplyStart(1);
    EXPECT_EQ(glRecordTexts(), std::vector<std::string>{"glutFullScreen()"});
}

} // namespace
