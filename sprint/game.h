// game.h -- the sprint as a game of the pair: its descriptor and its console text
#pragma once

#include "shell/game.h"

enum { RACE_CONSOLE_LINES = 17 };

// The banner and help text, in UTF-8, one entry per line.
extern const char *const raceConsoleText[RACE_CONSOLE_LINES];

// Title, colours, camera, rules, display and tick periods of pudwig100m.
extern const GameDescriptor sprintGame;
