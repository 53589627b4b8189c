// clock.h -- the game clock: real time since the program started
#pragma once

// Seconds since start, counted in whole milliseconds of a monotonic clock, so
// that changing the system time does not disturb a race. 0 at start, never
// decreasing, and it runs on while the program waits for events.
float gameClockSeconds(void);
