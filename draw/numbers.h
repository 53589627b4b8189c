// numbers.h -- digits and times drawn from the digit and decimal-point models
#pragma once

// Draws number[digit] for 0..9; any other value draws nothing.
void drawDigit(int digit);

// Splits a time into whole seconds (modulo 100) and truncated hundredths.
void timeSplit(float seconds, int *whole, int *hundredths);

// Draws seconds as SS.cc along +x; leaves the transform moved by 4.0 with a
// tens digit and 2.8 without.
void drawTime(float seconds);
