// race.h -- the sprint's rules: phases, counted presses, distance and run cycle
#pragma once

// Phase: Title 0/0/0, Count-down 1/0/0, Running 1/1/0, Finished 1/1/1
// (started/running/finished).
struct RaceState {
    int lastKey;          // last character received, ESC aside
    int started;          // ENTER was pressed at the title
    int running;          // the count-down is over
    int finished;         // the runner has passed 100 m
    float speed;          // metres per tick, 0..1
    float runDistance;    // metres run since the start; grows past 100
    float hipBob;         // lift above the base height, 0..0.5
    int armSwing;         // +1 or -1: where the shoulders move next
    int legSwing;         // +1 or -1: where the hips move next
    float countdownStart; // clock at the ENTER that began the count-down
    float runStart;       // clock at the tick that ended the count-down
    float finishTime;     // clock at the tick that passed 100 m
    float now;            // clock as sampled by the latest tick
};

extern RaceState race;

// Metres from the start to the finish line; past it the track stands still.
const double RACE_LENGTH = 100.0;

// Keyboard callback: ENTER starts or resets, ESC ends, z and x in turn speed up.
void raceKeyboard(unsigned char key, int x, int y);
// Timer callback, every 10 ms: count-down, motion, finish, run cycle.
void raceTick(int value);
// The tick's rules at one clock reading, without the timer and the redisplay.
void raceAdvance(float now);
// Special-key callback: arrows and function keys only redraw.
void raceSpecialKey(int key, int x, int y);
