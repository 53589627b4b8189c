// sprint_console_bytes.cpp -- the sprint's help text lines up on a Shift-JIS console
#include <gtest/gtest.h>

#include <cstring>

#include "platform/console.h"
#include "sprint/window.h"

namespace {

// On a Shift-JIS console every Japanese character takes two bytes and two
// columns, so byte offsets are columns.
TEST(SprintConsoleText, EveryLineConvertsAndLinesUpInShiftJis)
{
    char out[256];
    for (int i = 0; i < RACE_CONSOLE_LINES; i++) {
        ASSERT_TRUE(consoleConvert(raceConsoleText[i], CONSOLE_SHIFT_JIS, nullptr, out, sizeof out))
            << "line " << i + 1 << " would print as garbage";
        EXPECT_EQ(out[std::strlen(out) - 1], '\n') << "line " << i + 1;
        EXPECT_EQ(std::strchr(out, '%'), nullptr) << "line " << i + 1;
        if (i < 2) {
            EXPECT_EQ(std::strlen(out), 49u) << "banner line " << i + 1 << " is not 48 columns wide";
        }
        if (i >= 9 && i <= 11) {
            EXPECT_EQ(std::strchr(out, ':') - out, 16) << "the colon of line " << i + 1 << " is out of column 17";
        }
    }
    EXPECT_STREQ(raceConsoleText[2], "\n");
    EXPECT_STREQ(raceConsoleText[7], "\n");
    EXPECT_STREQ(raceConsoleText[12], "\n");
}

} // namespace
