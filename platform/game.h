// game.h -- what makes one game of the pair: its descriptor, and the window and start-up both games share
#pragma once

#include "draw/scene.h"
#include "platform/gamepad.h"
#include "platform/options.h"
#include "platform/window_identity.h"

// Everything the shared start-up needs to know about one game.
struct GameDescriptor {
    const char *title;                                 // the window's title
    float clearColour[4];                              // the window's background: red, green, blue, alpha
    CameraOrbit camera;                                // where the viewer stands for the whole run
    const char *const *consoleText;                    // banner and help text, UTF-8, one entry a line
    int consoleLines;                                  // entries of consoleText
    void (*keyboard)(unsigned char key, int x, int y); // character keys
    void (*special)(int key, int x, int y);            // arrow and function keys
    void (*display)(void);                             // draws one whole frame
    void (*tick)(int value);                           // the timer callback
    void (*start)(void);                               // game state set up before the first tick, or null
    int firstTickMillis;                               // from start-up to the first tick
    int tickMillis;                                    // from one tick to the next
    const GameUsage *usage;                            // program name and --help text
    const WindowIcon *icon;                            // the window's icon for the desktop
    const GamepadMap *pad;                             // what a gamepad's buttons press
};

// Opens the game's 640 x 480 window at the screen's top left, names it for the
// desktop and gives it its icon, registers its
// input callbacks, sets its camera, loads the models and sets up the light.
void windowInit(const GameDescriptor *game);

// The whole program: answers --help and --version, hands the command line to GLUT, opens the window,
// goes full screen if asked, starts the gamepad, registers the reshape and
// display callbacks, prints the console text, sets
// up the game's state, arms the first tick and runs GLUT's loop.
int gameMain(const GameDescriptor *game, int argc, char **argv);

// Ends a key callback: a key the rules refuse (ESC) ends the program with
// status 0, any other asks for a redisplay.
void gameKeyDone(bool goOn);
// Ends a tick: re-arms the game's timer, then asks for a redisplay.
void gameTickDone(const GameDescriptor *game);
