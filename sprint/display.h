// display.h -- the sprint's frame: captions by phase, the track and the runner
#pragma once

// Display callback: draws RaceState and figurePose; changes no state.
void raceDisplay(void);
