// puzzle_fixture.h -- the puzzle as start-up leaves it, and helpers that play it by its callbacks
#pragma once

#include <gtest/gtest.h>

#include <GL/glut.h>

#include <string>

#include "draw/figure.h"
#include "puzzle/board.h"
#include "puzzle/game.h"
#include "puzzle/rules.h"
#include "tests/support/fake_clock.h"
#include "tests/support/gl_record.h"

// The record and the pose as the program loads them, taken before any test runs.
inline const PuzzleState puzzleAtLoad = puzzle;
inline const FigurePose poseAtLoad = figurePose;

// Every test starts where a player starts: the title of stage 1 with the start
// cell marked, the figure at rest, the clock at 0 and an empty GL record.
class PuzzleTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        gameUse(&puzzleGame);
        puzzle = puzzleAtLoad;
        puzzleMarkStart(); // as start-up does
        figurePose = poseAtLoad;
        fakeClockSet(0.0f);
        glRecordReset();
    }

    static void enter() { gameKeyboard(13, 0, 0); }
    static void arrow(int key) { gameSpecialKey(key, 0, 0); }
    static void ticks(int count)
    {
        for (int i = 0; i < count; i++)
            gameTick(0);
    }

    // Title -> stage selection of the given index -> walking.
    static void startStage(int index)
    {
        enter();
        for (int i = 0; i < index; i++)
            arrow(GLUT_KEY_RIGHT);
        enter();
    }

    // The arrow key for one letter of a path: L, U, R or D.
    static int arrowFor(char letter)
    {
        switch (letter) {
        case 'L': return GLUT_KEY_LEFT;
        case 'U': return GLUT_KEY_UP;
        case 'R': return GLUT_KEY_RIGHT;
        default: return GLUT_KEY_DOWN;
        }
    }

    // Walks a path of arrow letters, letting each step's five ticks run out.
    static void walk(const std::string &path)
    {
        for (char letter : path) {
            arrow(arrowFor(letter));
            ticks(5);
        }
    }
};
