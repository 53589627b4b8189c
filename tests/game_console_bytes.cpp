// game_console_bytes.cpp -- each game's help text lines up on a Shift-JIS console
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/console.h"
#include "puzzle/game.h"
#include "puzzle/rules.h"
#include "sprint/game.h"
#include "sprint/rules.h"

namespace {

struct ConsoleCase {
    const char *name;
    const GameDescriptor *game;
    int lines;                 // entries of the help text
    std::vector<int> column17; // lines (from 0) whose colon stands in column 17
    std::vector<int> column19; // lines whose colon stands in column 19
    std::vector<int> blank;    // lines that are empty
};

const ConsoleCase consoleCases[] = {
    {"sprint", &sprintGame, 17, {9, 10, 11}, {}, {2, 7, 12}},
    {"puzzle", &puzzleGame, 21, {9, 10, 15}, {11, 12, 13, 14}, {2, 7, 16}},
};

bool holds(const std::vector<int> &lines, int i) { return std::find(lines.begin(), lines.end(), i) != lines.end(); }

// On a Shift-JIS console every Japanese character, the arrows included, takes
// two bytes and two columns, so byte offsets are columns. Each line is the
// format of its own print call, so none may hold a '%'.
TEST(ConsoleText, EveryLineConvertsAndLinesUpInShiftJis)
{
    char out[256];
    for (const ConsoleCase &c : consoleCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.game->consoleLines, c.lines);
        for (int i = 0; i < c.lines; i++) {
            const char *line = c.game->consoleText[i];
            ASSERT_TRUE(consoleConvert(line, CONSOLE_SHIFT_JIS, nullptr, out, sizeof out))
                << "line " << i + 1 << " would print as garbage";
            EXPECT_EQ(out[std::strlen(out) - 1], '\n') << "line " << i + 1;
            EXPECT_EQ(std::strchr(out, '%'), nullptr) << "line " << i + 1;
            if (i < 2) {
                EXPECT_EQ(std::strlen(out), 49u) << "banner line " << i + 1 << " is not 48 columns wide";
            }
            long colon = std::strchr(out, ':') ? std::strchr(out, ':') - out : -1;
            if (holds(c.column17, i)) {
                EXPECT_EQ(colon, 16) << "the colon of line " << i + 1 << " is out of column 17";
            }
            if (holds(c.column19, i)) {
                EXPECT_EQ(colon, 18) << "the colon of line " << i + 1 << " is out of column 19";
            }
            if (holds(c.blank, i)) {
                EXPECT_STREQ(line, "\n") << "line " << i + 1 << " should part the sections";
            }
        }
    }
}

} // namespace
