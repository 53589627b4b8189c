// input.h -- the puzzle's key callbacks: keys handed to the rules, then a redisplay
#pragma once

// Keyboard callback: ENTER moves on by a phase, ESC ends the game.
void puzzleKeyboard(unsigned char key, int x, int y);
// Special-key callback: the arrows choose the stage or walk the figure.
void puzzleSpecialKey(int key, int x, int y);
