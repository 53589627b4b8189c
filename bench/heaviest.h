// heaviest.h -- the phase a frame benchmark stages, for the game it is built for, and its figures' quantiles
//
// Built with BENCH_SPRINT (the sprint at full speed mid-track, mid-stride) or
// BENCH_PUZZLE (stage 11 half walked, mid-step): the heaviest frame of each.
#pragma once

#include "tests/support/stage.h"

#include <algorithm>
#include <math.h>
#include <vector>

#if defined(BENCH_SPRINT)
static const char *const benchGame = "sprint";
static const StageGame *const benchStaged = &stageSprint;
static const char *const benchPhase = "full-stride";
#elif defined(BENCH_PUZZLE)
static const char *const benchGame = "puzzle";
static const StageGame *const benchStaged = &stagePuzzle;
static const char *const benchPhase = "walking";
#else
#error "build with BENCH_SPRINT or BENCH_PUZZLE"
#endif

// The q-quantile (0..1) of the samples, nearest rank.
static inline double benchQuantile(std::vector<double> samples, double q)
{
    if (samples.empty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    return samples[(size_t)llround(q * (double)(samples.size() - 1))];
}
