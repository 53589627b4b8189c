// model_shots.cpp -- screenshots of every screen that shows lettering, for judging the models
//
//   model_shots <folder holding dxf/> <output folder> [screen ...]
//
// Loads the 20 models through the games' own catalogue and reader, draws each
// screen's captions at the places and in the colours the games use, in front
// of a plain version of that game's world (the sprint's track and runner, the
// puzzle's first stage and figure), and writes one 640 x 480 PPM per screen.
// Needs a display (run it under xvfb-run).
#include "draw/figure.h"
#include "draw/numbers.h"
#include "draw/scene.h"
#include "draw/shapes.h"
#include "model/models.h"
#include "puzzle/board.h"

#include <GL/glut.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

enum { SHOT_WIDTH = 640, SHOT_HEIGHT = 480 };

// One screen: its file name, which game's world and clear colour it shows,
// and the captions drawn over it.
struct Shot {
    const char *name; // output file stem
    int puzzle;       // 1: the puzzle's world and colours, 0: the sprint's
    void (*captions)(void);
};

static const CameraOrbit sprintCamera = {15.0f, 0.0f, -15.0f, 0.0f}; // the sprint's view
static const CameraOrbit puzzleCamera = {15.0f, 0.0f, -40.0f, 0.0f}; // the puzzle's view

// Opens a caption block as the scenes do: matrix and lighting saved, shininess 128.
static void captionBegin(int shiny)
{
    glPushMatrix();
    glPushAttrib(GL_LIGHTING_BIT);
    if (shiny)
        glMaterialf(GL_FRONT, GL_SHININESS, 128.0f);
}

static void captionEnd(void)
{
    glPopAttrib();
    glPopMatrix();
}

// The result time with the prompt under it, as after a finish.
static void sprintResult(float seconds)
{
    captionBegin(1);
    glTranslatef(-2.0f, 1.2f, -12.0f);
    if (seconds < 10.0f)
        glTranslatef(0.6f, 0.0f, 0.0f);
    captionEmission(CaptionColours.red);
    drawTime(seconds);
    captionEnd();
    captionBegin(0);
    glTranslatef(-0.2f, -0.5f, -12.0f);
    captionEmission(CaptionColours.grey);
    glCallList(modelLists.pushenter);
    captionEnd();
}

// One title block: PUDWIG, then the game's subtitle and the prompt, each placed
// relative to the one before as the games do.
static void titleBlock(uint32_t subtitle, float subtitleX, const float subtitleColour[4],
                       float promptX, const float promptColour[4])
{
    captionBegin(1);
    glTranslatef(0.1f, 1.5f, -12.0f);
    captionEmission(CaptionColours.blue);
    glCallList(modelLists.pudwig);
    glTranslatef(subtitleX, -1.5f, -0.1f);
    captionEmission(subtitleColour);
    glCallList(subtitle);
    glTranslatef(promptX, -1.5f, 0.0f);
    captionEmission(promptColour);
    glCallList(modelLists.pushenter);
    captionEnd();
}

static void sprintTitle(void)
{
    titleBlock(modelLists.m100, -1.7f, CaptionColours.red, 1.5f, CaptionColours.grey);
}

static void sprintCountdown(void)
{
    captionBegin(1);
    glTranslatef(0.1f, 1.5f, -12.0f);
    glScalef(1.5f, 1.5f, 1.0f);
    captionEmission(CaptionColours.green);
    drawDigit(3);
    captionEnd();
}

// START and FINISH share one place.
static void sprintBanner(uint32_t list)
{
    captionBegin(1);
    glTranslatef(-0.5f, 1.5f, -12.0f);
    captionEmission(CaptionColours.grey);
    glCallList(list);
    captionEnd();
}

static void sprintStart(void) { sprintBanner(modelLists.start); }
static void sprintFinish(void) { sprintBanner(modelLists.finish); }

// The running time at the top left, under its label.
static void sprintRunning(float seconds)
{
    captionBegin(1);
    glTranslatef(-3.5f, 2.8f, -12.0f);
    glScalef(0.25f, 0.25f, 1.0f);
    captionEmission(CaptionColours.red);
    glCallList(modelLists.time);
    glTranslatef(4.0f, -1.2f, 0.0f);
    glScalef(1.8f, 1.8f, 1.0f);
    drawTime(seconds);
    captionEnd();
}

