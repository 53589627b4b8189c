// input.h -- the puzzle's keys: phases, stage selection and the move rule
#pragma once

void puzzleKeyboard(unsigned char key, int x, int y);
void puzzleSpecialKey(int key, int x, int y);
