// ffgl_lighting.cpp -- light 0, the materials and the lighting attributes' stack
#include "ffgl/ffgl.h"

#include "ffgl/ffgl_layer.h"

#include <string.h>

static const FfglMaterial DEFAULT_MATERIAL = {
    {0.2f, 0.2f, 0.2f, 1.0f}, {0.8f, 0.8f, 0.8f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, 0.0f};
static const FfglLight DEFAULT_LIGHT0 = {
    {0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, false};
static const float DEFAULT_MODEL_AMBIENT[4] = {0.2f, 0.2f, 0.2f, 1.0f};

FfglLightingAttrib ffglLit; // material, light 0, light model, GL_LIGHTING
static FfglLightingAttrib attribStack[ATTRIB_DEPTH];
static int attribDepth;

// Sets one of the three colours a light and a material both have; false for
// any other property.
static bool colourSet(float ambient[4], float diffuse[4], float specular[4], unsigned int pname,
                      const float *params)
{
    float *colour = pname == FFGL_AMBIENT    ? ambient
                    : pname == FFGL_DIFFUSE  ? diffuse
                    : pname == FFGL_SPECULAR ? specular
                                             : NULL;
    if (colour)
        memcpy(colour, params, 4 * sizeof(float));
    return colour != NULL;
}

// A position is kept in eye space, taken through the modelview of the moment.
void ffglLightfv(unsigned int light, unsigned int pname, const float *params)
{
    if (light != FFGL_LIGHT0)
        return;
    FfglLight *l = &ffglLit.light0;
    if (!colourSet(l->ambient, l->diffuse, l->specular, pname, params)) {
        if (pname != FFGL_POSITION)
            return;
        ffglTransformPoint(ffglModelview(), params, l->position);
    }
    ffglLightingChanged();
}

// Sets one property on one material side.
static void materialSet(FfglMaterial *m, unsigned int pname, const float *params)
{
    if (colourSet(m->ambient, m->diffuse, m->specular, pname, params))
        return;
    switch (pname) {
    case FFGL_EMISSION:
        memcpy(m->emission, params, sizeof m->emission);
        break;
    case FFGL_AMBIENT_AND_DIFFUSE:
        memcpy(m->ambient, params, sizeof m->ambient);
        memcpy(m->diffuse, params, sizeof m->diffuse);
        break;
    case FFGL_SHININESS:
        m->shininess = params[0];
        break;
    default:
        break;
    }
}

void ffglMaterialfv(unsigned int face, unsigned int pname, const float *params)
{
    if (pname == FFGL_SHININESS && !(params[0] >= 0.0f && params[0] <= 128.0f)) {
        ffglRecordError(FFGL_INVALID_VALUE); // GL refuses anything else
        return;
    }
    if (face == FFGL_FRONT || face == FFGL_FRONT_AND_BACK)
        materialSet(&ffglLit.front, pname, params);
    if (face == FFGL_BACK || face == FFGL_FRONT_AND_BACK)
        materialSet(&ffglLit.back, pname, params);
    ffglLightingChanged();
}

void ffglMaterialf(unsigned int face, unsigned int pname, float param)
{
    if (pname == FFGL_SHININESS)
        ffglMaterialfv(face, pname, &param);
}

// Only the lighting attributes are kept; other groups are not used by the games.
void ffglPushAttrib(unsigned int mask)
{
    (void)mask;
    if (attribDepth >= ATTRIB_DEPTH) {
        ffglRecordError(FFGL_STACK_OVERFLOW);
        return;
    }
    attribStack[attribDepth++] = ffglLit;
}

void ffglPopAttrib(void)
{
    if (attribDepth == 0) {
        ffglRecordError(FFGL_STACK_UNDERFLOW);
        return;
    }
    ffglLit = attribStack[--attribDepth];
    ffglLightingChanged();
}

void ffglLightingReset(void)
{
    ffglLit.front = ffglLit.back = DEFAULT_MATERIAL;
    ffglLit.light0 = DEFAULT_LIGHT0;
    memcpy(ffglLit.modelAmbient, DEFAULT_MODEL_AMBIENT, sizeof ffglLit.modelAmbient);
    ffglLit.lighting = false;
    attribDepth = 0;
    ffglLightingChanged();
}

// The lighting GL starts with, set before main runs.
[[maybe_unused]] static bool lightingStarted = (ffglLightingReset(), true);
