// gamepad_null.cpp -- no controller support on this platform: the game is played with keys alone
#include "platform/gamepad.h"

int gamepadInit(void) { return 0; }

void gamepadInitLater(const char *deviceDir) { (void)deviceDir; }

void gamepadPoll(const GamepadMap *map) { (void)map; }

int gamepadCount(void) { return 0; }

void gamepadQuit(void) {}
