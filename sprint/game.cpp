// game.cpp -- the sprint as a game of the pair: its descriptor and its console text
#include "sprint/game.h"

#include <stddef.h>

#include "sprint/display.h"
#include "sprint/pad.h"
#include "sprint/rules.h"
#include "sprint/usage.h"

// Pale yellow, seen low along the track; arrows and function keys change
// nothing in the race, which needs no set-up beyond its record's start values,
// and ticks 10 ms after start-up and every 10 ms.
const GameDescriptor sprintGame = {
    "PUDWIG 100M",
    {1.0f, 1.0f, 0.8f, 1.0f},
    {15.0f, 0.0f, -15.0f, 0.0f},
    raceConsoleText,
    RACE_CONSOLE_LINES,
    raceKey,
    NULL,
    raceAdvance,
    raceDisplay,
    NULL,
    10,
    10,
    &raceUsage,
    &raceIcon,
    &racePadMap,
};

// Kept in UTF-8 here; the console writer converts them to the console's encoding.
const char *const raceConsoleText[RACE_CONSOLE_LINES] = {
    "####            QUORVELLISANDRO             ####\n",
    "####            - PUDWIG 100M -             ####\n",
    "\n",
    "- 説明 -\n",
    "画面に表示されている丸っこい人（パドウィグさん）が\n",
    "パドウィグに100メートルの距離を走り抜けるゲームです。\n",
    "プレイヤーのあなたはパドウィグにキーを連打してください。\n",
    "\n",
    "- 操作方法 -\n",
    "ENTERキー       : ゲーム開始\n",
    "Z,Xキー         : 交互に連打するとスピードアップ\n",
    "ESC(Escape)キー : ゲーム終了\n",
    "\n",
    "- 注意点 -\n",
    "・ZとXを「交互」に連打しないとスピードアップしません。\n",
    "・ゲームのウィンドウがアクティブでないとキー操作は無効です。\n",
    "・音は出ません。パドウィグに脳内補完してください。\n",
};
