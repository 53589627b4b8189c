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
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <vector>

#include "draw/figure.h"
#include "draw/scene.h"

#if defined(BENCH_SPRINT)
#include "sprint/display.h"
#include "sprint/game.h"
#include "sprint/rules.h"
static const char *const benchGame = "sprint";
static const GameDescriptor *const benchDescriptor = &sprintGame;
#elif defined(BENCH_PUZZLE)
#include "puzzle/board.h"
#include "puzzle/display.h"
#include "puzzle/game.h"
#include "puzzle/rules.h"
#include "tests/support/solutions.h"
static const char *const benchGame = "puzzle";
static const GameDescriptor *const benchDescriptor = &puzzleGame;
#else
#error "build with BENCH_SPRINT or BENCH_PUZZLE"
#endif

// Monotonic wall time in microseconds.
static double benchWallMicros(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

// This thread's CPU time in microseconds.
[[maybe_unused]] static double benchCpuMicros(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

// The whole process's CPU time in microseconds: the renderer's threads too.
[[maybe_unused]] static double benchProcessCpuMicros(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

// The q-quantile (0..1) of the samples, nearest rank.
static double benchQuantile(std::vector<double> samples, double q)
{
    if (samples.empty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    size_t rank = (size_t)(q * (samples.size() - 1) + 0.5);
    return samples[rank];
}

#if defined(BENCH_SPRINT)

static RaceState heavyRace;   // the race at full speed, mid-track
static FigurePose heavyPose;  // mid-way through a stride

// Full speed, 50 m run, the running time showing, the limbs mid-swing.
static void benchHeavyPhase(void)
{
    race.started = race.running = 1; // running, not yet finished
    race.finished = 0;
    race.speed = 1.0f;
    race.countdownStart = race.finishTime = 0.0f;
    race.runStart = 4.0f;
    for (int i = 0; i < 37; i++) // 37 ticks at full speed: arms and legs mid-swing
        raceAdvance(9.87f);
    race.runDistance = 50.0f;
    heavyRace = race;
    heavyPose = figurePose;
}

[[maybe_unused]] static void benchRestore(void)
{
    race = heavyRace;
    figurePose = heavyPose;
}

static void benchDisplay(void) { raceDisplay(); }
[[maybe_unused]] static void benchTick(void) { gameTick(0); }

#else

static PuzzleState heavyPuzzle; // stage 11, half walked, mid-step
static FigurePose heavyPose;    // the step's swing

// Stage 11 chosen and started the way the keys do it, half its solution
// walked, and the next step two ticks in.
static void benchHeavyPhase(void)
{
    char path[256];
    char file[1024];
    snprintf(file, sizeof file, "%s/tests/e2e/solutions.txt", PUDWIG_SOURCE_DIR);
    if (!solutionRead(file, 11, path, sizeof path)) {
        fprintf(stderr, "frame: no solution of stage 11 in %s\n", file);
        exit(1);
    }
    puzzle.visits[puzzle.playerRow][puzzle.playerColumn] = 1;
    gameKeyboard(13, 0, 0);            // title -> stage selection
    gameSpecialKey(GLUT_KEY_UP, 0, 0); // stage 1 -> 11
    gameKeyboard(13, 0, 0);            // play
    const size_t half = strlen(path) / 2;
    float now = 20.0f;
    for (size_t i = 0; i <= half; i++) {
        gameSpecialKey(solutionArrow(path[i]), 0, 0);
        int ticks = i < half ? 5 : 2;
        for (int t = 0; t < ticks; t++)
            puzzleAdvance(now += 0.02f);
    }
    if (puzzle.stageIndex != 10 || puzzle.stepping != 1 || puzzle.falling || puzzle.cleared) {
        fprintf(stderr, "frame: stage 11 is not being walked mid-step\n");
        exit(1);
    }
    heavyPuzzle = puzzle;
    heavyPose = figurePose;
}

[[maybe_unused]] static void benchRestore(void)
{
    puzzle = heavyPuzzle;
    figurePose = heavyPose;
}

static void benchDisplay(void) { puzzleDisplay(); }
[[maybe_unused]] static void benchTick(void) { gameTick(0); }

#endif

#ifndef BENCH_NULL_GL

// Draws nothing: the benchmark calls the display callback itself.
static void benchIdleDisplay(void) {}

// The floor program's frame: clear and swap.
static void benchBareFrame(void)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

// Opens the game's window as its main does and lets the server map it.
static void benchOpen(int *argc, char **argv)
{
    glutInit(argc, argv);
    windowInit(benchDescriptor);
    glutReshapeFunc(onReshape);
    glutDisplayFunc(benchIdleDisplay);
    double until = benchWallMicros() + 300e3;
    while (benchWallMicros() < until) {
        glutMainLoopEvent();
        struct timespec pause = {0, 10 * 1000 * 1000};
        nanosleep(&pause, NULL);
    }
    onReshape(640, 480);
}

// Display callback plus glFinish, timed one frame at a time: wall time, and
// the CPU time of every thread of the process, added to *cpu.
static double benchTimedFrame(void (*draw)(void), std::vector<double> *cpu = NULL)
{
    double start = benchWallMicros(), startCpu = benchProcessCpuMicros();
    draw();
    glFinish();
    double wall = benchWallMicros() - start;
    if (cpu)
        cpu->push_back(benchProcessCpuMicros() - startCpu);
    return wall;
}

int main(int argc, char **argv)
{
    int blocks = argc > 1 ? atoi(argv[1]) : 15; // blocks of 20 game and 20 bare frames
    benchOpen(&argc, argv);
    benchHeavyPhase();
    for (int i = 0; i < 10; i++) { // warm-up: the pipeline's shaders get built
        benchTimedFrame(benchDisplay);
        benchTimedFrame(benchBareFrame);
    }
    std::vector<double> game, bare, gameCpu, bareCpu;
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
    int batches = argc > 1 ? atoi(argv[1]) : 200; // batches of frames, and of ticks
    glutInit(&argc, argv);
    windowInit(benchDescriptor);
    benchHeavyPhase();
    enum { FRAMES = 50, TICKS = 40 };
    for (int i = 0; i < FRAMES; i++) // warm-up
        benchDisplay();
    std::vector<double> frame, frameCpu, tick;
    for (int batch = 0; batch < batches; batch++) {
        benchRestore();
        double wall = benchWallMicros(), cpu = benchCpuMicros();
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
