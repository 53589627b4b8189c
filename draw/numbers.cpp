// numbers.cpp -- digits and times drawn from the digit and decimal-point models
#include "draw/numbers.h"

#include "model/models.h"

#include <GL/gl.h>

// One digit model, its own transform kept to itself; anything else is blank.
void drawDigit(int digit)
{
    if (digit < 0 || digit > 9)
        return;
    glPushMatrix();
    glCallList(modelLists.number[digit]);
    glPopMatrix();
}

// Cuts the time, never rounds it: 59.995 s shows 59.99. Only the last two
// digits of the whole seconds are kept.
void timeSplit(float seconds, int *whole, int *hundredths)
{
    int w = (int)seconds;
    *hundredths = (int)(((double)seconds - w) * 100.0);
    *whole = w % 100;
}

// Draws SS.cc along +x: the point sits low between the units and the tenths,
// and a time below 10 s starts with its units digit.
void drawTime(float seconds)
{
    int whole;
    int hundredths;
    timeSplit(seconds, &whole, &hundredths);

    if (whole > 9) {
        drawDigit(whole / 10);
        glTranslatef(1.2f, 0.0f, 0.0f);
    }
    drawDigit(whole % 10);
    glTranslatef(0.8f, -0.6f, 0.0f);
    glCallList(modelLists.period);
    glTranslatef(0.8f, 0.6f, 0.0f);
    drawDigit(hundredths / 10);
    glTranslatef(1.2f, 0.0f, 0.0f);
    drawDigit(hundredths % 10);
}
