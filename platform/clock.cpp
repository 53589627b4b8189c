// clock.cpp -- the game clock on a monotonic system clock
#include "platform/clock.h"

#include <time.h>

#include "platform/clock_hold.h"

static long long clockMillis(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

static const long long CLOCK_START = clockMillis(); // taken as the program loads
static ClockHold clockHeld;                         // the time the game waited

float gameClockSeconds(void)
{
    return (float)((double)(clockHoldRead(&clockHeld, clockMillis()) - CLOCK_START) / 1000.0);
}

void gameClockHold(bool held)
{
    if (held)
        clockHoldStop(&clockHeld, clockMillis());
    else
        clockHoldGo(&clockHeld, clockMillis());
}
