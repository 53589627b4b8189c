// touch.cpp -- the page's touch controls press the game's keys through the shell's own key callbacks
//
// web/touch.js calls these straight from its touch handlers: a touch press
// takes the road a key press takes, in the same event, and is drawn as a
// key press is (platform/redisplay_web.cpp).
#include <emscripten.h>

#include "shell/game.h"

extern "C" {

// A character key (ENTER, z, x), as the keyboard callback receives it.
EMSCRIPTEN_KEEPALIVE void touchKeyboard(int key) { gameKeyboard((unsigned char)key, 0, 0); }

// An arrow key (GLUT's special-key code), as the special-key callback receives it.
EMSCRIPTEN_KEEPALIVE void touchSpecialKey(int key) { gameSpecialKey(key, 0, 0); }

} // extern "C"
