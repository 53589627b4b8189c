// tick.h -- the puzzle's timer: clock, clear test, step animation, fall
#pragma once

// Timer callback: advances the game by one tick, re-arms itself for 20 ms
// later and requests a redisplay.
void puzzleTick(int value);

// One tick of the game at clock reading now, without the timer or the redraw.
void puzzleAdvance(float now);
