// game.cpp -- the puzzle as a game of the pair: its descriptor and its banner and help text
#include "puzzle/game.h"

#include <GL/glut.h>

#include "puzzle/board.h"
#include "puzzle/display.h"
#include "puzzle/pad.h"
#include "puzzle/rules.h"
#include "puzzle/usage.h"

static_assert(PUZZLE_KEY_LEFT == GLUT_KEY_LEFT && PUZZLE_KEY_UP == GLUT_KEY_UP &&
                  PUZZLE_KEY_RIGHT == GLUT_KEY_RIGHT && PUZZLE_KEY_DOWN == GLUT_KEY_DOWN,
              "the arrow rule is handed GLUT's special keys as they come");

// The puzzle's keys need no clock reading.
static bool puzzleKeyAt(unsigned char key, float)
{
    return puzzleKey(key);
}

// Pale blue, the board seen from 40 degrees above; start-up marks the start
// cell, and the game ticks 10 ms after start-up, then every 20 ms.
const GameDescriptor puzzleGame = {
    "PUDWIG 1LINE",
    {0.9f, 0.9f, 1.0f, 1.0f},
    {15.0f, 0.0f, -40.0f, 0.0f},
    puzzleConsoleText,
    PUZZLE_CONSOLE_LINES,
    puzzleKeyAt,
    puzzleArrowKey,
    puzzleAdvance,
    puzzleDisplay,
    puzzleMarkStart,
    10,
    20,
    &puzzleUsage,
    &puzzleIcon,
    &puzzlePadMap,
};

// The banner and help text, in UTF-8; the console module converts it for the
// console. Counted in Shift-JIS columns (two per Japanese character, arrows
// included) the banner is 48 wide and the colons line up in columns 17 and 19.
const char *const puzzleConsoleText[PUZZLE_CONSOLE_LINES] = {
    "####            QUORVELLISANDRO             ####\n",
    "####            - PUDWIG 1LINE -            ####\n",
    "\n",
    "- 説明 -\n",
    "パドウィグさんを移動させて、全てのマスの上を\n",
    "パドウィグに一回だけ通過してください。二回通過すると落ちます。\n",
    "通過したマスはそこはかとなく青くなっています。\n",
    "\n",
    "- 操作方法 -\n",
    "ENTERキー       : ゲーム開始\n",
    "矢印キー        : パドウィグさんの移動・ステージ選択\n",
    "  →キー          : ステージ +1\n",
    "  左キー          : ステージ -1\n",
    "  ↑キー          : ステージ +10\n",
    "  ↓キー          : ステージ -10\n",
    "ESC(Escape)キー : ゲーム終了\n",
    "\n",
    "- 注意点 -\n",
    "・最初にいるマスはすでに通過したことになっています。\n",
    "・ゲームのウィンドウがアクティブでないとキー操作は無効です。\n",
    "・音は出ません。パドウィグに脳内補完してください。\n",
};
