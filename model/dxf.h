// dxf.h -- reads the 3DFACE/3DLINE subset of an ASCII DXF file into a display list
#pragma once

#include <stdint.h>
#include <stdio.h>

enum DxfKind {
    DXF_OTHER = 0,
    DXF_STRING = 1,
    DXF_INTEGER = 2,
    DXF_REAL = 3,
    DXF_COMMENT = 4
};

enum DxfResult {
    DXF_END = -1,      // end of file, or the string "EOF": ends the whole read
    DXF_OK = 0,
    DXF_MALFORMED = 1  // consumed, but out of range or of kind DXF_OTHER
};

enum DxfPrimitiveMode {
    DXF_MODE_FACE = 1, // corners become one polygon
    DXF_MODE_LINE = 2  // corners become separate line segments
};

// One group pair. A string value is a view into the reader's line buffer, so
// the text it shows changes when the next line is read.
struct DxfPair {
    int32_t code;
    DxfKind kind;
    union {
        const char *string;
        int32_t integer;
        float real;
    } value;
};

// Compiles the file into a new display list (GL_COMPILE) and returns its name;
// 0 for a null stream. The caller keeps and closes the stream.
uint32_t dxfReadFile(FILE *stream);

// The reader's steps, open to tests.
DxfResult dxfReadPair(DxfPair *pair, FILE *stream);
DxfKind dxfGroupKind(int32_t code);
DxfResult dxfReadSection(FILE *stream);
DxfResult dxfSkipTables(FILE *stream);
DxfResult dxfReadEntities(FILE *stream);
void dxfFlushPrimitive(void);
void dxfClearPrimitive(void);
