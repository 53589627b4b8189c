// gamepad_null.cpp -- no controller support on this platform: the game is played with keys alone
#include "platform/gamepad.h"

int gamepadInit(void) { return 0; }

void gamepadInitLater(const char *deviceDir) { (void)deviceDir; }

// NOLINTNEXTLINE(readability-non-const-parameter): the real drivers write through inputs
int gamepadPoll(int *inputs, int capacity)
{
    (void)inputs;
    (void)capacity;
    return 0;
}

int gamepadCount(void) { return 0; }

void gamepadQuit(void) {}
