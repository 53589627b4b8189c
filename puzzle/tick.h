// tick.h -- the puzzle's timer: clock, clear test, step animation, fall
#pragma once

void puzzleTick(int value);
