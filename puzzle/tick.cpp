// tick.cpp -- the puzzle's timer callback: the tick's rules on a fresh clock reading
#include "puzzle/tick.h"

#include "platform/clock.h"
#include "puzzle/window.h"

// The gamepad's presses since the last tick, then the tick's rules; the first
// tick 10 ms after start-up, then every 20 ms.
void puzzleTick(int)
{
    gamepadPoll(puzzleGame.pad);
    puzzleAdvance(gameClockSeconds());
    gameTickDone(&puzzleGame);
}
