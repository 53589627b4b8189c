// options.h -- the command line, read before GLUT opens anything
#pragma once

#include <stdio.h>

// What a game says about itself on the command line.
struct GameUsage {
    const char *program;      // the program's installed name, e.g. "pudwig100m"
    const char *const *lines; // the --help text, one line each, without the newline
    int lineCount;
};

// What the command line asks for.
enum OptionsAction {
    OPTIONS_PLAY = 0,   // open the window and play
    OPTIONS_HELP = 1,   // --help or -h came first
    OPTIONS_VERSION = 2 // --version came first
};

// Reads the command line. --fullscreen is noted and taken out of argv (argc
// follows, argv stays NULL-terminated); every other word stays, in order, for
// glutInit, and the values of -display and -geometry are never read as options.
OptionsAction optionsRead(int *argc, char **argv);

// 1 when the command line asked for full screen, 0 otherwise.
int optionsFullScreen(void);

// The --help and --version texts. Return 0 when the stream failed.
int optionsWriteHelp(FILE *out, const GameUsage *usage);
int optionsWriteVersion(FILE *out, const GameUsage *usage);

// All of it, first thing in main: --help and --version print to standard
// output and end the program with status 0 (1 if the text could not be
// written); otherwise argv is left ready for glutInit.
void optionsHandle(int *argc, char **argv, const GameUsage *usage);
