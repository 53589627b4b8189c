// rules.h -- the puzzle's rules: ENTER through the phases, stage selection, the one-stroke move rule, the tick
#pragma once

// The arrow keys as GLUT's special-key codes give them.
enum { PUZZLE_KEY_LEFT = 100,
       PUZZLE_KEY_UP = 101,
       PUZZLE_KEY_RIGHT = 102,
       PUZZLE_KEY_DOWN = 103 };

// Applies a character key: ENTER moves on by at most one phase. False for ESC,
// which leaves the puzzle as it is and ends the game.
bool puzzleKey(unsigned char key);
// Applies a special key: the arrows choose the stage or walk the figure.
void puzzleArrowKey(int key);
// One tick of the game at clock reading now: clear test, step animation, fall.
void puzzleAdvance(float now);
