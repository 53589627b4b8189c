// models.h -- the catalogue of the 20 model files and their display lists
#pragma once

#include <stdint.h>

// Display-list names, in catalogue order; 0 marks a model that did not load
// and so draws nothing.
struct ModelLists {
    uint32_t pudwig;     // dxf/pudwig.dxf: title lettering
    uint32_t m100;       // dxf/100m.dxf
    uint32_t line1;      // dxf/1line.dxf
    uint32_t start;      // dxf/start.dxf
    uint32_t finish;     // dxf/finish.dxf
    uint32_t clear;      // dxf/clear.dxf
    uint32_t stage;      // dxf/stage.dxf
    uint32_t time;       // dxf/time.dxf
    uint32_t pushenter;  // dxf/pushenter.dxf
    uint32_t number[10]; // dxf/number0.dxf .. dxf/number9.dxf
    uint32_t period;     // dxf/period.dxf: the decimal point
};

enum { MODEL_COUNT = 20 };

extern ModelLists modelLists;

// The catalogue's file names, relative to the working directory, in order.
extern const char *const modelFiles[MODEL_COUNT];

// The field of modelLists that holds catalogue entry i (0..19).
uint32_t *modelSlot(int i);

// Reads every file of the catalogue into its list; reports each failure with
// one line on standard error and goes on. Needs a current GL context.
void loadModels(void);
