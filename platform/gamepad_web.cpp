// gamepad_web.cpp -- game controllers in a browser: the Gamepad API's standard layout, looked at once a tick once a pad is announced
//
// The browser keeps no queue of pad events: each poll samples what every pad
// holds now and the rules in gamepad.cpp turn the changes since the last poll
// into presses. The page copies each pad's counts, then no more of its
// buttons and axes than the standard layout has, into a fixed report
// (GamepadReport): a pad reporting hundreds of buttons writes no further.
#include "platform/gamepad.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <string.h>

enum { GAMEPAD_MAX_PADS = 8 };

static GamepadPlace places[GAMEPAD_MAX_PADS]; // the browser's list of pads, place by place; later places are ignored
static int gamepadReady;                      // the browser has the Gamepad API
static int padAnnounced;                      // the browser has announced a pad: only then is its list read

// The browser announces each pad it will list (once a button of it is
// pressed); until one is, the list is empty and reading it each tick would
// only cost the page's thread.
static EM_BOOL gamepadAnnounced(int eventType, const EmscriptenGamepadEvent *event, void *userData)
{
    (void)eventType;
    (void)event;
    (void)userData;
    padAnnounced = 1;
    return EM_FALSE;
}

// Looks at the browser's list of pads once: the number of places in it, or -1
// where the page has no Gamepad API or is refused it (say, by the page that embeds it).
// JavaScript, laid out as such:
// clang-format off
EM_JS(int, gamepadWebSample, (void), {
    var list = null;
    try {
        list = navigator.getGamepads ? navigator.getGamepads() : null;
    } catch (refused) {
        list = null;
    }
    Module.gamepadList = list;
    return list ? Math.min(list.length >>> 0, 0x7fffffff) : -1;
});
// clang-format on

// Place `place` of the list sampled last: its counts into the four ints, then
// at most buttonRoom of its buttons into pressed and axisRoom of its axes into
// axis, each count checked before anything is copied.
// JavaScript, laid out as such:
// clang-format off
EM_JS(void, gamepadWebReport,
      (int place, int *connected, int *standard, int *buttons, int *axes, unsigned char *pressed, int buttonRoom,
       double *axis, int axisRoom),
      {
          var list = Module.gamepadList;
          var pad = list && place < list.length ? list[place] : null;
          var buttonList = pad && pad.buttons ? pad.buttons : [];
          var axisList = pad && pad.axes ? pad.axes : [];
          var buttonCount = Math.min(buttonList.length >>> 0, 0x7fffffff);
          var axisCount = Math.min(axisList.length >>> 0, 0x7fffffff);
          HEAP32[connected >> 2] = pad && pad.connected ? 1 : 0;
          HEAP32[standard >> 2] = pad && pad.mapping === 'standard' ? 1 : 0;
          HEAP32[buttons >> 2] = buttonCount;
          HEAP32[axes >> 2] = axisCount;
          for (var b = 0; b < Math.min(buttonCount, buttonRoom); b++) {
              var button = buttonList[b];
              HEAPU8[pressed + b] = (typeof button === 'object' && button !== null ? button.pressed : button === 1) ? 1 : 0;
          }
          for (var a = 0; a < Math.min(axisCount, axisRoom); a++)
              HEAPF64[(axis >> 3) + a] = Number(axisList[a]);
      });

// Silent, and nothing to open: pads plugged in later show up in the browser's list.
int gamepadInit(void)
{
    if (!gamepadReady && gamepadWebSample() >= 0) {
        gamepadReady = 1;
        emscripten_set_gamepadconnected_callback(NULL, EM_FALSE, gamepadAnnounced);
    }
    return gamepadReady;
}

// The browser's pads cost nothing to look for, so they are looked for at once.
void gamepadInitLater(const char *deviceDir)
{
    (void)deviceDir;
    gamepadInit();
}

// Place i of the list sampled last (listed places in all). A pad in a layout
// other than the standard one reads as no pad: its buttons could press anything.
static void gamepadRead(int i, int listed, GamepadReading *reading)
{
    GamepadReport report;
    memset(&report, 0, sizeof report);
    if (i < listed)
        gamepadWebReport(i, &report.connected, &report.standard, &report.buttons, &report.axes, report.pressed,
                         (int)sizeof report.pressed, report.axis, (int)(sizeof report.axis / sizeof report.axis[0]));
    gamepadReadReport(&report, reading);
}

int gamepadPoll(int *inputs, int capacity)
{
    if (!gamepadReady || !padAnnounced)
        return 0;
    int listed = gamepadWebSample();
    if (listed < 0)
        return 0;
    int count = 0;
    for (int i = 0; i < GAMEPAD_MAX_PADS; i++) {
        GamepadReading reading;
        gamepadRead(i, listed, &reading);
        count += gamepadLook(&places[i], &reading, inputs + count, capacity - count);
    }
    return count;
}

int gamepadCount(void)
{
    int count = 0;
    for (const GamepadPlace &place : places)
        count += place.open;
    return count;
}

void gamepadQuit(void)
{
    memset(places, 0, sizeof places);
    gamepadReady = 0;
}
