// fake_clock.h -- a game clock that tests set by hand
#pragma once

// gameClockSeconds() returns this value until it is set again.
void fakeClockSet(float seconds);
// Whether the game holds the clock now (gameClockHold): the settable clock
// reads what it was set to either way.
bool fakeClockHeld(void);
