// pad.cpp -- what the gamepad costs a tick when no pad is plugged in
//
// SDL's controller support is started as the games start it, and each
// game's poll is timed alone and together with the game's tick rules (the
// GL stand-in is the null one). Prints one line of key=value figures per
// game (CPU microseconds per tick).
#include <algorithm>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <vector>

#include "platform/clock.h"
#include "platform/gamepad.h"
#include "puzzle/game.h"
#include "puzzle/rules.h"
#include "shell/game.h"
#include "sprint/game.h"
#include "sprint/rules.h"

// This thread's CPU time in microseconds.
static double benchCpuMicros(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

// The q-quantile (0..1) of the samples, nearest rank.
static double benchQuantile(std::vector<double> samples, double q)
{
    std::sort(samples.begin(), samples.end());
    return samples[(size_t)(q * (samples.size() - 1) + 0.5)];
}

// Batches of ticks, each the poll and its presses alone, then with the game's
// tick rules; prints the median and p99 of a batch's mean.
static void benchGame(const char *name, const GameDescriptor *game, int batches)
{
    gameUse(game);
    enum { TICKS = 100 };
    std::vector<double> poll, tick;
    for (int batch = 0; batch < batches; batch++) {
        double start = benchCpuMicros();
        for (int i = 0; i < TICKS; i++)
            gamePadPresses();
        poll.push_back((benchCpuMicros() - start) / TICKS);
        start = benchCpuMicros();
        for (int i = 0; i < TICKS; i++) {
            gamePadPresses();
            game->tick(gameClockSeconds());
        }
        tick.push_back((benchCpuMicros() - start) / TICKS);
    }
    printf("game=%s pads=%d poll_cpu_median=%.3f poll_cpu_p99=%.3f tick_cpu_median=%.3f "
           "tick_cpu_p99=%.3f\n",
           name, gamepadCount(), benchQuantile(poll, 0.5), benchQuantile(poll, 0.99),
           benchQuantile(tick, 0.5), benchQuantile(tick, 0.99));
}

int main(int argc, char **argv)
{
    int batches = argc > 1 ? atoi(argv[1]) : 200;
    if (!gamepadInit()) {
        fprintf(stderr, "pad: SDL's controller support did not start here\n");
        return 1;
    }
    gameUse(&sprintGame);
    for (int i = 0; i < 100; i++) // warm-up: SDL's first look for devices
        gamePadPresses();
    benchGame("sprint", &sprintGame, batches);
    benchGame("puzzle", &puzzleGame, batches);
    return 0;
}
