// puzzle_state.cpp -- what the puzzle's page reads of the game: its phase, the stage and the tiles left, for the help line and the records
//
// Only read, never changed: the page's help follows the phase, and a clear or
// a fall goes to the player's records.
#include <emscripten.h>

#include "puzzle/board.h"

extern "C" {

// 0 the title, 1 the stage selection, 2 walking, 3 a fall, 4 a clear.
EMSCRIPTEN_KEEPALIVE int pagePhase(void)
{
    if (puzzle.cleared == 1)
        return 4;
    if (puzzle.falling == 1)
        return 3;
    if (puzzle.playing == 1)
        return 2;
    return puzzle.titleDone == 1 ? 1 : 0;
}

// The stage chosen or played, 1 to 12.
EMSCRIPTEN_KEEPALIVE int pageStage(void) { return puzzle.stageIndex + 1; }

// Floor tiles of the stage not yet entered.
EMSCRIPTEN_KEEPALIVE int pageTilesLeft(void) { return puzzle.floorCount - puzzle.visitedOnceCount; }

} // extern "C"
