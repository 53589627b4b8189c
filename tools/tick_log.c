/* tick_log.c -- preloaded into a game by the demo and the end-to-end tests:
 * writes a line after every run of the game's timer and after every key its
 * callbacks take, so that a script playing the game can wait for the game's
 * own ticks (the end of a step, a phase) rather than for a fixed time.
 *
 *   tick N          the timer callback has run N times
 *   key K N         the keyboard callback took character K after N ticks
 *   special K N     the special-key callback took key K after N ticks
 *
 * The lines go to the file named by PUDWIG_TICK_LOG, each written whole as
 * it happens. Without the variable it does nothing. Nothing of it is in the
 * games: they run as they do without it. */
#define _GNU_SOURCE
#include <GL/glut.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

static FILE *logFile;         /* the log, once opened */
static int logOpened;         /* the variable was read */
static long ticks;            /* runs of the timer callback so far */
static void (*gameTick)(int); /* the game's timer callback */
static void (*gameKey)(unsigned char, int, int);
static void (*gameSpecial)(int, int, int);

static FILE *logOpen(void)
{
    if (!logOpened) {
        logOpened = 1;
        const char *path = getenv("PUDWIG_TICK_LOG");
        if (path)
            logFile = fopen(path, "a");
    }
    return logFile;
}

static void *realFunction(const char *name)
{
    void *f = dlsym(RTLD_NEXT, name);
    if (!f) {
        fprintf(stderr, "tick_log: %s not found\n", name);
        exit(1);
    }
    return f;
}

static void onTick(int value)
{
    gameTick(value);
    ticks++;
    fprintf(logFile, "tick %ld\n", ticks);
    fflush(logFile);
}

static void onKey(unsigned char key, int x, int y)
{
    gameKey(key, x, y);
    fprintf(logFile, "key %d %ld\n", key, ticks);
    fflush(logFile);
}

static void onSpecial(int key, int x, int y)
{
    gameSpecial(key, x, y);
    fprintf(logFile, "special %d %ld\n", key, ticks);
    fflush(logFile);
}

/* The game re-arms its one timer from inside the tick; every arming of that
 * callback goes through onTick. */
void glutTimerFunc(unsigned int time, void (*callback)(int), int value)
{
    static void (*real)(unsigned int, void (*)(int), int);
    if (!real)
        real = (void (*)(unsigned int, void (*)(int), int))realFunction("glutTimerFunc");
    if (logOpen() && callback && (!gameTick || callback == gameTick)) {
        gameTick = callback;
        callback = onTick;
    }
    real(time, callback, value);
}

void glutKeyboardFunc(void (*callback)(unsigned char, int, int))
{
    static void (*real)(void (*)(unsigned char, int, int));
    if (!real)
        real = (void (*)(void (*)(unsigned char, int, int)))realFunction("glutKeyboardFunc");
    gameKey = callback;
    real(logOpen() && callback ? onKey : callback);
}

void glutSpecialFunc(void (*callback)(int, int, int))
{
    static void (*real)(void (*)(int, int, int));
    if (!real)
        real = (void (*)(void (*)(int, int, int)))realFunction("glutSpecialFunc");
    gameSpecial = callback;
    real(logOpen() && callback ? onSpecial : callback);
}
