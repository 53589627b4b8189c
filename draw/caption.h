// caption.h -- the lettering in front of the eye: caption blocks, their places, shine and blink
#pragma once

#include <stdint.h>

// Opens a caption block: the matrix and the lighting attributes are saved, so
// the place, emission and shininess set inside end with the block. A shiny
// block gives the lettering its tight highlight; a plain one keeps the
// shininess of the current material.
void captionBegin(bool shiny);
// Closes a caption block: the lighting attributes, then the matrix.
void captionEnd(void);
// Moves to (x, y) on the caption plane, 12 units in front of the eye.
void captionPlace(float x, float y);
// One lettering model in its colour (one of CaptionColours).
void captionModel(uint32_t list, const float colour[4]);
// Whether blinking captions show at this clock reading: during [1, 2), [3, 4) ... seconds.
bool captionBlinkOn(float now);
// Gives the lettering, which has no normals, GL's start-up normal facing the eye.
void captionFaceEye(void);

// A title: PUDWIG at the top, the game's subtitle model moved by subtitleX
// below it and, when prompt is set, "PUSH ENTER" moved by promptX below that.
void captionTitle(uint32_t subtitle, float subtitleX, const float subtitleColour[4],
                  float promptX, const float promptColour[4], bool prompt);
// One shiny word alone at (x, y): the sprint's START and FINISH, the puzzle's CLEAR.
void captionWord(uint32_t list, float x, float y, const float colour[4]);
// "PUSH ENTER" low in the window after an outcome, keeping the current shininess.
void captionPrompt(const float colour[4]);
