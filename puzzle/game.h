// game.h -- the puzzle as a game of the pair: its descriptor and its console text
#pragma once

#include "shell/game.h"

enum { PUZZLE_CONSOLE_LINES = 21 };

// The banner and help text, in UTF-8, one entry per line.
extern const char *const puzzleConsoleText[PUZZLE_CONSOLE_LINES];

// Title, colours, camera, rules, display, start-up step and tick periods of pudwig1line.
extern const GameDescriptor puzzleGame;
