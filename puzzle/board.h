// board.h -- the twelve stages and the puzzle's one state record
#pragma once

#include <stdint.h>

enum { BOARD_SIZE = 12,
       STAGE_COUNT = 12 };

enum { CELL_FLOOR = 1 }; // a stage cell the figure may stand on

// [stage][row][column]
extern const int32_t stageTable[STAGE_COUNT][BOARD_SIZE][BOARD_SIZE];

// Phase: Title, Stage select, Walking, Stepping, Falling, Cleared, read from
// titleDone/playing/stepping/falling/cleared.
struct PuzzleState {
    int32_t titleDone;    // ENTER has left the title
    int32_t playing;      // the selected stage has been started
    int32_t cleared;      // every floor tile entered exactly once
    int32_t falling;      // a tile was entered a second time
    int32_t stepping;     // the five-tick step animation runs
    int32_t stepTick;     // ticks done of the current step, 0..5
    int32_t stageIndex;   // selected stage, 0..11
    int32_t playerColumn; // cell the figure stands on
    int32_t playerRow;
    float glideColumn; // drawn position of the figure, in tiles
    float glideRow;
    float facing;                           // drawn heading, degrees, never wrapped
    float stepStartFacing;                  // facing when the current step began
    float targetFacing;                     // heading of the last arrow while walking
    float fallDepth;                        // how far the figure has dropped
    int32_t floorCount;                     // floor tiles of the stage being played
    int32_t visitedOnceCount;               // cells entered exactly once
    int32_t visits[BOARD_SIZE][BOARD_SIZE]; // [row][column] entries per cell
    float now;                              // clock as sampled by the latest tick
    float outcomeTime;                      // now when the stage was cleared or the fall began
};

extern PuzzleState puzzle;

int32_t countFloorTiles(int32_t stage);
int32_t countVisitedOnce(void);
// Back to the title; keeps the selected stage.
void resetPuzzle(void);
// Marks the cell the figure starts on as entered once; start-up calls it.
void puzzleMarkStart(void);
