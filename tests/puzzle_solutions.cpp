// puzzle_solutions.cpp -- every stage can be solved, and the kept solutions solve it in play
//
// The end-to-end tests walk tests/e2e/solutions.txt: one line per stage, of
// arrow letters L, U, R and D. To write it afresh from the search below:
//   PUDWIG_WRITE_SOLUTIONS=tests/e2e/solutions.txt unit_puzzle --gtest_filter='*Solution*'
#include "tests/puzzle_fixture.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Arrow {
    char letter;
    int columnStep, rowStep;
};
const Arrow arrows[4] = {{'L', -1, 0}, {'U', 0, -1}, {'R', 1, 0}, {'D', 0, 1}};

// Depth-first search for a path from the start cell that enters every floor
// tile exactly once, moving only onto floor tiles as the game does.
bool searchPath(int stage, int column, int row, bool (&seen)[BOARD_SIZE][BOARD_SIZE], int left, std::string &path)
{
    if (left == 0)
        return true;
    for (const Arrow &a : arrows) {
        int c = column + a.columnStep, r = row + a.rowStep;
        if (stageTable[stage][r][c] != CELL_FLOOR || seen[r][c])
            continue;
        seen[r][c] = true;
        path.push_back(a.letter);
        if (searchPath(stage, c, r, seen, left - 1, path))
            return true;
        path.pop_back();
        seen[r][c] = false;
    }
    return false;
}

std::vector<std::string> keptSolutions()
{
    std::ifstream in(PUDWIG_SOURCE_DIR "/tests/e2e/solutions.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(StageSolutions, EveryStageHasAOneStrokePathFromTheStart)
{
    std::vector<std::string> found;
    for (int stage = 0; stage < STAGE_COUNT; stage++) {
        bool seen[BOARD_SIZE][BOARD_SIZE] = {};
        seen[6][6] = true;
        std::string path;
        EXPECT_TRUE(searchPath(stage, 6, 6, seen, countFloorTiles(stage) - 1, path))
            << "stage " << stage + 1 << " cannot be cleared";
        found.push_back(path);
    }
    if (const char *out = std::getenv("PUDWIG_WRITE_SOLUTIONS")) {
        std::ofstream file(out);
        for (const std::string &path : found)
            file << path << '\n';
    }
}

using KeptSolutions = PuzzleTest;

TEST_F(KeptSolutions, EachKeptSolutionClearsItsStageInPlay)
{
    std::vector<std::string> paths = keptSolutions();
    ASSERT_EQ(paths.size(), (size_t)STAGE_COUNT) << "tests/e2e/solutions.txt should hold one line per stage";
    for (int stage = 0; stage < STAGE_COUNT; stage++) {
        SetUp();
        startStage(stage);
        const std::string &path = paths[stage];
        ASSERT_EQ(path.size(), (size_t)countFloorTiles(stage) - 1) << "stage " << stage + 1;
        for (size_t i = 0; i < path.size(); i++) {
            ASSERT_NE(std::string("LURD").find(path[i]), std::string::npos) << "stage " << stage + 1;
            arrow(arrowFor(path[i]));
            ASSERT_EQ(puzzle.stepping, 1) << "stage " << stage + 1 << ": move " << i + 1 << " was refused";
            ticks(5);
            ASSERT_EQ(puzzle.cleared, 0) << "stage " << stage + 1;
        }
        ticks(1);
        EXPECT_EQ(puzzle.cleared, 1) << "stage " << stage + 1 << " was walked but not cleared";
        EXPECT_NEAR(puzzle.glideColumn, (float)puzzle.playerColumn, 1e-4) << "stage " << stage + 1;
        EXPECT_NEAR(puzzle.glideRow, (float)puzzle.playerRow, 1e-4) << "stage " << stage + 1;
    }
}

} // namespace
