// fixedgl_shader.cpp -- the layer's vertex shader against its CPU reference, on a real OpenGL ES 2
//
// Each case sets GL's lighting state through the layer and draws a small
// square in a cell of its own, off screen; the colour read back from the
// cell's middle must be what OpenGL 1.x's equation gives on the CPU
// (ffgl_math.h), to within the rounding to 8 bits.
#include "ffgl/ffgl.h"
#include "ffgl/ffgl_egl.h"
#include "ffgl/ffgl_math.h"

#include <GL/gl.h>
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>
#include <vector>

extern "C" void glutSwapBuffers(void) {} // the frame stays in the surface, to be read back

namespace {

enum { SIZE = 64,
       CELL = 8,
       HALF = 3 }; // pixels: the surface, a case's cell, half its square

struct ShaderCase {
    const char *what;
    FfglMaterial material;
    FfglLight light; // position in eye space
    bool lighting, normalize, fromList;
    float scale[3], turnZ; // the modelview, after the move to the cell
    float normal[3];       // in object space
};

const FfglMaterial MATTE = {{0.2f, 0.2f, 0.2f, 1}, {0.6f, 0.5f, 0.4f, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0};
const FfglMaterial GLOSSY = {{0.1f, 0.1f, 0.1f, 1}, {0.3f, 0.3f, 0.5f, 1}, {0.9f, 0.9f, 0.9f, 1}, {0, 0, 0, 1}, 128};
const FfglMaterial GLOWING = {{0.3f, 0.3f, 0.3f, 1}, {0.2f, 0.4f, 0.6f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.1f, 0.2f, 0.3f, 1}, 10};
const FfglLight FRONT = {{0.2f, 0.2f, 0.2f, 1}, {1, 1, 1, 1}, {0.6f, 0.6f, 0.6f, 1}, {0, 0, 1, 0}, true};
const FfglLight ABOVE = {{0.4f, 0.4f, 0.4f, 1}, {0.9f, 0.8f, 0.7f, 1}, {1, 1, 1, 1}, {0, 1, 1, 0}, true};
const FfglLight NEAR_LEFT = {{0, 0, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {-0.5f, 0.2f, 0.6f, 1}, true};
const FfglLight SWITCHED_OFF = {{0.4f, 0.4f, 0.4f, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 1, 0}, false};

const ShaderCase CASES[] = {
    {"diffuse, light straight on", MATTE, FRONT, true, false, false, {1, 1, 1}, 0, {0, 0, 1}},
    {"diffuse, a tilted normal", MATTE, ABOVE, true, false, false, {1, 1, 1}, 0, {0, 0.6f, 0.8f}},
    {"emission and both ambients", GLOWING, ABOVE, true, false, false, {1, 1, 1}, 0, {0.3f, 0, 0.954f}},
    {"a tight highlight, shininess 128", GLOSSY, ABOVE, true, true, false, {1, 1, 1}, 0, {0, 0.37f, 0.93f}},
    {"shininess 0: the whole specular", MATTE, ABOVE, true, false, false, {1, 1, 1}, 0, {0, 0.5f, 0.866f}},
    {"light behind the surface", GLOWING, ABOVE, true, false, false, {1, 1, 1}, 0, {0, -0.8f, -0.6f}},
    {"a light not enabled", GLOWING, SWITCHED_OFF, true, false, false, {1, 1, 1}, 0, {0, 0, 1}},
    {"lighting off: white", GLOWING, ABOVE, false, false, false, {1, 1, 1}, 0, {0, 0, 1}},
    {"a halving scale doubles the normal", MATTE, FRONT, true, false, false, {0.5f, 0.5f, 0.5f}, 0, {0, 0.3f, 0.3f}},
    {"GL_NORMALIZE makes it unit again", MATTE, FRONT, true, true, false, {0.5f, 0.5f, 0.5f}, 0, {0, 0.3f, 0.3f}},
    {"a stretch leans the normal", GLOSSY, ABOVE, true, false, false, {2, 1, 1}, 30, {0.5f, 0.5f, 0.7f}},
    {"a point light close by", GLOSSY, NEAR_LEFT, true, true, false, {1, 1, 1}, 0, {0, 0, 1}},
    {"beyond white is held at white", GLOWING, FRONT, true, false, false, {0.2f, 0.2f, 0.2f}, 0, {0, 0, 1}},
    {"a list's vertices take the caller's normal", GLOSSY, ABOVE, true, false, true, {1, 1, 1}, 0, {0, 0.4f, 0.9f}},
    {"a flattening modelview leaves the normal", MATTE, ABOVE, true, false, false, {1, 1, 0}, 0, {0, 0.6f, 0.8f}},
};

void setMaterial(const FfglMaterial &m)
{
    ffglMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient);
    ffglMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.diffuse);
    ffglMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.specular);
    ffglMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m.emission);
    ffglMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.shininess);
}

