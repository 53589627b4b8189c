// platform_clock_hold.cpp -- the time a hidden page waited never counts on the game clock
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock_hold.h"

namespace {

// One step of a page's life at a reading of the clock's source: the page is
// hidden ('h'), shown ('s') or the clock read ('r', with what it must show).
struct Step {
    char what;
    long long at;
    long long shows;
};

struct Case {
    const char *name;
    std::vector<Step> steps;
};

TEST(ClockHold, HiddenTimeNeverCounts)
{
    const Case cases[] = {
        {"never hidden: the source itself", {{'r', 0, 0}, {'r', 2540, 2540}, {'r', 99999, 99999}}},
        {"hidden four seconds mid-race",
         {{'r', 2540, 2540}, {'h', 2540, 0}, {'r', 3000, 2540}, {'r', 6540, 2540}, {'s', 6540, 0}, {'r', 6540, 2540}, {'r', 7000, 3000}}},
        {"hidden twice: both spans left out",
         {{'h', 1000, 0}, {'s', 3000, 0}, {'r', 4000, 2000}, {'h', 5000, 0}, {'r', 9000, 3000}, {'s', 10000, 0}, {'r', 10500, 3500}}},
        {"hidden again while hidden (visibilitychange, then pagehide): held from the first",
         {{'h', 1000, 0}, {'h', 1500, 0}, {'r', 2000, 1000}, {'s', 4000, 0}, {'r', 4000, 1000}}},
        {"shown without a hide (pageshow at load): nothing changes",
         {{'s', 500, 0}, {'r', 800, 800}, {'s', 900, 0}, {'r', 1000, 1000}}},
        {"shown twice (visibilitychange, then pageshow): the span counted once",
         {{'h', 100, 0}, {'s', 600, 0}, {'s', 900, 0}, {'r', 1000, 500}}},
        {"hidden and shown at the same reading: no time lost",
         {{'r', 700, 700}, {'h', 700, 0}, {'s', 700, 0}, {'r', 700, 700}, {'r', 710, 710}}},
        {"hidden at the very start", {{'h', 0, 0}, {'r', 5000, 0}, {'s', 5000, 0}, {'r', 5020, 20}}},
    };
    for (const Case &c : cases) {
        ClockHold hold = {};
        long long last = 0;
        for (const Step &step : c.steps) {
            if (step.what == 'h') {
                clockHoldStop(&hold, step.at);
            } else if (step.what == 's') {
                clockHoldGo(&hold, step.at);
            } else {
                long long shown = clockHoldRead(&hold, step.at);
                EXPECT_EQ(shown, step.shows) << c.name << ", read at " << step.at;
                EXPECT_GE(shown, last) << c.name << ": the clock went back at " << step.at;
                last = shown;
            }
        }
    }
}

} // namespace
