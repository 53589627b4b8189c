// fake_clock.cpp -- the settable game clock linked into unit tests
#include "platform/clock.h"
#include "tests/support/fake_clock.h"

static float fakeNow = 0.0f; // what the clock reads

void fakeClockSet(float seconds) { fakeNow = seconds; }

float gameClockSeconds(void) { return fakeNow; }
