// layer.cpp -- one game's heaviest frame drawn through the fixed-function layer onto a null device
//
// Built twice: for the sprint (BENCH_SPRINT) or the puzzle (BENCH_PUZZLE).
// The game's drawing code is built for the layer, as the web pages build it,
// and the layer hands its batches to the device below, which takes them and
// does nothing with them: what is left is the CPU cost of the game's display
// callback and of the layer under it, as on a page's thread before WebGL.
// The game is put straight into its heaviest phase -- the sprint running at
// full speed mid-track, the puzzle walking stage 11 mid-step -- and its
// display callback is called again and again on that one state.
//
// The first frames are drawn with the device checking what it is handed: a
// checksum of every batch (tables, vertices, indices, draws) and of every
// geometry stored, printed with the counts of one frame, so that two builds
// of the layer can be shown to hand the device the very same draws. The
// frames after are timed, all in benchFrames, which callgrind can count alone:
//
//   valgrind --tool=callgrind --toggle-collect=benchFrames bench/bench_layer_sprint 20
//
// usage: bench_layer_<game> [frames]   (from the source folder, where dxf/ is;
// 2000 frames unless given). Prints one line of key=value figures.
//
// Built for node as well, whose V8 runs WebAssembly as Chromium does, from
// the pages' own build of the games and the layer (web/pages.cmake), by
// web/build.sh --tests:
//
//   node --no-experimental-fetch build-web/bench/layer_sprint.js 2000
#include <GL/gl.h>
#include <GL/glut.h>

#include <algorithm>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <vector>

#include "ffgl/ffgl_device.h"
#include "bench/heaviest.h"
#include "tests/support/stage.h"

// ---- the null device ----

// A browser's WebGL gives the device its largest tables (ffgl_device.cpp).
enum { NULL_PLACEMENTS = 256,
       NULL_SHADINGS = 32 };

static bool nullChecking; // checksum what comes, and count it
static uint32_t nullSum = 2166136261u;
static long nullBatches, nullDraws, nullVertices, nullIndices, nullStores;
static int nullGeometries; // stored so far: the next one's number

static void nullHash(const void *bytes, size_t size)
{
    const unsigned char *b = (const unsigned char *)bytes;
    for (size_t i = 0; i < size; i++)
        nullSum = (nullSum ^ b[i]) * 16777619u;
}

static void nullHashInt(int value) { nullHash(&value, sizeof value); }

void ffglDeviceLimits(int *placements, int *shadings)
{
    *placements = NULL_PLACEMENTS;
    *shadings = NULL_SHADINGS;
}

int ffglDeviceStore(const FfglModelVertex *vertices, int vertexCount, const uint16_t *indices, int indexCount)
{
    if (nullChecking) {
        nullHash(vertices, (size_t)vertexCount * sizeof *vertices);
        nullHash(indices, (size_t)indexCount * sizeof *indices);
        nullStores++;
    }
    return ++nullGeometries;
}

void ffglDeviceRelease(int geometry)
{
    if (nullChecking)
        nullHashInt(-geometry);
}

void ffglDeviceDraw(const FfglBatch *batch)
{
    if (!nullChecking)
        return;
    nullHash(batch->projection->m, sizeof batch->projection->m);
    nullHash(batch->placements, (size_t)batch->placementCount * sizeof *batch->placements);
    nullHash(batch->shadings, (size_t)batch->shadingCount * sizeof *batch->shadings);
    nullHash(batch->vertices, (size_t)batch->vertexCount * sizeof *batch->vertices);
    nullHash(batch->indices, (size_t)batch->indexCount * sizeof *batch->indices);
    nullHashInt(batch->vertexAt);
    nullHashInt(batch->indexAt);
    for (int i = 0; i < batch->drawCount; i++) {
        const FfglDraw &d = batch->draws[i];
        const int fields[5] = {d.geometry, d.lines ? 1 : 0, d.firstIndex, d.indexCount, d.placement};
        nullHash(fields, sizeof fields);
    }
    nullBatches++;
    nullDraws += batch->drawCount;
    nullVertices += batch->vertexCount;
    nullIndices += batch->indexCount;
}

