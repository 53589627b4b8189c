// window.h -- the puzzle's window, callbacks and console text
#pragma once

enum { PUZZLE_CONSOLE_LINES = 21 };

// The banner and help text, in UTF-8, one entry per line.
extern const char *const puzzleConsoleText[PUZZLE_CONSOLE_LINES];

// Opens the window, registers the input callbacks, sets the camera, loads
// the models and sets up the light.
void windowInit(void);
