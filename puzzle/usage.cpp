// usage.cpp -- the puzzle's --help text: what it is, its keys and its gamepad buttons
#include "puzzle/usage.h"

// Supplies the text that optionsHandle prints for --help, handed over through puzzleGame's usage
// pointer. The wording is kept by hand: a change to ARROW_KEYS, STAGE_COUNT or puzzleBindings does
// not reach it.
static const char *const puzzleUsageLines[] = {
    "Usage: pudwig1line [--fullscreen] [GLUT options]",
    "       pudwig1line --help | --version",
    "A one-stroke puzzle on a 12 x 12 board: choose one of 12 stages, then walk",
    "the figure onto every floor tile exactly once. A tile entered a second time",
    "vanishes, and the figure falls.",
    "",
    "Keys:",
    "  ENTER          title -> stage selection -> play; back to the title after a",
    "                 clear or a fall",
    "  arrow keys     at the stage selection: Right +1, Left -1, Up +10,",
    "                 Down -10 (kept within 1 to 12)",
    "                 in play: one step (a key pressed while the figure still",
    "                 steps is ignored)",
    "  ESC            end the game",
    "  F11            full screen on or off",
    "",
    "Gamepad:",
    "  D-pad or left stick    the arrow keys",
    "  A or START             ENTER",
    "  BACK and GUIDE do nothing.",
};

// The name is also what windowInit passes to windowIdentitySet as WM_CLASS, so changing it changes
// how a desktop matches the window. The count comes from the array's size, 20 entries now, so
// added lines are counted without an edit here.
const GameUsage puzzleUsage = {
    "pudwig1line", puzzleUsageLines,
    (int)(sizeof puzzleUsageLines / sizeof puzzleUsageLines[0])};
