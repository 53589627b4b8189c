// window.h -- the sprint's window, callbacks and console text
#pragma once

enum { RACE_CONSOLE_LINES = 17 };

// The banner and help text, in UTF-8, one entry per line.
extern const char *const raceConsoleText[RACE_CONSOLE_LINES];

// Opens the window, registers the input callbacks, sets the camera, loads
// the models and sets up the light.
void windowInit(void);
