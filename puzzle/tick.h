// tick.h -- the puzzle's timer callback: the tick's rules on a fresh clock reading
#pragma once

#include "puzzle/rules.h"

// Timer callback: advances the game by one tick, re-arms itself for 20 ms
// later and requests a redisplay.
void puzzleTick(int value);
