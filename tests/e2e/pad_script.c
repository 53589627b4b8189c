/* pad_script.c -- preloaded into a game under test: plugs in a virtual game
 * controller and presses its buttons as a script says.
 *
 * The game's own SDL_PollEvent calls are wrapped: once the game has SDL's
 * controller support up, each call first carries the script on, then polls
 * as usual. The script is a file the test appends lines to
 * (PUDWIG_PAD_SCRIPT); after each line is carried out, "done N" is appended
 * to PUDWIG_PAD_LOG (N counts lines from 1). Words of a line, in order:
 *
 *   attach             plug the pad in; done once the game has opened it
 *   detach             pull it out
 *   a b x y back guide start leftstick rightstick leftshoulder rightshoulder
 *   up down left right
 *                      press a button and let it go
 *   +NAME, -NAME       hold a button down, let it go
 *   lx=V, ly=V         move the left stick's x or y axis to V (-32768..32767)
 *   a number           wait that many milliseconds
 *
 * Each change is handed to SDL at once (SDL_PumpEvents), so presses made
 * between two of the game's polls all reach it, in order, as a real pad's
 * do. Waits add up from the time the line began: a game whose ticks run late
 * gets the presses it missed at its next poll, and the script keeps its pace.
 *
 * Without both variables it does nothing. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "tests/support/virtual_pad.h"

static const char *const buttonNames[SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1] = {
    // clang-format off
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick",
    "leftshoulder", "rightshoulder", "up", "down", "left", "right",
    // clang-format on
};

static FILE *script;          /* the test's lines, read as they come */
static FILE *log_file;        /* "done N" after each line */
static char line[65536];      /* the line being carried out */
static size_t at;             /* where in it the next word starts */
static int have_line;         /* a line is being carried out */
static int lines_done;        /* lines carried out */
static int opened;            /* the variables were read */
static SDL_Joystick *pad;     /* the virtual pad while plugged in */
static SDL_JoystickID pad_id; /* its instance number */
static int opening;           /* waiting for the game to open the pad just plugged in */
static double script_time;    /* where the script's waits have got to (ms) */

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static void say(const char *what, const char *word)
{
    fprintf(log_file, "%s %s\n", what, word);
    fflush(log_file);
}

static void attach(void)
{
    pad = virtualPadAttach("scripted pad");
    if (!pad) {
        say("error attach:", SDL_GetError());
        return;
    }
    pad_id = SDL_JoystickInstanceID(pad);
    opening = 1;
}

static void detach(void)
{
    if (!pad)
        return;
    virtualPadDetach(pad);
    pad = NULL;
    SDL_PumpEvents();
}

static int button_of(const char *name)
{
    for (int i = 0; i <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT; i++)
        if (strcmp(name, buttonNames[i]) == 0)
            return i;
    return -1;
}

/* Carries out one word; returns 0 when the script must stop until a later poll. */
static int carry_out(const char *word)
{
    int button;
    if (word[0] >= '0' && word[0] <= '9') {
        script_time += atof(word);
        return 0;
    }
    if (strcmp(word, "attach") == 0) {
        attach();
        return 0;
    }
    if (strcmp(word, "detach") == 0) {
        detach();
        return 1;
    }
    if (!pad) {
        say("error no pad for", word);
        return 1;
    }
    if ((word[0] == 'l') && (word[1] == 'x' || word[1] == 'y') && word[2] == '=') {
        SDL_JoystickSetVirtualAxis(pad, word[1] == 'x' ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY,
                                   (Sint16)atoi(word + 3));
    } else if ((word[0] == '+' || word[0] == '-') && (button = button_of(word + 1)) >= 0) {
        SDL_JoystickSetVirtualButton(pad, button, word[0] == '+');
    } else if ((button = button_of(word)) >= 0) {
        SDL_JoystickSetVirtualButton(pad, button, 1);
        SDL_PumpEvents();
        SDL_JoystickSetVirtualButton(pad, button, 0);
    } else {
        say("error unknown word", word);
    }
    SDL_PumpEvents();
    return 1;
}

/* Reads the next whole line of the script, if the test has written one. */
static int next_line(void)
{
    long start = ftell(script);
    if (!fgets(line, sizeof line, script) || !strchr(line, '\n')) {
        clearerr(script);
        fseek(script, start, SEEK_SET); /* not yet whole: read again later */
        return 0;
    }
    at = 0;
    return 1;
}

static void carry_on(void)
{
    if (opening) {
        if (!SDL_GameControllerFromInstanceID(pad_id))
            return;
        opening = 0;
    }
    for (;;) {
        if (!have_line) {
            if (!next_line())
                return;
            have_line = 1;
            script_time = now_ms();
        }
        if (now_ms() < script_time)
            return;
        char word[64];
        int length = 0;
        at += strspn(line + at, " \t\r\n");
        while (line[at] && !strchr(" \t\r\n", line[at]) && length < (int)sizeof word - 1)
            word[length++] = line[at++];
        word[length] = '\0';
        if (length == 0) {
            have_line = 0;
            fprintf(log_file, "done %d\n", ++lines_done);
            fflush(log_file);
            continue;
        }
        if (!carry_out(word))
            return;
    }
}

int SDL_PollEvent(SDL_Event *event)
{
    static int (*real_poll)(SDL_Event *);
    if (!real_poll)
        real_poll = (int (*)(SDL_Event *))dlsym(RTLD_NEXT, "SDL_PollEvent");
    if (!opened) {
        opened = 1;
        const char *script_path = getenv("PUDWIG_PAD_SCRIPT");
        const char *log_path = getenv("PUDWIG_PAD_LOG");
        if (script_path && log_path) {
            script = fopen(script_path, "r");
            log_file = fopen(log_path, "a");
        }
    }
    if (script && log_file && SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        carry_on();
    return real_poll(event);
}
