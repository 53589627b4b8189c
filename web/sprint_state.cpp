// sprint_state.cpp -- what the sprint's page reads of the race: its phase and the finish time, for the help line and the records
//
// Only read, never changed: the page's help follows the phase, and a finished
// race's time goes to the player's records as the result screen shows it.
#include <emscripten.h>

#include "draw/numbers.h"
#include "sprint/rules.h"

extern "C" {

// 0 the title, 1 the count-down, 2 the race, 3 past the finish.
EMSCRIPTEN_KEEPALIVE int pagePhase(void)
{
    if (race.finished == 1)
        return 3;
    if (race.running == 1)
        return 2;
    return race.started == 1 ? 1 : 0;
}

// The finish time in hundredths of a second, cut as the result shows it; -1 before the finish.
EMSCRIPTEN_KEEPALIVE int pageRaceTime(void)
{
    if (race.finished != 1)
        return -1;
    const float result = (float)((double)race.finishTime - race.runStart);
    int whole, hundredths;
    timeSplit(result, &whole, &hundredths);
    return (int)result * 100 + hundredths;
}

} // extern "C"