static void sprintRunning12(void) { sprintRunning(12.34f); }
static void sprintRunning5(void) { sprintRunning(5.07f); }
static void sprintResult9(void) { sprintResult(9.87f); }
static void sprintResult12(void) { sprintResult(12.34f); }

static void puzzleTitle(void)
{
    titleBlock(modelLists.line1, -0.6f, CaptionColours.green, 0.4f, CaptionColours.red);
}

// STAGE over the number of the selected stage (1 to 12).
static void puzzleStage(int n)
{
    captionBegin(1);
    glTranslatef(0.0f, 1.2f, -12.0f);
    captionEmission(CaptionColours.blue);
    glCallList(modelLists.stage);
    glTranslatef(0.0f, -1.8f, 0.0f);
    captionEmission(CaptionColours.blue);
    if (n <= 9) {
        drawDigit(n);
    } else {
        glTranslatef(-0.6f, 0.0f, 0.0f);
        drawDigit(n / 10);
        glTranslatef(1.2f, 0.0f, 0.0f);
        drawDigit(n % 10);
    }
    captionEnd();
}

static void puzzleStage1(void) { puzzleStage(1); }
static void puzzleStage8(void) { puzzleStage(8); }
static void puzzleStage10(void) { puzzleStage(10); }
static void puzzleStage12(void) { puzzleStage(12); }

// The prompt after a clear (green) or a fall (red).
static void puzzlePrompt(const float colour[4])
{
    captionBegin(0);
    glTranslatef(-0.2f, -0.5f, -12.0f);
    captionEmission(colour);
    glCallList(modelLists.pushenter);
    captionEnd();
}

static void puzzleClear(void)
{
    captionBegin(1);
    glTranslatef(0.1f, 1.5f, -12.0f);
    captionEmission(CaptionColours.blue);
    glCallList(modelLists.clear);
    captionEnd();
    puzzlePrompt(CaptionColours.green);
}

static void puzzleFall(void) { puzzlePrompt(CaptionColours.red); }

// All digits and the point in a row, at the spacing of drawTime, for a close look.
static void digitSheet(void)
{
    captionBegin(1);
    glTranslatef(-5.4f, 0.0f, -20.0f);
    captionEmission(CaptionColours.blue);
    for (int d = 0; d < 10; d++) {
        drawDigit(d);
        glTranslatef(1.2f, 0.0f, 0.0f);
    }
    glTranslatef(-0.4f, -0.6f, 0.0f); // 0.8 after the 9, as in a time
    glCallList(modelLists.period);
    captionEnd();
}

static const Shot shots[] = {
    {"sprint_title", 0, sprintTitle},
    {"sprint_countdown3", 0, sprintCountdown},
    {"sprint_start", 0, sprintStart},
    {"sprint_running_12.34", 0, sprintRunning12},
    {"sprint_running_5.07", 0, sprintRunning5},
    {"sprint_finish", 0, sprintFinish},
    {"sprint_result_9.87", 0, sprintResult9},
    {"sprint_result_12.34", 0, sprintResult12},
    {"puzzle_title", 1, puzzleTitle},
    {"puzzle_stage1", 1, puzzleStage1},
    {"puzzle_stage8", 1, puzzleStage8},
    {"puzzle_stage10", 1, puzzleStage10},
    {"puzzle_stage12", 1, puzzleStage12},
    {"puzzle_clear", 1, puzzleClear},
    {"puzzle_fall", 1, puzzleFall},
    {"digits", 0, digitSheet},
};

// The sprint's track at the start line and the runner standing on it.
static void sprintWorld(void)
{
    cameraInit(sprintCamera);
    cameraApply();
    glRotatef(-30.0f, 0.0f, 1.0f, 0.0f);
    glTranslatef(0.5f, -1.5f, 0.0f);
    for (int i = 0; i < 128; i++) {
        for (int j = 0; j < 3; j++) {
            glPushMatrix();
            glTranslatef(10.0f - i, 0.0f, j - 1.0f);
            materialSelect(i == 8 || i == 108 ? 6 : (i + j) % 3 + 1);
            drawCube(1.0f);
            glPopMatrix();
        }
    }
    glPushMatrix();
    glTranslatef(3.0f, 0.5f, 0.0f);
    materialSelect(0);
    figureDraw(1.0f);
    glPopMatrix();
}

