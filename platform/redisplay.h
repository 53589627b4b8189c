// redisplay.h -- the redraw a key press (or a touch standing for one) asks for
#pragma once

// After an input callback has changed the game's state: asks for a redraw, so
// that the press shows at once rather than up to a tick later, where the
// platform lets a press do so without holding the game's ticks back (not in a
// page: platform/redisplay_web.cpp).
void redisplayAfterInput(void);
