// display.cpp -- the sprint's frame: captions by phase, the track and the runner
#include "sprint/display.h"

#include <GL/glut.h>

#include "draw/figure.h"
#include "draw/numbers.h"
#include "draw/scene.h"
#include "draw/shapes.h"
#include "model/models.h"
#include "sprint/race.h"

enum {
    TRACK_ROWS = 128,   // one-metre blocks along the track
    TRACK_COLUMNS = 3,  // blocks across it
    START_ROW = 8,      // under the runner at 1 m
    FINISH_ROW = 108,   // under the runner at 101 m
    LINE_SLOT = 6,      // material of the start and finish lines
    RUNNER_SLOT = 0     // the runner's dark material
};

static const float CAPTION_DEPTH = -12.0f;     // captions stand 12 units in front of the eye
static const float CAPTION_SHININESS = 128.0f; // the lettering's tight highlight

// Opens a caption block: the emission and shininess it sets end with the block.
static void captionBegin(void)
{
    glPushMatrix();
    glPushAttrib(GL_LIGHTING_BIT);
}

// Closes a caption block: the lighting attributes, then the matrix.
static void captionEnd(void)
{
    glPopAttrib();
    glPopMatrix();
}

// The lettering's own shininess.
static void captionShine(void)
{
    glMaterialf(GL_FRONT, GL_SHININESS, CAPTION_SHININESS);
}

// The blinking prompt shows during [1, 2), [3, 4) ... seconds of the clock.
static int oddSecond(void)
{
    return (int)race.now % 2 == 1;
}

// Title: the game's name with "100M" below it and, blinking, the prompt.
static void captionTitle(void)
{
    captionBegin();
    captionShine();
    glTranslatef(0.1f, 1.5f, CAPTION_DEPTH);
    captionEmission(CaptionColours.blue);
    glCallList(modelLists.pudwig);
    glTranslatef(-1.7f, -1.5f, -0.1f);
    captionEmission(CaptionColours.red);
    glCallList(modelLists.m100);
    if (oddSecond()) {
        glTranslatef(1.5f, -1.5f, 0.0f);
        captionEmission(CaptionColours.grey);
        glCallList(modelLists.pushenter);
    }
    captionEnd();
}

// Count-down: nothing in the first second, then 3, 2 and 1.
static void captionCountdown(void)
{
    captionBegin();
    captionShine();
    glTranslatef(0.1f, 1.5f, CAPTION_DEPTH);
    glScalef(1.5f, 1.5f, 1.0f);
    captionEmission(CaptionColours.green);
    drawDigit(4 - (int)((double)race.now - race.countdownStart));
    captionEnd();
}

// A lettering model alone in front of the eye: "START" and "FINISH".
static void captionWord(GLuint list)
{
    captionBegin();
    captionShine();
    glTranslatef(-0.5f, 1.5f, CAPTION_DEPTH);
    captionEmission(CaptionColours.grey);
    glCallList(list);
    captionEnd();
}

// The running time, small, at the top left.
static void captionRunningTime(void)
{
    captionBegin();
    captionShine();
    glTranslatef(-3.5f, 2.8f, CAPTION_DEPTH);
    glScalef(0.25f, 0.25f, 1.0f);
    captionEmission(CaptionColours.red);
    glCallList(modelLists.time);
    glTranslatef(4.0f, -1.2f, 0.0f);
    glScalef(1.8f, 1.8f, 1.0f);
    drawTime((float)((double)race.now - race.runStart));
    captionEnd();
}

// The result; a time below 10 s has no tens digit and is moved right to stay centred.
static void captionResult(void)
{
    const double result = (double)race.finishTime - race.runStart;
    captionBegin();
    captionShine();
    glTranslatef(-2.0f, 1.2f, CAPTION_DEPTH);
    if (result < 10.0)
        glTranslatef(0.6f, 0.0f, 0.0f);
    captionEmission(CaptionColours.red);
    drawTime((float)result);
    captionEnd();
}

// The prompt under the result; keeps the shininess of the current material.
static void captionResultPrompt(void)
{
    captionBegin();
    glTranslatef(-0.2f, -0.5f, CAPTION_DEPTH);
    captionEmission(CaptionColours.grey);
    glCallList(modelLists.pushenter);
    captionEnd();
}

// The captions of the current phase, in eye coordinates.
static void raceCaptions(void)
{
    const double now = race.now;
    // The lettering models carry no normals of their own. Left with the last
    // normal of the runner, a scaled caption (the running time) catches a
    // blinding highlight and shows white; GL's start-up normal, facing the
    // eye, lights every caption alike in every frame.
    glNormal3f(0.0f, 0.0f, 1.0f);
    if (race.started == 0)
        captionTitle();
    if (race.started == 1 && race.running == 0 && now - race.countdownStart >= 1.0)
        captionCountdown();
    if (race.started == 1 && race.running == 1 && now - race.runStart <= 1.0)
        captionWord(modelLists.start);
    if (race.started == 1 && race.running == 1 && race.finished == 0) {
        if (now - race.runStart > 1.0)
            captionRunningTime();
    } else if (race.finished == 1 && now - race.finishTime > 1.0) {
        captionResult();
        if (now - race.finishTime > 2.0 && oddSecond())
            captionResultPrompt();
    }
    if (race.started == 1 && race.running == 1 && now - race.finishTime <= 1.0)
        captionWord(modelLists.finish);
}

// 128 rows of three blocks in diagonal stripes, slid under the runner by the
// distance run up to the finish line.
static void raceTrack(void)
{
    const float shift = race.runDistance <= RACE_LENGTH ? race.runDistance : (float)RACE_LENGTH;
    glPushMatrix();
    glTranslatef(shift, 0.0f, 0.0f);
    glTranslatef(10.0f, 0.0f, 1.0f);
    for (int i = 0; i < TRACK_ROWS; i++)
        for (int j = 0; j < TRACK_COLUMNS; j++) {
            glPushMatrix();
            glTranslatef((float)-i, 0.0f, (float)(j - 2));
            if (i == START_ROW || i == FINISH_ROW)
                materialSelect(LINE_SLOT);
            else
                materialSelect((i + j) % 3 + 1);
            drawCube(1.0f);
            glPopMatrix();
        }
    glPopMatrix();
}

// The runner above the track; past the finish it runs on along the still track.
static void raceRunner(void)
{
    glPushMatrix();
    if (race.runDistance > RACE_LENGTH)
        glTranslatef((float)(RACE_LENGTH - race.runDistance), 0.0f, 0.0f);
    glTranslatef(3.0f, (float)(race.hipBob + 0.5), 0.0f);
    materialSelect(RUNNER_SLOT);
    figureDraw(1.0f);
    glPopMatrix();
}

// Display callback: one whole frame from race and figurePose.
void raceDisplay(void)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glPushMatrix();
    lightPlace();
    raceCaptions();
    cameraApply();
    glRotatef(-30.0f, 0.0f, 1.0f, 0.0f);
    glTranslatef(0.5f, -1.5f, 0.0f);
    raceTrack();
    raceRunner();
    glPopMatrix();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glFlush();
    glutSwapBuffers();
}
