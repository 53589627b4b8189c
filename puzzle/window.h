// window.h -- the puzzle's window, callbacks and console text
#pragma once

enum { PUZZLE_CONSOLE_LINES = 21 };

extern const char *const puzzleConsoleText[PUZZLE_CONSOLE_LINES];

void windowInit(void);
