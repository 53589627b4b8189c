// input.cpp -- the puzzle's key callbacks: keys handed to the rules, then a redisplay
#include "puzzle/input.h"

#include <GL/glut.h>

#include "platform/game.h"
#include "platform/screen.h"
#include "puzzle/rules.h"

static_assert(PUZZLE_KEY_LEFT == GLUT_KEY_LEFT && PUZZLE_KEY_UP == GLUT_KEY_UP &&
                  PUZZLE_KEY_RIGHT == GLUT_KEY_RIGHT && PUZZLE_KEY_DOWN == GLUT_KEY_DOWN,
              "the rules' arrow codes are GLUT's");

// ESC ends the game; any other key goes to the rules and is shown at once.
void puzzleKeyboard(unsigned char key, int, int)
{
    gameKeyDone(puzzleKey(key));
}

// F11 switches full screen; any other special key, arrow or not, goes to the
// rules. Either asks for a redisplay.
void puzzleSpecialKey(int key, int, int)
{
    if (!screenSpecialKey(key))
        puzzleArrowKey(key);
    glutPostRedisplay();
}
