// puzzle_console_bytes.cpp -- the puzzle's help text lines up on a Shift-JIS console
#include <gtest/gtest.h>

#include <cstring>

#include "platform/console.h"
#include "puzzle/window.h"

namespace {

// On a Shift-JIS console every Japanese character, the arrows included, takes
// two bytes and two columns, so byte offsets are columns.
TEST(PuzzleConsoleText, EveryLineConvertsAndLinesUpInShiftJis)
{
    char out[256];
    for (int i = 0; i < PUZZLE_CONSOLE_LINES; i++) {
        ASSERT_TRUE(consoleConvert(puzzleConsoleText[i], CONSOLE_SHIFT_JIS, nullptr, out, sizeof out))
            << "line " << i + 1 << " would print as garbage";
        EXPECT_EQ(out[std::strlen(out) - 1], '\n') << "line " << i + 1;
        if (i < 2) {
            EXPECT_EQ(std::strlen(out), 49u) << "banner line " << i + 1 << " is not 48 columns wide";
        }
        long colon = std::strchr(out, ':') ? std::strchr(out, ':') - out : -1;
        if (i == 9 || i == 10 || i == 15) {
            EXPECT_EQ(colon, 16) << "the colon of line " << i + 1 << " is out of column 17";
        }
        if (i >= 11 && i <= 14) {
            EXPECT_EQ(colon, 18) << "the colon of line " << i + 1 << " is out of column 19";
        }
    }
}

} // namespace
