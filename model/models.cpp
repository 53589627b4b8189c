// models.cpp -- the catalogue of the 20 model files and their display lists
#include "model/models.h"

#include "model/dxf.h"

#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

ModelLists modelLists;

const char *const modelFiles[MODEL_COUNT] = {
    "dxf/pudwig.dxf",  "dxf/100m.dxf",    "dxf/1line.dxf",   "dxf/start.dxf",
    "dxf/finish.dxf",  "dxf/clear.dxf",   "dxf/stage.dxf",   "dxf/time.dxf",
    "dxf/pushenter.dxf",
    "dxf/number0.dxf", "dxf/number1.dxf", "dxf/number2.dxf", "dxf/number3.dxf",
    "dxf/number4.dxf", "dxf/number5.dxf", "dxf/number6.dxf", "dxf/number7.dxf",
    "dxf/number8.dxf", "dxf/number9.dxf",
    "dxf/period.dxf",
};

enum { MODEL_FIRST_DIGIT = 9 }; // catalogue entry of number[0]

// Maps a catalogue entry to its field; null outside the catalogue.
uint32_t *modelSlot(int i)
{
    if (i >= MODEL_FIRST_DIGIT && i < MODEL_FIRST_DIGIT + 10)
        return &modelLists.number[i - MODEL_FIRST_DIGIT];
    switch (i) {
    case 0: return &modelLists.pudwig;
    case 1: return &modelLists.m100;
    case 2: return &modelLists.line1;
    case 3: return &modelLists.start;
    case 4: return &modelLists.finish;
    case 5: return &modelLists.clear;
    case 6: return &modelLists.stage;
    case 7: return &modelLists.time;
    case 8: return &modelLists.pushenter;
    case 19: return &modelLists.period;
    }
    return NULL;
}

// Tells the player which model file could not be opened, by its bare name.
static void modelReportMissing(const char *path)
{
    const char *slash = strrchr(path, '/');
    char line[64];
    snprintf(line, sizeof line, "%s : No such file or directory\n", slash ? slash + 1 : path);
    fputs(line, stderr);
}

// Whether a model path may be opened at all: a pipe would block the open and
// a device would never reach its end, so anything that exists but is neither a
// regular file nor a directory (links followed) counts as a file that cannot
// be opened. A path that does not exist is left to the open to report.
static int modelPathReadable(const char *path)
{
    struct stat info;
    if (stat(path, &info) != 0)
        return 1;
    return S_ISREG(info.st_mode) || S_ISDIR(info.st_mode);
}

// Loads every model once at start-up; a failure costs only its own model.
void loadModels(void)
{
    for (int i = 0; i < MODEL_COUNT; i++) {
        // Whatever keeps a file from opening, the game goes on without it.
        FILE *stream = modelPathReadable(modelFiles[i]) ? fopen(modelFiles[i], "rt") : NULL;
        if (!stream) {
            modelReportMissing(modelFiles[i]);
            continue;
        }
        uint32_t *slot = modelSlot(i);
        *slot = dxfReadFile(stream);
        fclose(stream);
        if (*slot == 0)
            fputs("dxfReadFile() failed\n", stderr);
    }
}
