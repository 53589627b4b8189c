// dxf_pair.h -- reads the group pairs of an ASCII DXF file: lines, codes and numbers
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
    DXF_END = -1, // end of file, or the string "EOF": ends the whole read
    DXF_OK = 0,
    DXF_MALFORMED = 1 // consumed, but out of range or of kind DXF_OTHER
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

// Reads a group-code line and its value line into the pair.
DxfResult dxfReadPair(DxfPair *pair, FILE *stream);
// What a group code's value line holds.
DxfKind dxfGroupKind(int32_t code);