void ffglDeviceClearColor(float, float, float, float) {}
void ffglDeviceClear(unsigned int mask)
{
    if (nullChecking)
        nullHashInt((int)mask);
}
void ffglDeviceViewport(int, int, int, int) {}
void ffglDeviceDepthTest(bool on)
{
    if (nullChecking)
        nullHashInt(on ? 2 : 3);
}
void ffglDeviceFlush(void) {}
void ffglDeviceSwap(void) {}

// ---- the game's window calls, answered without a window ----

extern "C" {
void glutInit(int *, char **) {}
void glutInitWindowPosition(int, int) {}
void glutInitWindowSize(int, int) {}
void glutInitDisplayMode(unsigned int) {}
int glutCreateWindow(const char *) { return 1; }
void glutKeyboardFunc(void (*)(unsigned char, int, int)) {}
void glutSpecialFunc(void (*)(int, int, int)) {}
void glutMouseFunc(void (*)(int, int, int, int)) {}
void glutMotionFunc(void (*)(int, int)) {}
void glutTimerFunc(unsigned int, void (*)(int), int) {}
void glutReshapeFunc(void (*)(int, int)) {}
void glutDisplayFunc(void (*)(void)) {}
void glutMainLoop(void) {}
void glutMainLoopEvent(void) {}
void glutFullScreen(void) {}
void glutFullScreenToggle(void) {}
void glutPostRedisplay(void) {}
}

// ---- the frames ----

// This thread's CPU time in microseconds. Emscripten has no CPU clock: under
// node the monotonic clock stands for it, on a machine left otherwise idle.
static double benchCpuMicros(void)
{
    struct timespec ts;
#ifdef __EMSCRIPTEN__
    clock_gettime(CLOCK_MONOTONIC, &ts);
#else
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
#endif
    return (double)ts.tv_sec * 1e6 + (double)ts.tv_nsec / 1e3;
}

// The measured frames, in blocks of 50, each block's CPU time per frame kept.
__attribute__((noinline)) void benchFrames(int frames, std::vector<double> *perFrame)
{
    for (int done = 0; done < frames;) {
        const int block = frames - done < 50 ? frames - done : 50;
        const double start = benchCpuMicros();
        for (int i = 0; i < block; i++)
            benchStaged->game->display();
        perFrame->push_back((benchCpuMicros() - start) / block);
        done += block;
    }
}

// NOLINTNEXTLINE(bugprone-exception-escape): the figures' vector running out of memory ends the run
int main(int argc, char **argv)
{
    const int frames = argc > 1 ? (int)strtol(argv[1], NULL, 10) : 2000;
    stageOpen(benchStaged, &argc, argv);
    const int phase = stageFind(benchStaged, benchPhase);
    if (!stageSolutions("tests/e2e/solutions.txt") || phase < 0) {
        fprintf(stderr, "bench_layer: no phase %s to stage (run from the source folder)\n", benchPhase);
        return 1;
    }
    stageSet(benchStaged, phase);
    // The first frames store what the game keeps (a primitive drawn once a
    // frame is kept when it comes again, in a later frame), until one stores
    // nothing; the next two are alike.
    nullChecking = true;
    for (long before = -1; nullStores != before && nullStores < 1000;) {
        before = nullStores;
        benchStaged->game->display();
    }
    const long storesAtFirst = nullStores;
    nullBatches = nullDraws = nullVertices = nullIndices = nullStores = 0;
    for (int i = 0; i < 2; i++)
        benchStaged->game->display();
    nullChecking = false;
    std::vector<double> perFrame;
    benchFrames(frames, &perFrame);
    printf("game=%s frames=%d frame_cpu_median=%.2f frame_cpu_min=%.2f batches=%ld draws=%ld vertices=%ld "
           "indices=%ld stored_first=%ld stored_after=%ld checksum=%08x\n",
           benchGame, frames, benchQuantile(perFrame, 0.5), benchQuantile(perFrame, 0.0), nullBatches / 2,
           nullDraws / 2, nullVertices / 2, nullIndices / 2, storesAtFirst, nullStores, nullSum);
    return 0;
}
