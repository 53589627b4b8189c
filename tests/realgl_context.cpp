// realgl_context.cpp -- one real GL window per test process, and its pixels read back
#include "tests/realgl_context.h"

#include "draw/scene.h"
#include "model/models.h"

#include <GL/glu.h>
#include <GL/glut.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

// The clear colour (1.0, 1.0, 0.8) set in realglOpen, scaled to bytes: 0.8 * 255 = 204. Change
// both together, or untouched pixels will count as drawn.
const RealglRgb REALGL_BACKGROUND = {255, 255, 204};

static int realglWindow; // GLUT's window id, 0 until opened

// GLUT wants a display callback; tests draw outside the event loop.
static void realglDisplay(void) {}

void realglOpen(void)
{
    // glutInit may run only once per process, so later calls leave before reaching it.
    if (realglWindow != 0) {
        glutSetWindow(realglWindow);
        return;
    }
    static char name[] = "realgl";
    static char *argv[] = {name, NULL};
    int argc = 1;
    glutInit(&argc, argv);
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(640, 480);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    realglWindow = glutCreateWindow("realgl");
    glutDisplayFunc(realglDisplay);
    glClearColor(1.0f, 1.0f, 0.8f, 1.0f);
    // Light and projection are state of the current context, so both wait until glutCreateWindow
    // has made one.
    lightInit();
    onReshape(640, 480);
}

void realglUseGame(const GameDescriptor *game)
{
    realglOpen();
    const float *clear = game->clearColour;
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    cameraInit(game->camera);
}

bool realglLoadModels(void)
{
    // A zero pudwig list stands for "not loaded yet", so a test that clears modelLists makes the
    // next call load again.
    if (modelLists.pudwig == 0) {
        char here[4096];
        // loadModels looks for dxf/ under the working directory, so the process moves to the
        // source tree and back.
        if (!getcwd(here, sizeof here) || chdir(PUDWIG_SOURCE_DIR) != 0)
            return false;
        loadModels();
        if (chdir(here) != 0)
            return false;
    }
    return modelLists.pudwig != 0;
}

void realglBeginFrame(void)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // GL transforms a light's position by the modelview in force when it is set, so the identity
    // must be loaded before lightPlace.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    lightPlace();
}

RealglImage realglReadBack(void)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    RealglImage image;
    image.width = viewport[2];
    image.height = viewport[3];
    image.rgb.assign((size_t)image.width * image.height * 3, 0);
    glFinish();
    // By default GL pads each row to a multiple of 4 bytes: a 101-pixel row would take 304 bytes
    // instead of 303 and overrun rgb.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, image.rgb.data());
    return image;
}

RealglRgb realglPixel(const RealglImage &image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return RealglRgb{0, 0, 0};
    // Rows are packed without gaps: in a 640-wide image, pixel (2, 1) starts at byte (640 + 2) * 3
    // = 1926.
    const unsigned char *p = &image.rgb[((size_t)y * image.width + x) * 3];
    return RealglRgb{p[0], p[1], p[2]};
}

bool realglDiffers(RealglRgb a, RealglRgb b, int tolerance)
{
    // The comparison is strict: with tolerance 8, a channel that is off by exactly 8 still
    // matches.
    return abs(a.r - b.r) > tolerance || abs(a.g - b.g) > tolerance || abs(a.b - b.b) > tolerance;
}

int realglBrightness(RealglRgb c) { return c.r + c.g + c.b; }

RealglBox realglDrawnBox(const RealglImage &image, RealglRgb background, int tolerance)
{
    // The bounds start inside out, so the first differing pixel sets all four.
    RealglBox box = {image.width, image.height, -1, -1, 0};
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++) {
            if (!realglDiffers(realglPixel(image, x, y), background, tolerance))
                continue;
            box.count++;
            box.left = x < box.left ? x : box.left;
            box.right = x > box.right ? x : box.right;
            box.bottom = y < box.bottom ? y : box.bottom;
            box.top = y > box.top ? y : box.top;
        }
    return box;
}

void realglProject(double x, double y, double z, double *winX, double *winY)
{
    GLdouble modelview[16], projection[16], winZ;
    GLint viewport[4];
    // The matrices are read at the time of the call, so project points before the modelview they
    // were drawn under is replaced.
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    gluProject(x, y, z, modelview, projection, viewport, winX, winY, &winZ);
}

RealglBox realglProjectCuboid(const double low[3], const double high[3])
{
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    // Each bit of corner picks low or high on one axis: 5 (binary 101) is high x, low y, high z.
    for (int corner = 0; corner < 8; corner++) {
        double wx, wy;
        realglProject(corner & 1 ? high[0] : low[0], corner & 2 ? high[1] : low[1],
                      corner & 4 ? high[2] : low[2], &wx, &wy);
        left = fmin(left, wx);
        right = fmax(right, wx);
        bottom = fmin(bottom, wy);
        top = fmax(top, wy);
    }
    // Pixel x covers window x from x to x + 1.
    return RealglBox{(int)floor(left), (int)floor(bottom), (int)ceil(right) - 1, (int)ceil(top) - 1, 0};
}

bool realglSavePpm(const RealglImage &image, const char *path)
{
    FILE *file = fopen(path, "wb");
    if (!file)
        return false;
    fprintf(file, "P6\n%d %d\n255\n", image.width, image.height);
    // Rows are stored bottom first but PPM wants the top first, so they are written in reverse.
    for (int y = image.height - 1; y >= 0; y--)
        fwrite(&image.rgb[(size_t)y * image.width * 3], 3, image.width, file);
    // Buffered bytes may reach the disk only here, so a late write error shows in fclose's result.
    return fclose(file) == 0;
}

void realglKeep(const RealglImage &image, const char *name)
{
    const char *folder = getenv("REALGL_SHOTS");
    if (!folder || !*folder)
        return;
    char path[512];
    snprintf(path, sizeof path, "%s/%s.ppm", folder, name);
    // A failed save is only reported; the test's result does not depend on it.
    if (!realglSavePpm(image, path))
        fprintf(stderr, "realgl: cannot write %s\n", path);
}
