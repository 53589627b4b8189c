// frame.cpp -- one game's heaviest frame, drawn by its own display callback and timed
//
// Built four times: for the sprint (BENCH_SPRINT) or the puzzle (BENCH_PUZZLE),
// linked with the real GL or with the null stand-in (BENCH_NULL_GL). The game
// is put straight into its heaviest phase -- the sprint running at full speed
// mid-track, the puzzle walking stage 11 mid-step -- and its display callback
// is called again and again on that one state.
//
// Real GL: each frame is the display callback plus glFinish, timed alone;
// blocks of bare frames (clear and swap, the floor program's frame) alternate
// with blocks of game frames, so both see the same machine.
// Null GL: what is left is the games' own work per frame, and per tick.
//
// Prints one line of key=value figures (times in microseconds).
#include <GL/gl.h>
#include <GL/freeglut.h>

#include <algorithm>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <vector>

#include "draw/scene.h"
#include "bench/heaviest.h"
#include "tests/support/stage.h"

// Monotonic wall time in microseconds.
static double benchWallMicros(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1e6 + (double)ts.tv_nsec / 1e3;
}

// This thread's CPU time in microseconds.
[[maybe_unused]] static double benchCpuMicros(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return (double)ts.tv_sec * 1e6 + (double)ts.tv_nsec / 1e3;
}

// The whole process's CPU time in microseconds: the renderer's threads too.
[[maybe_unused]] static double benchProcessCpuMicros(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return (double)ts.tv_sec * 1e6 + (double)ts.tv_nsec / 1e3;
}

static int benchPhaseIndex; // the heaviest phase among the kit's

// Opens the game's window as its main does, with the kept solutions the
// puzzle's phase walks, and stages the heaviest phase.
static void benchOpen(int *argc, char **argv)
{
    stageOpen(benchStaged, argc, argv);
    char file[1024];
    snprintf(file, sizeof file, "%s/tests/e2e/solutions.txt", PUDWIG_SOURCE_DIR);
    benchPhaseIndex = stageFind(benchStaged, benchPhase);
    if (!stageSolutions(file) || benchPhaseIndex < 0) {
        fprintf(stderr, "frame: no phase %s to stage\n", benchPhase);
        exit(1);
    }
    stageSet(benchStaged, benchPhaseIndex);
}

// Back to the heaviest phase after ticks moved the game on.
[[maybe_unused]] static void benchRestore(void)
{
    stageSet(benchStaged, benchPhaseIndex);
}

static void benchDisplay(void) { benchStaged->game->display(); }
[[maybe_unused]] static void benchTick(void) { gameTick(0); }

#ifndef BENCH_NULL_GL

// The floor program's frame: clear and swap.
static void benchBareFrame(void)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

// Display callback plus glFinish, timed one frame at a time: wall time, and
// the CPU time of every thread of the process, added to *cpu.
static double benchTimedFrame(void (*draw)(void), std::vector<double> *cpu = NULL)
{
    double start = benchWallMicros();
    double startCpu = benchProcessCpuMicros();
    draw();
    glFinish();
    double wall = benchWallMicros() - start;
    if (cpu)
        cpu->push_back(benchProcessCpuMicros() - startCpu);
    return wall;
}

int main(int argc, char **argv)
{
    int blocks = argc > 1 ? (int)strtol(argv[1], NULL, 10) : 15; // blocks of 20 game and 20 bare frames
    benchOpen(&argc, argv);
    stageSettle(); // the server maps the window
    stageSet(benchStaged, benchPhaseIndex);
    for (int i = 0; i < 10; i++) { // warm-up: the pipeline's shaders get built
        benchTimedFrame(benchDisplay);
        benchTimedFrame(benchBareFrame);
    }
    std::vector<double> game;
    std::vector<double> bare;
    std::vector<double> gameCpu;
    std::vector<double> bareCpu;
    for (int block = 0; block < blocks; block++) {
        for (int i = 0; i < 20; i++)
            game.push_back(benchTimedFrame(benchDisplay, &gameCpu));
        glutMainLoopEvent();
        for (int i = 0; i < 20; i++)
            bare.push_back(benchTimedFrame(benchBareFrame, &bareCpu));
        glutMainLoopEvent();
    }
    printf("game=%s gl=real frames=%zu frame_median=%.1f frame_p99=%.1f frame_cpu_median=%.1f "
           "bare_median=%.1f bare_p99=%.1f bare_cpu_median=%.1f renderer=\"%s\"\n",
           benchGame, game.size(), benchQuantile(game, 0.5), benchQuantile(game, 0.99),
           benchQuantile(gameCpu, 0.5), benchQuantile(bare, 0.5), benchQuantile(bare, 0.99),
           benchQuantile(bareCpu, 0.5), (const char *)glGetString(GL_RENDERER));
    return 0;
}

#else

int main(int argc, char **argv)
{
    int batches = argc > 1 ? (int)strtol(argv[1], NULL, 10) : 200; // batches of frames, and of ticks
    benchOpen(&argc, argv);
    // clang-format off
    enum { FRAMES = 50, TICKS = 40 };
    // clang-format on
    for (int i = 0; i < FRAMES; i++) // warm-up
        benchDisplay();
    std::vector<double> frame;
    std::vector<double> frameCpu;
    std::vector<double> tick;
    for (int batch = 0; batch < batches; batch++) {
        benchRestore();
        double wall = benchWallMicros();
        double cpu = benchCpuMicros();
        for (int i = 0; i < FRAMES; i++)
            benchDisplay();
        frame.push_back((benchWallMicros() - wall) / FRAMES);
        frameCpu.push_back((benchCpuMicros() - cpu) / FRAMES);
        benchRestore();
        cpu = benchCpuMicros();
        for (int i = 0; i < TICKS; i++) // 40 ticks stay mid-track and on stage 11
            benchTick();
        tick.push_back((benchCpuMicros() - cpu) / TICKS);
    }
    printf("game=%s gl=null frame_median=%.3f frame_p99=%.3f frame_cpu_median=%.3f "
           "tick_cpu_median=%.4f tick_cpu_p99=%.4f\n",
           benchGame, benchQuantile(frame, 0.5), benchQuantile(frame, 0.99),
           benchQuantile(frameCpu, 0.5), benchQuantile(tick, 0.5), benchQuantile(tick, 0.99));
    return 0;
}

#endif
