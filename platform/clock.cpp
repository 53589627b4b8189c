// clock.cpp -- the game clock on a monotonic system clock
#include "platform/clock.h"

#include <time.h>

static long long clockMillis(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

static const long long CLOCK_START = clockMillis(); // taken as the program loads

float gameClockSeconds(void)
{
    return (float)((double)(clockMillis() - CLOCK_START) / 1000.0);
}
