// clock.h -- the game clock: real time since the program started, less the time the game waited
#pragma once

// Seconds since start, counted in whole milliseconds of a monotonic clock, so
// that changing the system time does not disturb a race. 0 at start, never
// decreasing, and it runs on while the program waits for events.
float gameClockSeconds(void);

// Holds the clock where it stands (true) or lets it run on from there
// (false): a page that is hidden holds it, so the time it was hidden never
// counts. The desktop games never hold it.
void gameClockHold(bool held);
