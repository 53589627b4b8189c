// display.cpp -- the puzzle's frame: captions by phase, the sliding board, the figure
#include "puzzle/display.h"

#include <GL/gl.h>

#include "draw/caption.h"
#include "draw/figure.h"
#include "draw/numbers.h"
#include "draw/scene.h"
#include "draw/shapes.h"
#include "model/models.h"
#include "puzzle/board.h"

enum {
    SLOT_PLAIN = 0,   // walls, empty cells, and the figure drawn after them
    SLOT_VISITED = 3, // floor tiles entered once
    SLOT_FLOOR = 5    // floor tiles not (or not yet) entered once
};

static const float clearCaptionDelay = 0.5f; // seconds after the clear
static const float fallPromptDelay = 1.0f;   // seconds after the fall began

// The stage number centred under the "stage" lettering: one digit at x = 0,
// two digits at x = -0.6 and x = 0.6.
static void stageNumberDraw(int number)
{
    if (number <= 9) {
        drawDigit(number);
        return;
    }
    glTranslatef(-0.6f, 0.0f, 0.0f);
    drawDigit(number / 10);
    glTranslatef(1.2f, 0.0f, 0.0f);
    drawDigit(number % 10);
}

// Captions in front of the eye, by phase; none while a stage is walked.
static void captionsDraw(void)
{
    const bool blinkOn = captionBlinkOn(puzzle.now);
    if (puzzle.titleDone == 0)
        captionTitle(modelLists.line1, -0.6f, CaptionColours.green, 0.4f, CaptionColours.red, blinkOn);

    if (puzzle.titleDone == 1 && puzzle.playing == 0) {
        captionBegin(true);
        captionPlace(0.0f, 1.2f);
        captionModel(modelLists.stage, CaptionColours.blue);
        glTranslatef(0.0f, -1.8f, 0.0f);
        captionEmission(CaptionColours.blue);
        stageNumberDraw(puzzle.stageIndex + 1);
        captionEnd();
    }

    if (puzzle.cleared == 1 && puzzle.now - puzzle.outcomeTime >= clearCaptionDelay) {
        captionWord(modelLists.clear, 0.1f, 1.5f, CaptionColours.blue);
        if (blinkOn)
            captionPrompt(CaptionColours.green);
    }

    if (puzzle.falling == 1 && puzzle.now - puzzle.outcomeTime >= fallPromptDelay && blinkOn)
        captionPrompt(CaptionColours.red);
}

// The board of the selected stage, shifted so that the figure's drawn
// position sits at the origin. A tile entered twice is not drawn, and the
// first frame that finds one starts the fall. When no frame is drawn between
// moves (a window unmapped while a pad plays) a tile can be entered a third
// time before any frame sees it, so a count past 2 is a tile entered twice too.
static void boardDraw(void)
{
    glPushMatrix();
    glTranslatef(6.0f - puzzle.glideColumn, 0.0f, 6.0f - puzzle.glideRow);
    for (int row = 0; row < BOARD_SIZE; row++) {
        for (int column = 0; column < BOARD_SIZE; column++) {
            int32_t value = stageTable[puzzle.stageIndex][row][column];
            bool shown = true;
            glPushMatrix();
            if (puzzle.visits[row][column] == 1) {
                materialSelect(SLOT_VISITED);
            } else if (puzzle.visits[row][column] >= 2) {
                shown = false;
                if (puzzle.falling == 0) {
                    puzzle.falling = 1;
                    puzzle.outcomeTime = puzzle.now;
                }
            } else {
                materialSelect(value == CELL_FLOOR ? SLOT_FLOOR : SLOT_PLAIN);
            }
            glTranslatef((float)(column - 6), (float)value * 0.25f - 1.25f, (float)(row - 6));
            if (shown && value > 0)
                drawCube(1.0f);
            glPopMatrix();
        }
    }
    glPopMatrix();
}

// The figure at the origin on the floor's top face, sinking while it falls.
static void figurePlace(void)
{
    glPushMatrix();
    glTranslatef(0.0f, -0.5f - puzzle.fallDepth, 0.0f);
    glRotatef(puzzle.facing, 0.0f, 1.0f, 0.0f);
    figureDraw(1.0f);
    glPopMatrix();
}

// Display callback: captions in eye space, then the world through the camera.
void puzzleDisplay(void)
{
    frameBegin();
    captionsDraw();
    cameraApply();
    boardDraw();
    figurePlace();
    frameEnd();
}
