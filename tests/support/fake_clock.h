// fake_clock.h -- a game clock that tests set by hand
#pragma once

// gameClockSeconds() returns this value until it is set again.
void fakeClockSet(float seconds);
