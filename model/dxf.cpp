// dxf.cpp -- compiles the 3DFACE/3DLINE entities of an ASCII DXF file into a display list
#include "model/dxf.h"

#include <GL/gl.h>

#include <string.h>

// How the corners of the entity being read are joined when it closes.
enum DxfPrimitiveMode {
    DXF_MODE_FACE = 1, // corners become one polygon
    DXF_MODE_LINE = 2  // corners become separate line segments
};

// The corners an entity has named so far, waiting for the next string group.
struct PendingPrimitive {
    float component[4][3]; // corner 0..3, axis x y z
    bool given[4][3];      // set once the file has named that component
};

static PendingPrimitive pending;                       // corners of the entity being read
static DxfPrimitiveMode primitiveMode = DXF_MODE_FACE; // how the next flush joins the corners
static bool discarding;                                // GL gave no list name: corners are collected and dropped

// True for a string pair showing exactly this text, whatever its group code.
static bool dxfIsString(const DxfPair *pair, const char *text)
{
    return pair->kind == DXF_STRING && strcmp(pair->value.string, text) == 0;
}

// A pair that no scan has read into yet: of no kind, so it has no effect.
static DxfPair dxfEmptyPair(void)
{
    DxfPair pair;
    pair.code = 0;
    pair.kind = DXF_OTHER;
    pair.value.integer = 0;
    return pair;
}

// Reads pairs up to a string pair showing this text; DXF_END if the read ends first.
static DxfResult dxfPassOverTo(DxfPair *pair, FILE *stream, const char *text)
{
    do {
        if (dxfReadPair(pair, stream) == DXF_END)
            return DXF_END;
    } while (!dxfIsString(pair, text));
    return DXF_OK;
}

// Forgets the pending corners: every component 0 and none given.
static void dxfClearPrimitive(void)
{
    memset(&pending, 0, sizeof pending);
}

// Emits the pending corners as one primitive, even an empty one, and clears them.
static void dxfFlushPrimitive(void)
{
    if (!discarding) {
        glBegin(primitiveMode == DXF_MODE_FACE ? GL_POLYGON : GL_LINES);
        for (int corner = 0; corner < 4; corner++) {
            const float *c = pending.component[corner];
            int given = 0;
            while (given < 3 && pending.given[corner][given])
                given++;
            if (given == 2)
                glVertex2f(c[0], c[1]);
            else if (given == 3)
                glVertex3f(c[0], c[1], c[2]);
        }
        glEnd();
    }
    dxfClearPrimitive();
}

// Passes over the tables; layers and styles mean nothing to a model.
static DxfResult dxfSkipTables(FILE *stream)
{
    DxfPair pair = dxfEmptyPair();
    return dxfPassOverTo(&pair, stream, "ENDTAB");
}

// Collects entity corners and emits them as each entity closes, up to ENDSEC.
static DxfResult dxfReadEntities(FILE *stream)
{
    DxfPair pair = dxfEmptyPair();
    for (;;) {
        if (dxfReadPair(&pair, stream) == DXF_END)
            return DXF_END;
        if (pair.kind == DXF_STRING) {
            // Any string group closes the corners collected so far.
            dxfFlushPrimitive();
            if (pair.code != 0)
                continue;
            if (strcmp(pair.value.string, "ENDSEC") == 0)
                return DXF_OK;
            if (strcmp(pair.value.string, "3DFACE") == 0)
                primitiveMode = DXF_MODE_FACE;
            else if (strcmp(pair.value.string, "3DLINE") == 0)
                primitiveMode = DXF_MODE_LINE;
            continue;
        }
        // Groups 10..13, 20..23 and 30..33 are x, y and z of corners 0..3.
        int32_t corner = pair.code % 10;
        int32_t axis = pair.code / 10 - 1;
        if (corner < 0 || corner > 3 || axis < 0 || axis > 2)
            continue;
        // A component named twice starts a new primitive.
        if (pending.given[corner][axis])
            dxfFlushPrimitive();
        pending.component[corner][axis] = pair.value.real;
        pending.given[corner][axis] = true;
    }
}

// Finds the next section and reads it: tables up to their first ENDTAB,
// entities into primitives, any other section passed over.
static DxfResult dxfReadSection(FILE *stream)
{
    DxfPair pair = dxfEmptyPair();
    if (dxfPassOverTo(&pair, stream, "SECTION") == DXF_END)
        return DXF_END;
    for (;;) {
        if (dxfReadPair(&pair, stream) == DXF_END)
            return DXF_END;
        if (dxfIsString(&pair, "ENDSEC"))
            return DXF_OK;
        if (dxfIsString(&pair, "TABLES"))
            return dxfSkipTables(stream);
        if (dxfIsString(&pair, "ENTITIES"))
            return dxfReadEntities(stream);
    }
}

// Compiles a whole file into a new display list and returns its name.
uint32_t dxfReadFile(FILE *stream)
{
    if (!stream)
        return 0;
    primitiveMode = DXF_MODE_FACE;
    dxfClearPrimitive();
    GLuint name = glGenLists(1);
    // Without a list name there is nothing to compile into: the file is read
    // all the same, but its primitives are dropped rather than drawn at once.
    discarding = name == 0;
    if (!discarding)
        glNewList(name, GL_COMPILE);
    while (dxfReadSection(stream) != DXF_END) {
    }
    if (!discarding)
        glEndList();
    discarding = false;
    return name;
}
