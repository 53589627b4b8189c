// screen_null.cpp -- full screen where the game has no window of its own: a web
// page, whose browser already gives F11 its own full screen
#include "platform/screen.h"

int screenSpecialKey(int) { return 0; }

void screenToggleFullScreen(void) {}

void screenApplyStart(int) {}
