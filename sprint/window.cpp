// window.cpp -- the sprint's window, its input callbacks and its console text
#include "sprint/window.h"

#include <GL/glut.h>

#include "draw/scene.h"
#include "model/models.h"
#include "sprint/race.h"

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

static const CameraOrbit SPRINT_CAMERA = {15.0f, 0.0f, -15.0f, 0.0f}; // a low view along the track

// Special-key callback: arrows and function keys change nothing in the sprint.
void raceSpecialKey(int key, int x, int y)
{
    (void)key;
    (void)x;
    (void)y;
    glutPostRedisplay();
}

// Opens the window and makes its GL context ready for the first frame; the
// models need that context, so they load after the window exists.
void windowInit(void)
{
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(640, 480);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow("PUDWIG 100M");
    glClearColor(1.0f, 1.0f, 0.8f, 1.0f);
    glutKeyboardFunc(raceKeyboard);
    glutSpecialFunc(raceSpecialKey);
    glutMouseFunc(onMouse);
    glutMotionFunc(onMotion);
    cameraInit(SPRINT_CAMERA);
    loadModels();
    lightInit();
}
