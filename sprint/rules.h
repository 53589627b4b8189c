// rules.h -- the sprint's rules: phases, counted presses, distance and run cycle
#pragma once

#include <stdint.h>

// Phase: Title 0/0/0, Count-down 1/0/0, Running 1/1/0, Finished 1/1/1
// (started/running/finished).
struct RaceState {
    int32_t lastKey;      // last character received, ESC aside
    int32_t started;      // ENTER was pressed at the title
    int32_t running;      // the count-down is over
    int32_t finished;     // the runner has passed 100 m
    float speed;          // metres per tick, 0..1
    float runDistance;    // metres run since the start; grows past 100
    float hipBob;         // lift above the base height, 0..0.5
    int32_t armSwing;     // +1 or -1: where the shoulders move next
    int32_t legSwing;     // +1 or -1: where the hips move next
    float countdownStart; // clock at the ENTER that began the count-down
    float runStart;       // clock at the tick that ended the count-down
    float finishTime;     // clock at the tick that passed 100 m
    float now;            // clock as sampled by the latest tick
};

extern RaceState race;

// Metres from the start to the finish line; past it the track stands still.
const double RACE_LENGTH = 100.0;

// Applies a character key pressed at clock reading now: ENTER starts or
// resets, z and x in turn speed up. False for ESC, which leaves the race as it
// is and ends the game.
bool raceKey(unsigned char key, float now);
// The tick's rules at one clock reading: count-down, motion, finish, run cycle.
void raceAdvance(float now);
