// display.cpp -- the sprint's frame: captions by phase, the track and the runner
#include "sprint/display.h"

#include <GL/gl.h>

#include "draw/caption.h"
#include "draw/figure.h"
#include "draw/numbers.h"
#include "draw/scene.h"
#include "draw/shapes.h"
#include "model/models.h"
#include "sprint/rules.h"

enum {
    TRACK_ROWS = 128,  // one-metre blocks along the track
    TRACK_COLUMNS = 3, // blocks across it
    START_ROW = 8,     // under the runner at 1 m
    FINISH_ROW = 108,  // under the runner at 101 m
    LINE_SLOT = 6,     // material of the start and finish lines
    RUNNER_SLOT = 0    // the runner's dark material
};

// Title: the game's name with "100M" below it and, blinking, the prompt.
static void captionTitleScreen(void)
{
    captionTitle(modelLists.m100, -1.7f, CaptionColours.red, 1.5f, CaptionColours.grey,
                 captionBlinkOn(race.now));
}

// Count-down: nothing in the first second, then 3, 2 and 1.
static void captionCountdown(void)
{
    captionBegin(true);
    captionPlace(0.1f, 1.5f);
    glScalef(1.5f, 1.5f, 1.0f);
    captionEmission(CaptionColours.green);
    drawDigit(4 - (int)((double)race.now - race.countdownStart));
    captionEnd();
}

// The running time, small, at the top left.
static void captionRunningTime(void)
{
    captionBegin(true);
    captionPlace(-3.5f, 2.8f);
    glScalef(0.25f, 0.25f, 1.0f);
    captionModel(modelLists.time, CaptionColours.red);
    glTranslatef(4.0f, -1.2f, 0.0f);
    glScalef(1.8f, 1.8f, 1.0f);
    drawTime((float)((double)race.now - race.runStart));
    captionEnd();
}

// The result; a time below 10 s has no tens digit and is moved right to stay centred.
static void captionResult(void)
{
    const double result = (double)race.finishTime - race.runStart;
    captionBegin(true);
    captionPlace(-2.0f, 1.2f);
    if (result < 10.0)
        glTranslatef(0.6f, 0.0f, 0.0f);
    captionEmission(CaptionColours.red);
    drawTime((float)result);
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
    captionFaceEye();
    if (race.started == 0)
        captionTitleScreen();
    if (race.started == 1 && race.running == 0 && now - race.countdownStart >= 1.0)
        captionCountdown();
    if (race.started == 1 && race.running == 1 && now - race.runStart <= 1.0)
        captionWord(modelLists.start, -0.5f, 1.5f, CaptionColours.grey);
    if (race.started == 1 && race.running == 1 && race.finished == 0) {
        if (now - race.runStart > 1.0)
            captionRunningTime();
    } else if (race.finished == 1 && now - race.finishTime > 1.0) {
        captionResult();
        if (now - race.finishTime > 2.0 && captionBlinkOn(race.now))
            captionPrompt(CaptionColours.grey);
    }
    if (race.started == 1 && race.running == 1 && now - race.finishTime <= 1.0)
        captionWord(modelLists.finish, -0.5f, 1.5f, CaptionColours.grey);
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
    frameBegin();
    raceCaptions();
    cameraApply();
    glRotatef(-30.0f, 0.0f, 1.0f, 0.0f);
    glTranslatef(0.5f, -1.5f, 0.0f);
    raceTrack();
    raceRunner();
    frameEnd();
}
