// models.h -- the catalogue of the 20 model files and their display lists
#pragma once

#include <stddef.h>
#include <stdint.h>

// Display-list names; 0 marks a model that did not load
// and so draws nothing.
struct ModelLists {
    uint32_t pudwig;     // title lettering
    uint32_t m100;       // "100M" under the sprint's title
    uint32_t line1;      // "1LINE" under the puzzle's title
    uint32_t start;      // the sprint's first second
    uint32_t finish;     // the sprint's finish
    uint32_t clear;      // a cleared stage
    uint32_t stage;      // the stage selection
    uint32_t time;       // over the running time
    uint32_t pushenter;  // the blinking prompt
    uint32_t number[10]; // the digits 0 to 9
    uint32_t period;     // the decimal point
};

enum { MODEL_COUNT = 20 };

extern ModelLists modelLists;

// One catalogue entry: a model file and the field its list goes into.
struct ModelEntry {
    const char *file; // relative to the working directory
    size_t offset;    // of its field within ModelLists
};

// The catalogue, in the order the files are read and their failures reported.
extern const ModelEntry modelCatalogue[MODEL_COUNT];

// The field of modelLists that holds catalogue entry i (0..19).
uint32_t *modelSlot(int i);

// Reads every file of the catalogue into its list; reports each failure with
// one line on standard error and goes on. Needs a current GL context.
void loadModels(void);
