// display.h -- the puzzle's frame: captions by phase, the board and the figure
#pragma once

// Display callback; starts the fall when it first draws a tile entered twice.
void puzzleDisplay(void);
