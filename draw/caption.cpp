// caption.cpp -- the lettering in front of the eye: caption blocks, their places, shine and blink
#include "draw/caption.h"

#include <GL/gl.h>

#include "draw/scene.h"
#include "model/models.h"

static const float CAPTION_DEPTH = -12.0f;     // captions stand 12 units in front of the eye
static const float CAPTION_SHININESS = 128.0f; // the lettering's tight highlight

void captionBegin(bool shiny)
{
    glPushMatrix();
    glPushAttrib(GL_LIGHTING_BIT);
    if (shiny)
        glMaterialf(GL_FRONT, GL_SHININESS, CAPTION_SHININESS);
}

void captionEnd(void)
{
    glPopAttrib();
    glPopMatrix();
}

void captionPlace(float x, float y)
{
    glTranslatef(x, y, CAPTION_DEPTH);
}

// A model that failed to load has list 0, which draws nothing; the call is
// made all the same, because it is what makes Mesa apply the emission inside
// the block, where the restore undoes it (without a call the caption's colour
// would tint the whole world).
void captionModel(uint32_t list, const float colour[4])
{
    captionEmission(colour);
    glCallList(list);
}

bool captionBlinkOn(float now)
{
    return (int)now % 2 == 1;
}

void captionFaceEye(void)
{
    glNormal3f(0.0f, 0.0f, 1.0f);
}

// Each line is placed from the one above it; the subtitle stands a little
// behind PUDWIG.
void captionTitle(uint32_t subtitle, float subtitleX, const float subtitleColour[4],
                  float promptX, const float promptColour[4], bool prompt)
{
    captionBegin(true);
    captionPlace(0.1f, 1.5f);
    captionModel(modelLists.pudwig, CaptionColours.blue);
    glTranslatef(subtitleX, -1.5f, -0.1f);
    captionModel(subtitle, subtitleColour);
    if (prompt) {
        glTranslatef(promptX, -1.5f, 0.0f);
        captionModel(modelLists.pushenter, promptColour);
    }
    captionEnd();
}

void captionWord(uint32_t list, float x, float y, const float colour[4])
{
    captionBegin(true);
    captionPlace(x, y);
    captionModel(list, colour);
    captionEnd();
}

void captionPrompt(const float colour[4])
{
    captionBegin(false);
    captionPlace(-0.2f, -0.5f);
    captionModel(modelLists.pushenter, colour);
    captionEnd();
}
