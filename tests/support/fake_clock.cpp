// fake_clock.cpp -- the settable game clock linked into unit tests
#include "platform/clock.h"
#include "tests/support/fake_clock.h"

static float fakeNow = 0.0f;  // what the clock reads
static bool fakeHeld = false; // whether the game holds it

void fakeClockSet(float seconds) { fakeNow = seconds; }

float gameClockSeconds(void) { return fakeNow; }

void gameClockHold(bool held) { fakeHeld = held; }

bool fakeClockHeld(void) { return fakeHeld; }
