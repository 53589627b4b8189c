// pad.cpp -- what the gamepad costs a tick when no pad is plugged in
//
// First the poll as the games make it before any pad can be read (SDL not
// loaded, /dev watched), then with SDL's controller support started: each
// game's poll is timed alone and together with the game's tick rules (the
// GL stand-in is the null one). Prints one line of key=value figures per
// game (CPU microseconds per tick); watching=0 where a device a pad can be
// read through is here, so the first poll already started SDL.
#include <algorithm>
#include <dlfcn.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <vector>

#include "platform/clock.h"
#include "platform/gamepad.h"
#include "puzzle/game.h"
#include "shell/game.h"
#include "sprint/game.h"

// This thread's CPU time in microseconds.
static double benchCpuMicros(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return (double)ts.tv_sec * 1e6 + (double)ts.tv_nsec / 1e3;
}

// The q-quantile (0..1) of the samples, nearest rank.
static double benchQuantile(std::vector<double> samples, double q)
{
    std::sort(samples.begin(), samples.end());
    return samples[(size_t)llround(q * (double)(samples.size() - 1))];
}

enum { BENCH_TICKS = 100 }; // ticks in a batch

// The mean CPU time of a tick in each of a number of batches: the poll, then
// the game's tick rules when given.
static std::vector<double> benchTicks(const GameDescriptor *game, bool rules, int batches)
{
    std::vector<double> means;
    gameUse(game);
    for (int batch = 0; batch < batches; batch++) {
        double start = benchCpuMicros();
        for (int i = 0; i < BENCH_TICKS; i++) {
            gamePadPresses();
            if (rules)
                game->tick(gameClockSeconds());
        }
        means.push_back((benchCpuMicros() - start) / BENCH_TICKS);
    }
    return means;
}

// With SDL started: the poll alone and with the game's tick rules; prints the
// median and p99 of a batch's mean, after the watching poll's median.
static void benchGame(const char *name, const GameDescriptor *game, int batches,
                      const std::vector<double> &watch, int watching)
{
    std::vector<double> poll = benchTicks(game, false, batches);
    std::vector<double> tick = benchTicks(game, true, batches);
    printf("game=%s pads=%d watching=%d watch_cpu_median=%.3f poll_cpu_median=%.3f poll_cpu_p99=%.3f "
           "tick_cpu_median=%.3f tick_cpu_p99=%.3f\n",
           name, gamepadCount(), watching, benchQuantile(watch, 0.5), benchQuantile(poll, 0.5),
           benchQuantile(poll, 0.99), benchQuantile(tick, 0.5), benchQuantile(tick, 0.99));
}

// Whether SDL is in this program: the bench is not linked with it, as the games are not.
static int benchSdlLoaded(void)
{
    void *library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (library)
        dlclose(library);
    return library != NULL;
}

int main(int argc, char **argv)
{
    int batches = argc > 1 ? (int)strtol(argv[1], NULL, 10) : 200;
    gamepadInitLater();
    gameUse(&sprintGame);
    gamePadPresses(); // the first poll: SDL is started only where a pad can be read
    int watching = !benchSdlLoaded();
    std::vector<double> watch[2] = {benchTicks(&sprintGame, false, batches),
                                    benchTicks(&puzzleGame, false, batches)};
    if (!gamepadInit()) {
        fprintf(stderr, "pad: SDL's controller support did not start here\n");
        return 1;
    }
    gameUse(&sprintGame);
    for (int i = 0; i < 100; i++) // warm-up: SDL's first look for devices
        gamePadPresses();
    benchGame("sprint", &sprintGame, batches, watch[0], watching);
    benchGame("puzzle", &puzzleGame, batches, watch[1], watching);
    return 0;
}
