// usage.cpp -- the sprint's --help text: what it is, its keys and its gamepad buttons
#include "sprint/usage.h"

// Holds the sprint's help text as a private array of lines and exports it, with the program name,
// as raceUsage; unlike raceConsoleText, the entries carry no newline of their own.
static const char *const raceUsageLines[] = {
    "Usage: pudwig100m [--fullscreen] [GLUT options]",
    "       pudwig100m --help | --version",
    "A 100 m sprint: press ENTER, wait out the count-down 3-2-1, then press z and",
    "x in turn as fast as you can. Past 100 m your time is shown.",
    "",
    "Keys:",
    "  ENTER          start the count-down at the title; back to the title after",
    "                 the result",
    "  z, x           in turn: speed up (the same key twice counts once)",
    "  ESC            end the game",
    "  F11            full screen on or off",
    "",
    "Gamepad:",
    "  A or left shoulder     z",
    "  B or right shoulder    x",
    "  START                  ENTER",
    "  BACK and GUIDE do nothing.",
};

// The count comes from the array's own size, so lines can be added or removed above without a
// number to keep in step.
const GameUsage raceUsage = {
    "pudwig100m", raceUsageLines, (int)(sizeof raceUsageLines / sizeof raceUsageLines[0])};