// The modelview of case i: moved to the middle of its cell, turned, scaled.
void placeCase(const ShaderCase &c, int i, FfglMatrix *modelview)
{
    const float x = -1 + (2.0f * (i % (SIZE / CELL)) + 1) * CELL / SIZE;
    const float y = -1 + (2.0f * (i / (SIZE / CELL)) + 1) * CELL / SIZE;
    ffglLoadIdentity();
    ffglTranslatef(x, y, 0);
    ffglRotatef(c.turnZ, 0, 0, 1);
    ffglScalef(c.scale[0], c.scale[1], c.scale[2]);
    ffglMatrixIdentity(modelview);
    ffglMatrixTranslate(modelview, x, y, 0);
    if (c.turnZ != 0)
        ffglMatrixRotate(modelview, c.turnZ, 0, 0, 1);
    ffglMatrixScale(modelview, c.scale[0], c.scale[1], c.scale[2]);
}

// The square's corners in object space, so that the modelview puts them
// HALF pixels around the cell's middle.
void squareCorners(const ShaderCase &c, float corners[4][3])
{
    const float h = (float)HALF * 2 / SIZE, turn = -c.turnZ * (float)M_PI / 180;
    const float around[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    for (int k = 0; k < 4; k++) {
        corners[k][0] = (around[k][0] * cosf(turn) - around[k][1] * sinf(turn)) / c.scale[0];
        corners[k][1] = (around[k][0] * sinf(turn) + around[k][1] * cosf(turn)) / c.scale[1];
        corners[k][2] = 0;
    }
}

// One off-screen context for every test: the device makes its program once.
class LayerShader : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(ffglEglOpen(SIZE, SIZE)); }
    static void TearDownTestSuite() { ffglEglClose(); }

    // The frame drawn so far, bottom row first.
    static std::vector<unsigned char> readBack()
    {
        ffglFlush();
        std::vector<unsigned char> rgba(SIZE * SIZE * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, SIZE, SIZE, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    // The red of the middle of cell i.
    static int cellRed(const std::vector<unsigned char> &rgba, int i)
    {
        const int x = (i % (SIZE / CELL)) * CELL + CELL / 2, y = (i / (SIZE / CELL)) * CELL + CELL / 2;
        return rgba[(y * SIZE + x) * 4];
    }
};

TEST_F(LayerShader, litAsTheCpuReferenceLights)
{
    ffglReset();
    ffglViewport(0, 0, SIZE, SIZE);
    ffglClearColor(0, 0, 0, 1);
    ffglClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ffglMatrixMode(GL_PROJECTION);
    ffglLoadIdentity();
    ffglMatrixMode(GL_MODELVIEW);
    const int count = sizeof CASES / sizeof CASES[0];
    std::vector<FfglVertex> want(count);
    for (int i = 0; i < count; i++) {
        const ShaderCase &c = CASES[i];
        setMaterial(c.material);
        ffglLoadIdentity();
        ffglLightfv(GL_LIGHT0, GL_AMBIENT, c.light.ambient);
        ffglLightfv(GL_LIGHT0, GL_DIFFUSE, c.light.diffuse);
        ffglLightfv(GL_LIGHT0, GL_SPECULAR, c.light.specular);
        ffglLightfv(GL_LIGHT0, GL_POSITION, c.light.position); // eye space: the modelview is the identity
        c.light.enabled ? ffglEnable(GL_LIGHT0) : ffglDisable(GL_LIGHT0);
        c.lighting ? ffglEnable(GL_LIGHTING) : ffglDisable(GL_LIGHTING);
        c.normalize ? ffglEnable(GL_NORMALIZE) : ffglDisable(GL_NORMALIZE);
        float corners[4][3];
        squareCorners(c, corners);
        FfglMatrix modelview;
        placeCase(c, i, &modelview);
        const unsigned int list = c.fromList ? ffglGenLists(1) : 0;
        if (c.fromList) // compiled with no normal: each call takes the current one
            ffglNewList(list, GL_COMPILE);
        else
            ffglNormal3f(c.normal[0], c.normal[1], c.normal[2]);
        ffglBegin(GL_POLYGON);
        for (const float *corner : corners)
            ffglVertex3f(corner[0], corner[1], corner[2]);
        ffglEnd();
        if (c.fromList) {
            ffglEndList();
            ffglNormal3f(c.normal[0], c.normal[1], c.normal[2]);
            ffglCallList(list);
        }

        // The reference: the middle of the square, where the pixel is read.
        const float middle[4] = {0, 0, 0, 1};
        float eye[4], normalMatrix[9], eyeNormal[3];
        ffglTransformPoint(&modelview, middle, eye);
        ffglNormalMatrix(&modelview, normalMatrix);
        ffglTransformNormal(normalMatrix, c.normal, c.normalize, eyeNormal);
        const float modelAmbient[4] = {0.2f, 0.2f, 0.2f, 1};
        const float white[4] = {1, 1, 1, 1};
        if (c.lighting)
            ffglLightVertex(&c.material, &c.light, 1, modelAmbient, eye, eyeNormal, want[i].colour);
        else
            memcpy(want[i].colour, white, sizeof white);
    }
    const std::vector<unsigned char> rgba = readBack();
    for (int i = 0; i < count; i++) {
        const int x = (i % (SIZE / CELL)) * CELL + CELL / 2, y = (i / (SIZE / CELL)) * CELL + CELL / 2;
        const unsigned char *got = &rgba[(y * SIZE + x) * 4];
        for (int channel = 0; channel < 3; channel++)
            EXPECT_NEAR(got[channel], want[i].colour[channel] * 255, 1.0)
                << CASES[i].what << ", channel " << channel;
    }
    EXPECT_EQ(ffglGetError(), 0u);
}

// A polygon of corners corners around the middle of cell i, in a list.
void compileCell(unsigned int list, int i, int corners)
{
    const float x = -1 + (2.0f * (i % (SIZE / CELL)) + 1) * CELL / SIZE;
    const float y = -1 + (2.0f * (i / (SIZE / CELL)) + 1) * CELL / SIZE;
    const float r = (float)HALF * 2 / SIZE;
    ffglNewList(list, GL_COMPILE);
    ffglBegin(GL_POLYGON);
    for (int k = 0; k < corners; k++)
        ffglVertex2f(x + r * cosf(k * 2 * (float)M_PI / corners), y + r * sinf(k * 2 * (float)M_PI / corners));
    ffglEnd();
    ffglEndList();
}

// Lists compiled again give their room on the device to later ones; each
// call draws what its list holds now, wherever that went.
TEST_F(LayerShader, listsCompiledAgainDrawWhatTheyHoldNow)
{
    ffglReset();
    ffglClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ffglMatrixMode(GL_PROJECTION);
    ffglLoadIdentity();
    ffglMatrixMode(GL_MODELVIEW);
    ffglLoadIdentity();
    ffglDisable(GL_LIGHTING); // white
    const unsigned int first = ffglGenLists(3);
    compileCell(first, 0, 4);
    compileCell(first + 1, 1, 40);
    compileCell(first + 2, 2, 4);
    compileCell(first + 1, 3, 4);  // into the room the 40 corners left
    compileCell(first, 4, 60);     // beyond what is free
    compileCell(first + 1, 5, 30); // and again
    for (unsigned int list = first; list < first + 3; list++)
        ffglCallList(list);
    const std::vector<unsigned char> rgba = readBack();
    const int want[6] = {0, 0, 255, 0, 255, 255};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(cellRed(rgba, i), want[i]) << "cell " << i;
    EXPECT_EQ(ffglGetError(), 0u);
}

} // namespace
