// options.cpp -- the command line, read before GLUT opens anything
#include "platform/options.h"

#include <stdlib.h>
#include <string.h>

#ifndef PUDWIG_VERSION
#error "PUDWIG_VERSION comes from the build (the project's version)"
#endif

// Takes the game's own options out of the command line and leaves the remaining words for GLUT.
// optionsHandle drives it: optionsRead packs argv in place and picks the action, and for play
// control returns to the caller. For help or version the text goes to stdout and the process
// exits, with 0 on success or 1 when writing failed. The full-screen request outlives the parse in
// this flag, so optionsFullScreen answers 0 until the command line has been read.
static int fullScreenAsked = 0; // --fullscreen was on the command line

// The end of every game's --help text: what both games take and read alike.
static const char *const commonHelp[] = {
    "",
    "Options:",
    "  --fullscreen   start in full screen",
    "  -h, --help     print this help and exit",
    "  --version      print the version and exit",
    "  GLUT's own options (-display DISPLAY, -geometry WxH+X+Y, -sync, -direct,",
    "  -indirect, -iconic, -gldebug) are passed on to GLUT; the window still",
    "  opens at 640 x 480 at the screen's top left. Other words are ignored.",
    "",
    "Files:",
    "  dxf/           the folder of the 20 model files (the lettering and the",
    "                 digits), in the working directory; the installed launcher",
    "                 starts the game in the folder that holds dxf/. A file that",
    "                 cannot be read is named on standard error, and the game",
    "                 runs without that model.",
    "",
    "Environment:",
    "  DISPLAY        the X display the window opens on",
    "  LC_ALL, LC_CTYPE, LANG",
    "                 the character set of the Japanese title and help text",
    "                 written to the console at start",
};

// GLUT's options that take the next word as their value.
static int takesValue(const char *word)
{
    return strcmp(word, "-display") == 0 || strcmp(word, "-geometry") == 0;
}

// The first help or version word ends the scan, leaving *argc unchanged and argv perhaps partly
// packed, so the words are fit for GLUT only after OPTIONS_PLAY.
OptionsAction optionsRead(int *argc, char **argv)
{
    // Starts at 1 to keep the program name; kept never passes i, so packing overwrites no unread
    // word.
    int kept = 1;
    fullScreenAsked = 0;
    for (int i = 1; i < *argc; i++) {
        const char *word = argv[i];
        if (strcmp(word, "--help") == 0 || strcmp(word, "-h") == 0)
            return OPTIONS_HELP;
        if (strcmp(word, "--version") == 0)
            return OPTIONS_VERSION;
        if (strcmp(word, "--fullscreen") == 0) {
            fullScreenAsked = 1;
            continue;
        }
        argv[kept++] = argv[i];
        // The value is copied unexamined, so "-display --help" prints no help. With "game
        // --fullscreen -geometry 9x9", *argc goes from 4 to 3.
        if (takesValue(word) && i + 1 < *argc)
            argv[kept++] = argv[++i];
    }
    *argc = kept;
    argv[kept] = NULL;
    return OPTIONS_PLAY;
}

int optionsFullScreen(void)
{
    return fullScreenAsked;
}

// Writes each line followed by a newline.
static void writeLines(FILE *out, const char *const *lines, int count)
{
    for (int i = 0; i < count; i++) {
        fputs(lines[i], out);
        fputc('\n', out);
    }
}

int optionsWriteHelp(FILE *out, const GameUsage *usage)
{
    writeLines(out, usage->lines, usage->lineCount);
    writeLines(out, commonHelp, (int)(sizeof commonHelp / sizeof commonHelp[0]));
    // The stream's error flag is sticky, so one check covers every line written above.
    return !ferror(out);
}

int optionsWriteVersion(FILE *out, const GameUsage *usage)
{
    fputs(usage->program, out);
    fputs(" " PUDWIG_VERSION "\n", out);
    return !ferror(out);
}

void optionsHandle(int *argc, char **argv, const GameUsage *usage)
{
    OptionsAction action = optionsRead(argc, argv);
    if (action == OPTIONS_PLAY)
        return;
    int written = action == OPTIONS_HELP ? optionsWriteHelp(stdout, usage)
                                         : optionsWriteVersion(stdout, usage);
    // Buffered text may fail only when flushed, as on a full disk, so both results count.
    if (fflush(stdout) != 0 || !written) {
        fputs(usage->program, stderr);
        fputs(": could not write to standard output\n", stderr);
        exit(1);
    }
    exit(0);
}
