// stage.h -- either game put straight into a named phase, drawn by its own display, and the frame read back
//
// The browser's staged-frame pages and their desktop twins, the layer's frames
// against Mesa's, the lettering screenshots and the frame benchmarks all stage
// the games here, so that one phase is the same state wherever it is drawn.
// A phase is set from the state start-up leaves, the way the game's keys and
// ticks would bring it there (or, for a screen no key sequence reaches in a
// few steps, straight into the game's record).
#pragma once

#include "shell/game.h"

enum { STAGE_WIDTH = 640,
       STAGE_HEIGHT = 480 };

// One phase a game can be staged in.
struct StagePhase {
    const char *name;  // e.g. "running"; unique within its game
    void (*set)(void); // from the game's start-up state into the phase
};

// A game and every phase it can be staged in.
struct StageGame {
    const char *program;        // "pudwig100m" or "pudwig1line"
    const GameDescriptor *game; // its descriptor: window, rules, display
    const StagePhase *phases;
    int count; // entries of phases
};

extern const StageGame stageSprint;
extern const StageGame stagePuzzle;

// Reads the kept one-stroke solutions (tests/e2e/solutions.txt), which the
// puzzle's walked phases follow; returns how many stages have one.
int stageSolutions(const char *path);

// Opens game's window as its main does (GLUT, window, models, light, the
// reshape callback, a 640 x 480 projection) and notes both games' start-up
// state, the puzzle's start cell marked.
void stageOpen(const StageGame *game, int *argc, char **argv);

// Lets a desktop window server map the window before frames are read back.
void stageSettle(void);

// The phase of game called name, or -1.
int stageFind(const StageGame *game, const char *name);

// Both games back to their start-up state, game's camera, background and
// callbacks made current, then phase i of game set.
void stageSet(const StageGame *game, int i);

// Draws phase i as a player sees it: twice, each from the identity on a
// freshly set state, since a frame leaves GL state (the last material) that
// the next one starts from.
void stageDraw(const StageGame *game, int i);

// Reads the frame just drawn (the back buffer, which Mesa's swap copies and
// the layer's surface keeps) and writes it as a binary PPM, top row first.
// Returns 0 when the file cannot be written.
int stageWrite(const char *path);
