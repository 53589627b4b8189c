// realgl_context.h -- one real GL window per test process, and its pixels read back
//
// The realgl program draws with the real GL under Xvfb. realglOpen opens the
// window the games open (640 x 480, RGB, double-buffered, depth-buffered) once
// per process; a test then draws into the back buffer, reads it back without
// swapping, and looks at the pixels where the geometry projects.
#pragma once

#include <GL/gl.h>

#include "shell/game.h"

#include <vector>

struct RealglRgb {
    int r, g, b; // 0-255
};

struct RealglImage {
    int width, height;              // in pixels
    std::vector<unsigned char> rgb; // 3 bytes a pixel, bottom row first, as GL reads them
};

// Where pixels that differ from a background lie: inclusive bounds, x from
// the left and y from the bottom of the window. count is 0 when none differ,
// and the bounds are then meaningless.
struct RealglBox {
    int left, bottom, right, top;
    int count;
};

// The games' clear colour, pale yellow (1.0, 1.0, 0.8), as it reads back.
extern const RealglRgb REALGL_BACKGROUND;

// Initialises GLUT and opens the 640 x 480 window once per process (later
// calls only make its context current again), sets the clear colour, sets up
// light 0 with lightInit and the projection with onReshape(640, 480). Needs
// DISPLAY; GLUT ends the process when there is no display.
void realglOpen(void);
// Makes the window a game's: its clear colour and its camera, as windowInit sets them.
void realglUseGame(const GameDescriptor *game);
// Loads the source tree's models into the window once; false when they did not load.
bool realglLoadModels(void);
// Starts a frame as the games' display callbacks do: clears colour and depth,
// loads the identity modelview, enables depth test and lighting and places the
// light. Material and camera are the test's to choose.
void realglBeginFrame(void);
// Waits for drawing to finish and reads the whole back buffer (no swap).
RealglImage realglReadBack(void);
// The pixel at (x, y), y from the bottom; black outside the image.
RealglRgb realglPixel(const RealglImage &image, int x, int y);
// Whether two colours differ by more than tolerance in any channel.
bool realglDiffers(RealglRgb a, RealglRgb b, int tolerance = 8);
// Red + green + blue, for comparing how brightly two pixels are lit.
int realglBrightness(RealglRgb c);
// The box around every pixel that differs from background.
RealglBox realglDrawnBox(const RealglImage &image, RealglRgb background = REALGL_BACKGROUND,
                         int tolerance = 8);
// The window position of a point given in the current modelview frame, with
// the current projection and viewport (y from the bottom).
void realglProject(double x, double y, double z, double *winX, double *winY);
// The window-space box that holds everything drawn inside the axis-aligned
// cuboid from low to high of the current modelview frame (count is 0).
RealglBox realglProjectCuboid(const double low[3], const double high[3]);
// Writes the image as a binary PPM, top row first, for looking at
// (`convert shot.ppm shot.png`). Returns false when the file cannot be written.
bool realglSavePpm(const RealglImage &image, const char *path);
// Saves the image as $REALGL_SHOTS/name.ppm when REALGL_SHOTS names a folder;
// does nothing otherwise.
void realglKeep(const RealglImage &image, const char *name);
