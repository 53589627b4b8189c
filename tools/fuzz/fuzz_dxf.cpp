// fuzz_dxf.cpp -- feeds arbitrary bytes to the DXF reader and checks the list it compiles
#include "model/dxf.h"
#include "tests/support/gl_record.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

// Stops the run when the calls are anything but one list of whole
// primitives: polygons or line segments holding flat or 3D vertices.
static void fuzzCheckList(void)
{
    const std::vector<GlCall> &calls = glRecordCalls();
    size_t n = calls.size();
    if (n < 3 || calls[0].name != "glGenLists" || calls[1].name != "glNewList" ||
        calls[n - 1].name != "glEndList")
        abort();
    bool inside = false;
    for (size_t i = 2; i + 1 < n; i++) {
        const GlCall &c = calls[i];
        if (c.name == "glBegin") {
            if (inside || (c.args[0] != GL_POLYGON && c.args[0] != GL_LINES))
                abort();
            inside = true;
        } else if (c.name == "glEnd") {
            if (!inside)
                abort();
            inside = false;
        } else if (c.name == "glVertex2f" || c.name == "glVertex3f") {
            if (!inside || c.args.size() > 3)
                abort();
        } else {
            abort();
        }
    }
    if (inside)
        abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The reader only reads, so the fuzzer's bytes serve as the file as they are.
    FILE *stream = fmemopen(const_cast<uint8_t *>(data), size, "r");
    if (!stream)
        return 0;
    glRecordReset();
    dxfReadFile(stream);
    fclose(stream);
    fuzzCheckList();
    return 0;
}
