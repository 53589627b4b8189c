// ffgl_state.cpp -- the OpenGL 1.x state the games draw with: matrices, capabilities, errors, clearing and the frame
#include "ffgl/ffgl.h"

#include "ffgl/ffgl_layer.h"

#include <string.h>

static unsigned int error; // the first error since glGetError, or 0

static FfglMatrix modelviewStack[STACK_DEPTH]; // [0 .. modelviewDepth]
static FfglMatrix projectionStack[STACK_DEPTH];
static int modelviewDepth, projectionDepth;
static unsigned int matrixMode = FFGL_MODELVIEW;

bool ffglNormalizing;
static bool depthTesting;

void ffglRecordError(unsigned int code)
{
    if (error == FFGL_NO_ERROR)
        error = code;
}

unsigned int ffglGetError(void)
{
    const unsigned int code = error;
    error = FFGL_NO_ERROR;
    return code;
}

const FfglMatrix *ffglModelview(void) { return &modelviewStack[modelviewDepth]; }
const FfglMatrix *ffglProjection(void) { return &projectionStack[projectionDepth]; }

// The matrix glTranslatef and the others change now. A batch is drawn under
// one projection, so what is gathered goes before the projection changes.
static FfglMatrix *currentMatrix(void)
{
    if (matrixMode == FFGL_PROJECTION) {
        ffglSubmit();
        return &projectionStack[projectionDepth];
    }
    ffglPlacementNow = -1;
    return &modelviewStack[modelviewDepth];
}

void ffglMatrixMode(unsigned int mode)
{
    if (mode == FFGL_MODELVIEW || mode == FFGL_PROJECTION)
        matrixMode = mode;
    else
        ffglRecordError(FFGL_INVALID_ENUM);
}

void ffglLoadIdentity(void) { ffglMatrixIdentity(currentMatrix()); }

void ffglPushMatrix(void)
{
    FfglMatrix *stack = matrixMode == FFGL_PROJECTION ? projectionStack : modelviewStack;
    int *depth = matrixMode == FFGL_PROJECTION ? &projectionDepth : &modelviewDepth;
    if (*depth + 1 >= STACK_DEPTH) {
        ffglRecordError(FFGL_STACK_OVERFLOW);
        return;
    }
    stack[*depth + 1] = stack[*depth];
    (*depth)++;
}

void ffglPopMatrix(void)
{
    int *depth = matrixMode == FFGL_PROJECTION ? &projectionDepth : &modelviewDepth;
    if (*depth == 0) {
        ffglRecordError(FFGL_STACK_UNDERFLOW);
        return;
    }
    currentMatrix();
    (*depth)--;
}

void ffglTranslatef(float x, float y, float z) { ffglMatrixTranslate(currentMatrix(), x, y, z); }
void ffglScalef(float x, float y, float z) { ffglMatrixScale(currentMatrix(), x, y, z); }

void ffglRotatef(float angle, float x, float y, float z)
{
    if (angle != 0.0f)
        ffglMatrixRotate(currentMatrix(), angle, x, y, z);
}

void ffgluPerspective(double fovy, double aspect, double zNear, double zFar)
{
    ffglMatrixPerspective(currentMatrix(), fovy, aspect, zNear, zFar);
}

// Depth test reaches the device in order with the batched drawing.
static void setCapability(unsigned int cap, bool on)
{
    switch (cap) {
    case FFGL_LIGHTING:
        ffglLit.lighting = on;
        ffglLightingChanged();
        break;
    case FFGL_LIGHT0:
        ffglLit.light0.enabled = on;
        ffglLightingChanged();
        break;
    case FFGL_NORMALIZE: // each setting keeps its shading
        ffglNormalizing = on;
        break;
    case FFGL_DEPTH_TEST:
        if (on != depthTesting) {
            ffglSubmit();
            ffglDeviceDepthTest(on);
        }
        depthTesting = on;
        break;
    default:
        break;
    }
}

void ffglEnable(unsigned int cap) { setCapability(cap, true); }
void ffglDisable(unsigned int cap) { setCapability(cap, false); }

void ffglClear(unsigned int mask)
{
    ffglSubmit();
    ffglDeviceClear(mask & (FFGL_COLOR_BUFFER_BIT | FFGL_DEPTH_BUFFER_BIT));
}

void ffglClearColor(float red, float green, float blue, float alpha)
{
    ffglDeviceClearColor(red, green, blue, alpha);
}

void ffglViewport(int x, int y, int width, int height)
{
    if (width < 0 || height < 0) {
        ffglRecordError(FFGL_INVALID_VALUE);
        return;
    }
    ffglSubmit();
    ffglDeviceViewport(x, y, width, height);
}

void ffglFlush(void)
{
    ffglSubmit();
    ffglDeviceFlush();
}

// The frame's own vertices start again from the beginning in the next frame.
void ffglutSwapBuffers(void)
{
    ffglSubmit();
    ffglBatchFrameEnd();
    ffglDeviceSwap();
}

// The matrices, capabilities and error GL starts with.
static void stateReset(void)
{
    ffglMatrixIdentity(&modelviewStack[0]);
    ffglMatrixIdentity(&projectionStack[0]);
    modelviewDepth = projectionDepth = 0;
    matrixMode = FFGL_MODELVIEW;
    ffglNormalizing = depthTesting = false;
    error = FFGL_NO_ERROR;
}

void ffglReset(void)
{
    stateReset();
    ffglLightingReset();
    ffglImmediateReset();
    ffglListsReset();
    ffglBatchReset();
    ffglSphereReset();
}

// The state GL starts with, set before main runs (each file sets its own).
[[maybe_unused]] static bool stateStarted = (stateReset(), true);
