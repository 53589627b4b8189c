// game.h -- what makes one game of the pair, and the start-up, window and GLUT callbacks both share
#pragma once

#include "draw/scene.h"
#include "platform/gamepad.h"
#include "platform/options.h"
#include "platform/window_identity.h"

// Everything that is one game's own; the shell does the rest for both.
struct GameDescriptor {
    const char *title;                              // the window's title
    float clearColour[4];                           // the window's background: red, green, blue, alpha
    CameraOrbit camera;                             // where the viewer stands for the whole run
    const char *const *consoleText;                 // banner and help text, UTF-8, one entry a line
    int consoleLines;                               // entries of consoleText
    bool (*keyboard)(unsigned char key, float now); // a character key at clock now; false ends the game
    void (*special)(int key);                       // an arrow or function key, F11 aside (may be null)
    void (*tick)(float now);                        // one tick's rules at clock reading now
    void (*display)(void);                          // draws one whole frame
    void (*start)(void);                            // game state set up before the first tick, or null
    int firstTickMillis;                            // from start-up to the first tick
    int tickMillis;                                 // from one tick to the next
    const GameUsage *usage;                         // program name and --help text
    const WindowIcon *icon;                         // the window's icon for the desktop
    const GamepadMap *pad;                          // what a gamepad's buttons press
};

// The game the callbacks below serve; windowInit sets it.
void gameUse(const GameDescriptor *game);

// Opens the game's 640 x 480 window at the screen's top left, names it for the
// desktop and gives it its icon, registers the input callbacks, sets the
// game's camera, loads the models and sets up the light.
void windowInit(const GameDescriptor *game);

// The whole program: answers --help and --version, hands the command line to
// GLUT, opens the window, goes full screen if asked, starts the gamepad,
// registers the reshape and display callbacks, prints the console text, sets
// up the game's state, arms the first tick and runs GLUT's loop.
int gameMain(const GameDescriptor *game, int argc, char **argv);

// Keyboard callback: ESC (the rule says stop) ends the program with status 0;
// any other key goes to the game's rule at a fresh clock reading, then redraws.
void gameKeyboard(unsigned char key, int x, int y);
// Special-key callback: F11 switches full screen, any other key goes to the
// game's rule; either redraws.
void gameSpecialKey(int key, int x, int y);
// Each press a pad made since the last look, handed to the keyboard or
// special-key callback as the key it stands for in the game's pad map.
void gamePadPresses(void);
// Timer callback: the pad's presses, the game's tick at a fresh clock reading,
// the timer re-armed, a redraw; while the game is held, nothing at all.
void gameTick(int value);
// Holds the game (true): its clock stands still and its ticks stop; or lets
// it go on from where it stood (false). A page holds its game while hidden;
// the desktop games are never held.
void gameHold(bool hold);

// Reshape callback: viewport and a 30 degree perspective from 1 to 80.
void onReshape(int width, int height);
// Mouse-button and motion callbacks: both games ignore the mouse.
void onMouse(int button, int state, int x, int y);
void onMotion(int x, int y);
