// page.cpp -- what the page tells its game: hidden or shown again, and the canvas's new drawing buffer
//
// web/hidden.js and web/density.js call these from the page's events.
#include <GL/glut.h>
#include <emscripten.h>

#include "shell/game.h"

extern "C" {

// The page is hidden: the game waits, its clock standing still.
EMSCRIPTEN_KEEPALIVE void pageHidden(void) { gameHold(true); }

// The page shows again: the game goes on from where it stood.
EMSCRIPTEN_KEEPALIVE void pageShown(void) { gameHold(false); }

// The canvas's drawing buffer becomes width x height pixels, and the game
// hears of it as a desktop window's resize: through its reshape callback,
// then a redraw.
EMSCRIPTEN_KEEPALIVE void pageReshape(int width, int height) { glutReshapeWindow(width, height); }

} // extern "C"
