// solutions.h -- the kept one-stroke solutions (tests/e2e/solutions.txt) for the
// programs that stage the puzzle: one line per stage, of arrow letters L, U, R, D
#pragma once

#include <stdio.h>
#include <string.h>

#include "puzzle/rules.h"

// Reads the solution of stage (1..12) from file into path; 0 when the file or
// the line is missing or empty.
static inline int solutionRead(const char *file, int stage, char *path, size_t size)
{
    FILE *stream = fopen(file, "r");
    path[0] = '\0';
    for (int line = 1; stream && line <= stage; line++)
        if (!fgets(path, (int)size, stream))
            path[0] = '\0';
    if (stream)
        fclose(stream);
    path[strcspn(path, "\r\n")] = '\0';
    return path[0] != '\0';
}

// One arrow letter as the special key the puzzle takes, or the key of the
// opposite direction when back is set.
static inline int solutionArrow(char letter, bool back = false)
{
    static const char letters[] = "LURD";
    static const int keys[] = {PUZZLE_KEY_LEFT, PUZZLE_KEY_UP, PUZZLE_KEY_RIGHT, PUZZLE_KEY_DOWN};
    const char *found = strchr(letters, letter);
    int k = found && letter ? (int)(found - letters) : 3;
    return keys[back ? (k + 2) % 4 : k];
}
