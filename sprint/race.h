// race.h -- the sprint's GLUT callbacks: keys and ticks handed to the rules, then a redisplay
#pragma once

#include "sprint/rules.h"

// Keyboard callback: ENTER starts or resets, ESC ends, z and x in turn speed up.
void raceKeyboard(unsigned char key, int x, int y);
// Special-key callback: arrows and function keys only redraw.
void raceSpecialKey(int key, int x, int y);
// Timer callback: the tick's rules on a fresh clock reading, re-armed every 10 ms.
void raceTick(int value);
