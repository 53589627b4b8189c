/* shim.c -- LD_PRELOAD recorder of a GLUT program's ticks, frames, start-up and memory
 *
 * Preloaded into a game or the floor program, it wraps glutTimerFunc,
 * glutDisplayFunc and glutSwapBuffers (the real ones are found with
 * dlsym(RTLD_NEXT)) and notes, without changing what the program does:
 * when each timer callback ran and the CPU time it took, how long each
 * display callback took, and when the first frame was swapped. At exit it
 * writes these, with the peak resident memory (VmHWM), to the file named by
 * PUDWIG_BENCH_OUT. PUDWIG_BENCH_EXEC_NS, set by whoever starts the program,
 * is CLOCK_MONOTONIC in nanoseconds just before the exec. With
 * PUDWIG_BENCH_FIRST_SWAP_EXIT set (to anything) the program exits right
 * after its first swap, so that a profiler's count ends at the first frame.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { SHIM_SAMPLES = 1 << 16,
       SHIM_SLOTS = 256 };

typedef void (*ShimTimer)(int);
typedef void (*ShimDisplay)(void);

static struct {
    ShimTimer callback;         /* the program's timer callback */
    int value;                  /* and its value */
} shimSlots[SHIM_SLOTS];        /* armed timers; a timer fires once */
static unsigned shimNextSlot;   /* slot the next glutTimerFunc takes */
static ShimDisplay shimDisplay; /* the program's display callback */

static long long shimTickAt[SHIM_SAMPLES];    /* monotonic ns when a tick began */
static long long shimTickCpu[SHIM_SAMPLES];   /* thread CPU ns the tick took */
static int shimTicks;                         /* ticks noted */
static long long shimFrameAt[SHIM_SAMPLES];   /* monotonic ns when a display callback began */
static long long shimFrameWall[SHIM_SAMPLES]; /* its wall time, ns */
static int shimFrames;                        /* display callbacks noted */
static long long shimFirstSwap;               /* monotonic ns of the first swap, 0 before it */

static long long shimNanos(clockid_t clock)
{
    struct timespec ts;
    clock_gettime(clock, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

/* The real entry point behind a wrapped one. */
static void *shimReal(const char *name)
{
    void *real = dlsym(RTLD_NEXT, name);
    if (!real) {
        fprintf(stderr, "shim: no %s\n", name);
        abort();
    }
    return real;
}

/* Every timer goes through here: the slot names the program's callback. */
static void shimTimerTrampoline(int slot)
{
    ShimTimer callback = shimSlots[slot].callback;
    int value = shimSlots[slot].value;
    long long at = shimNanos(CLOCK_MONOTONIC);
    long long cpu = shimNanos(CLOCK_THREAD_CPUTIME_ID);
    callback(value);
    if (shimTicks < SHIM_SAMPLES) {
        shimTickAt[shimTicks] = at;
        shimTickCpu[shimTicks] = shimNanos(CLOCK_THREAD_CPUTIME_ID) - cpu;
        shimTicks++;
    }
}

void glutTimerFunc(unsigned int millis, ShimTimer callback, int value)
{
    static void (*real)(unsigned int, ShimTimer, int);
    if (!real)
        real = (void (*)(unsigned int, ShimTimer, int))shimReal("glutTimerFunc");
    unsigned slot = shimNextSlot++ % SHIM_SLOTS;
    shimSlots[slot].callback = callback;
    shimSlots[slot].value = value;
    real(millis, shimTimerTrampoline, (int)slot);
}

/* The display callback, timed from its start to its return (its swap included). */
static void shimDisplayTrampoline(void)
{
    long long at = shimNanos(CLOCK_MONOTONIC);
    shimDisplay();
    if (shimFrames < SHIM_SAMPLES) {
        shimFrameAt[shimFrames] = at;
        shimFrameWall[shimFrames] = shimNanos(CLOCK_MONOTONIC) - at;
        shimFrames++;
    }
}

void glutDisplayFunc(ShimDisplay callback)
{
    static void (*real)(ShimDisplay);
    if (!real)
        real = (void (*)(ShimDisplay))shimReal("glutDisplayFunc");
    shimDisplay = callback;
    real(callback ? shimDisplayTrampoline : NULL);
}

void glutSwapBuffers(void)
{
    static void (*real)(void);
    if (!real)
        real = (void (*)(void))shimReal("glutSwapBuffers");
    real();
    if (shimFirstSwap == 0) {
        shimFirstSwap = shimNanos(CLOCK_MONOTONIC);
        if (getenv("PUDWIG_BENCH_FIRST_SWAP_EXIT"))
            exit(0);
    }
}

/* Peak resident memory in KiB, from /proc/self/status; 0 if unreadable. */
static long shimPeakKib(void)
{
    FILE *status = fopen("/proc/self/status", "r");
    char line[256];
    long kib = 0;
    while (status && fgets(line, sizeof line, status))
        if (strncmp(line, "VmHWM:", 6) == 0)
            kib = strtol(line + 6, NULL, 10);
    if (status)
        fclose(status);
    return kib;
}

/* Writes what was noted; runs at exit (ESC calls exit). */
__attribute__((destructor)) static void shimReport(void)
{
    const char *path = getenv("PUDWIG_BENCH_OUT");
    const char *exec = getenv("PUDWIG_BENCH_EXEC_NS");
    if (!path)
        return;
    FILE *out = fopen(path, "w");
    if (!out)
        return;
    fprintf(out, "exec %lld\n", exec ? strtoll(exec, NULL, 10) : 0LL);
    fprintf(out, "first_swap %lld\n", shimFirstSwap);
    fprintf(out, "peak_kib %ld\n", shimPeakKib());
    for (int i = 0; i < shimTicks; i++)
        fprintf(out, "tick %lld %lld\n", shimTickAt[i], shimTickCpu[i]);
    for (int i = 0; i < shimFrames; i++)
        fprintf(out, "frame %lld %lld\n", shimFrameAt[i], shimFrameWall[i]);
    fclose(out);
}
