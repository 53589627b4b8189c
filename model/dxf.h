// dxf.h -- compiles the 3DFACE/3DLINE entities of an ASCII DXF file into a display list
#pragma once

#include "model/dxf_pair.h"

// Compiles the file into a new display list (GL_COMPILE) and returns its name;
// 0 for a null stream. The caller keeps and closes the stream.
uint32_t dxfReadFile(FILE *stream);
