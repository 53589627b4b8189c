// screen.h -- the window in full screen or not: F11, and the choice made at start-up
#pragma once

// The special-key callbacks hand every key here first: F11 switches full
// screen on or off and returns 1 (the key is used up); other keys return 0.
int screenSpecialKey(int key);

// Switches between full screen and the window; the frame follows through
// the game's reshape callback.
void screenToggleFullScreen(void);

// After the window exists: full screen from the start when asked for.
void screenApplyStart(int fullscreen);
