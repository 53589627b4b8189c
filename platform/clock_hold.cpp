// clock_hold.cpp -- the held spans of a clock, added up as they end
#include "platform/clock_hold.h"

void clockHoldStop(ClockHold *hold, long long now)
{
    if (hold->held)
        return;
    hold->held = true;
    hold->since = now;
}

void clockHoldGo(ClockHold *hold, long long now)
{
    if (!hold->held)
        return;
    hold->held = false;
    hold->heldMillis += now - hold->since;
}

long long clockHoldRead(const ClockHold *hold, long long now)
{
    long long reading = hold->held ? hold->since : now;
    return reading - hold->heldMillis;
}
