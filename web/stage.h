// stage.h -- staged frames of one game: its state set straight into a phase, then drawn
#pragma once

// Built for the sprint (STAGE_SPRINT) or the puzzle (STAGE_PUZZLE). The same
// staging runs in the browser page and in its desktop twin, so that frames of
// phases that move on every tick (running, mid-step) can be compared pixel for
// pixel: both programs draw the very same state.

// The game's name ("pudwig100m" or "pudwig1line") and its number of staged frames.
const char *stageGame(void);
int stageCount(void);

// Name of staged frame i (0 .. stageCount() - 1), e.g. "running".
const char *stageName(int i);

// Remembers the game's start-up state; call once after the window is open.
void stageInit(const char *solutionsPath);

// Puts the game back to its start-up state and then into staged phase i.
void stageSet(int i);

// Display callback: the game's own display callback on the staged state.
void stageDisplay(void);
