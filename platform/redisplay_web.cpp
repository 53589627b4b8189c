// redisplay_web.cpp -- a press's redraw in a page: the next tick's
//
// Chromium holds a page's timers back after a key (or touch) event that comes
// while a frame is due, until that frame has been drawn: up to a display
// refresh. A press that asked for a frame of its own would keep one due for
// its key-up, and every press would hold the game's tick back by as much.
// The tick asks for a redraw anyway, within one tick of the press (10 ms in
// the race, where a press of z or x changes nothing drawn before the next
// tick; 20 ms in the puzzle); so the press asks for none.
#include "platform/redisplay.h"

void redisplayAfterInput(void) {}
