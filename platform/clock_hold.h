// clock_hold.h -- the time a held clock leaves out: the spans while the game waited (a hidden page)
#pragma once

// The held spans of one clock, in milliseconds of its source; all zero at start.
struct ClockHold {
    long long heldMillis; // the spans that have ended, added up
    long long since;      // the source's reading when the present span began
    bool held;            // the clock stands still now
};

// Holds the clock at source reading now; a clock held already stays held from
// where it stood.
void clockHoldStop(ClockHold *hold, long long now);
// Lets a held clock run on from where it stood, at source reading now; a
// running clock runs on as it was.
void clockHoldGo(ClockHold *hold, long long now);
// What the clock shows at source reading now: the reading less every held
// span, and while held the reading where it stopped.
long long clockHoldRead(const ClockHold *hold, long long now);