// The first stage with the figure on its start tile.
static void puzzleWorld(void)
{
    cameraInit(puzzleCamera);
    cameraApply();
    for (int row = 0; row < BOARD_SIZE; row++) {
        for (int column = 0; column < BOARD_SIZE; column++) {
            int value = stageTable[0][row][column];
            if (value <= 0)
                continue;
            materialSelect(value == 1 ? (row == 6 && column == 6 ? 3 : 5) : 0);
            glPushMatrix();
            glTranslatef(column - 6.0f, value * 0.25f - 1.25f, row - 6.0f);
            drawCube(1.0f);
            glPopMatrix();
        }
    }
    materialSelect(0);
    glPushMatrix();
    glTranslatef(0.0f, -0.5f, 0.0f);
    figureDraw(1.0f);
    glPopMatrix();
}

// Draws one screen the way the games build a frame: captions, then the world.
static void shotDraw(const Shot *shot)
{
    if (shot->puzzle)
        glClearColor(0.9f, 0.9f, 1.0f, 1.0f);
    else
        glClearColor(1.0f, 1.0f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glLoadIdentity();
    glPushMatrix();
    lightPlace();
    // The sprint lights its captions as if they faced the eye; the puzzle
    // leaves them the figure's last normal, as its scene does.
    if (!shot->puzzle)
        glNormal3f(0.0f, 0.0f, 1.0f);
    shot->captions();
    if (shot->puzzle)
        puzzleWorld();
    else if (shot->captions != digitSheet)
        sprintWorld();
    glPopMatrix();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glFinish();
}

// Reads the back buffer and writes it top row first as a binary PPM.
static int shotWrite(const char *path)
{
    static unsigned char pixels[SHOT_WIDTH * SHOT_HEIGHT * 3];
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, SHOT_WIDTH, SHOT_HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    FILE *f = fopen(path, "wb");
    if (!f)
        return 0;
    fprintf(f, "P6\n%d %d\n255\n", SHOT_WIDTH, SHOT_HEIGHT);
    for (int y = SHOT_HEIGHT - 1; y >= 0; y--)
        fwrite(pixels + (size_t)y * SHOT_WIDTH * 3, 1, SHOT_WIDTH * 3, f);
    return fclose(f) == 0;
}

// Whether a screen was asked for on the command line (all when none was).
static int shotWanted(const Shot *shot, int argc, char **argv)
{
    if (argc <= 3)
        return 1;
    for (int i = 3; i < argc; i++)
        if (strcmp(argv[i], shot->name) == 0)
            return 1;
    return 0;
}

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    if (argc < 3) {
        fputs("usage: model_shots <folder holding dxf/> <output folder> [screen ...]\n", stderr);
        return 2;
    }
    char out[4096];
    if (argv[2][0] == '/')
        snprintf(out, sizeof out, "%s", argv[2]);
    else if (getcwd(out, sizeof out))
        snprintf(out + strlen(out), sizeof out - strlen(out), "/%s", argv[2]);
    if (chdir(argv[1]) != 0) {
        perror(argv[1]);
        return 1;
    }

    glutInitWindowPosition(0, 0);
    glutInitWindowSize(SHOT_WIDTH, SHOT_HEIGHT);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow("model shots");
    loadModels();
    lightInit();
    materialSelect(0);
    onReshape(SHOT_WIDTH, SHOT_HEIGHT);

    int failed = 0;
    for (const Shot &shot : shots) {
        if (!shotWanted(&shot, argc, argv))
            continue;
        // The second frame is the one a player sees: its captions are lit
        // with the normal and material that the first frame's world left.
        shotDraw(&shot);
        shotDraw(&shot);
        char path[4200];
        snprintf(path, sizeof path, "%s/%s.ppm", out, shot.name);
        if (!shotWrite(path)) {
            perror(path);
            failed = 1;
        }
    }
    return failed;
}
