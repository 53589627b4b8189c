// gl_balance.h -- a GL, GLU and GLUT stand-in that draws nothing and counts what a frame must keep balanced
#pragma once

// What the game asked of GL and GLUT since the last glNullReset.
struct GlNullCounts {
    int matrixDepth;      // modelview saves not yet restored
    int matrixDeepest;    // the most modelview saves held at once
    int attribDepth;      // attribute saves not yet restored
    int attribDeepest;    // the most attribute saves held at once
    int misuses;          // a restore without a save, a primitive begun inside another, an end without a begin
    int insidePrimitive;  // 1 between glBegin and glEnd
    int timersArmed;      // glutTimerFunc calls
    unsigned timerMillis; // delay of the latest timer
    void (*timer)(int);   // callback of the latest timer
    int redisplays;       // glutPostRedisplay calls
};

extern GlNullCounts glNull;

// Forgets everything counted, stacks included.
void glNullReset(void);
// Forgets the per-callback counts (timers, redisplays), keeping the stacks.
void glNullResetCalls(void);
