// fuzz_game.h -- plays arbitrary bytes into a game's callbacks as keys, ticks and frames
//
// The bytes are read two at a time, an operation and its argument (a missing
// last argument reads as 0):
//
//   op % 8   what happens                                argument
//   0 'H'    keyboard callback                           the character; ESC (27) is skipped,
//                                                        since it ends the process
//   1 'I'    special-key callback                        100..103 are the arrows as they are;
//                                                        other values below 128 map to an arrow
//                                                        (100 + a % 4), 128 and up give a - 128
//   2 'J'    timer callback, clock forward by a ms       milliseconds, 0 repeats a reading
//   3 'K'    timer callback, clock forward by a s        seconds: a long pause
//   4 'L'    display callback                            unused
//   5 'M'    a % 32 + 1 ticks one timer period apart,    ticks
//            then a frame (frames cost far more than ticks)
//   6 'N'    mouse, drag or resize (changes no state)    picks the event and its numbers
//   7 'O'    one of the keys the games use               ENTER, z, x, Z by a % 4
//
// The letters are ops whose code is printable, so key scripts can be written
// as text. The clock counts whole milliseconds from 0 and only moves forward,
// as the game clock does.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "shell/game.h"

// What one step of the script did, for the game's checks.
enum FuzzStepKind {
    FUZZ_KEY,     // keyboard callback
    FUZZ_SPECIAL, // special-key callback
    FUZZ_TICK,    // timer callback
    FUZZ_DISPLAY, // display callback
    FUZZ_POINTER  // mouse, drag or resize
};

struct FuzzStep {
    FuzzStepKind kind;
    int key; // the key or special-key code; the pointer event's argument
};

// One game, played through the shell's callbacks, and its checks.
struct FuzzGame {
    const GameDescriptor *game;      // its rules, display and tick period
    void (*check)(const FuzzStep &); // aborts when the game left the states it allows
};

// Plays a script into the game and runs its checks after every step, and the
// driver's own: every callback asks for a redisplay, every tick re-arms the
// timer once with the game's period, every frame restores what it saves.
// The caller puts the game in its initial state first.
void fuzzGamePlay(const FuzzGame &game, const uint8_t *data, size_t size);

// Stops the fuzzer with a line saying which rule broke.
[[noreturn]] void fuzzFail(const char *what);
