// models.cpp -- the catalogue of the 20 model files and their display lists
#include "model/models.h"

#include "model/dxf.h"

#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

ModelLists modelLists;

// One entry: where a model file lies and which field of modelLists holds its list.
// clang-format off
#define MODEL_ENTRY(file, field) {"dxf/" file, offsetof(ModelLists, field)}

const ModelEntry modelCatalogue[MODEL_COUNT] = {
    MODEL_ENTRY("pudwig.dxf", pudwig),       MODEL_ENTRY("100m.dxf", m100),
    MODEL_ENTRY("1line.dxf", line1),         MODEL_ENTRY("start.dxf", start),
    MODEL_ENTRY("finish.dxf", finish),       MODEL_ENTRY("clear.dxf", clear),
    MODEL_ENTRY("stage.dxf", stage),         MODEL_ENTRY("time.dxf", time),
    MODEL_ENTRY("pushenter.dxf", pushenter), MODEL_ENTRY("number0.dxf", number[0]),
    MODEL_ENTRY("number1.dxf", number[1]),   MODEL_ENTRY("number2.dxf", number[2]),
    MODEL_ENTRY("number3.dxf", number[3]),   MODEL_ENTRY("number4.dxf", number[4]),
    MODEL_ENTRY("number5.dxf", number[5]),   MODEL_ENTRY("number6.dxf", number[6]),
    MODEL_ENTRY("number7.dxf", number[7]),   MODEL_ENTRY("number8.dxf", number[8]),
    MODEL_ENTRY("number9.dxf", number[9]),   MODEL_ENTRY("period.dxf", period),
    // clang-format on
};

// The field of modelLists that holds catalogue entry i; null outside the catalogue.
uint32_t *modelSlot(int i)
{
    if (i < 0 || i >= MODEL_COUNT)
        return NULL;
    return (uint32_t *)((char *)&modelLists + modelCatalogue[i].offset);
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
        const char *path = modelCatalogue[i].file;
        FILE *stream = modelPathReadable(path) ? fopen(path, "rt") : NULL;
        if (!stream) {
            modelReportMissing(path);
            continue;
        }
        uint32_t *slot = modelSlot(i);
        *slot = dxfReadFile(stream);
        fclose(stream);
        if (*slot == 0)
            fputs("dxfReadFile() failed\n", stderr);
    }
}
