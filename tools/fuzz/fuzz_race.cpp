// fuzz_race.cpp -- plays arbitrary keys, ticks and frames into the sprint and checks its rules after every step
#include "draw/figure.h"
#include "sprint/display.h"
#include "sprint/game.h"
#include "sprint/rules.h"
#include "tools/fuzz/fuzz_game.h"

#include <algorithm>
#include <iterator>
#include <stdint.h>
#include <string.h>

static RaceState initialRace; // the record as the program starts
static RaceState before;      // the record after the previous step
static FigurePose poseBefore; // the pose after the previous step

// The four phases a race can be in, as started/running/finished.
static bool racePhaseAllowed(void)
{
    int flags = race.started * 4 + race.running * 2 + race.finished;
    bool binary = (race.started | race.running | race.finished) <= 1 &&
                  race.started >= 0 && race.running >= 0 && race.finished >= 0;
    return binary && (flags == 0 || flags == 4 || flags == 6 || flags == 7);
}

static bool raceFinishedPhase(const RaceState &state)
{
    return state.started == 1 && state.running == 1 && state.finished == 1;
}

// Every joint the run cycle sets stays within a quarter turn either way.
static bool racePoseInRange(void)
{
    const float angles[] = {
        figurePose.head,
        figurePose.torso,
        figurePose.arm1Shoulder,
        figurePose.arm1Elbow,
        figurePose.arm2Shoulder,
        figurePose.arm2Elbow,
        figurePose.leg1Hip,
        figurePose.leg1Knee,
        figurePose.leg2Hip,
        figurePose.leg2Knee,
    };
    return std::all_of(std::begin(angles), std::end(angles),
                       [](float angle) { return angle >= -90.0f && angle <= 90.0f; });
}

static bool raceUnchanged(void)
{
    // The very same bytes as after the last step (a copy of them), which is
    // stricter than equal members: a float that turned from 0 to -0 changed.
    // NOLINTBEGIN(bugprone-suspicious-memory-comparison,cert-exp42-c,cert-flp37-c)
    return memcmp(&race, &before, sizeof race) == 0 &&
           memcmp(&figurePose, &poseBefore, sizeof figurePose) == 0;
    // NOLINTEND(bugprone-suspicious-memory-comparison,cert-exp42-c,cert-flp37-c)
}

// The rules of the race, after every step of the script.
static void raceCheck(const FuzzStep &step)
{
    if (!racePhaseAllowed())
        fuzzFail("the race's flags form none of title, count-down, running, finished");
    if (!(race.speed >= 0.0f && race.speed <= 1.0f))
        fuzzFail("the speed left [0, 1]");
    if (!racePoseInRange())
        fuzzFail("a joint of the runner turned past 90 degrees");
    if (!(race.hipBob >= 0.0f && race.hipBob <= 0.5f))
        fuzzFail("the runner bobbed outside 0..0.5");
    if ((race.armSwing != 1 && race.armSwing != -1) || (race.legSwing != 1 && race.legSwing != -1))
        fuzzFail("a swing direction is neither +1 nor -1");
    if (!(race.runDistance >= 0.0f) || (race.finished == 1 && !(race.runDistance > 100.0f)))
        fuzzFail("the distance is negative, or the race finished short of 100 m");
    if ((step.kind == FUZZ_DISPLAY || step.kind == FUZZ_POINTER || step.kind == FUZZ_SPECIAL) &&
        !raceUnchanged())
        fuzzFail("a frame, the mouse or a special key changed the race");
    // only the reset of a finished race takes speed away
    if (race.speed < before.speed && !(raceFinishedPhase(before) && step.kind == FUZZ_KEY && step.key == 13))
        fuzzFail("the speed dropped during a race");
    before = race;
    poseBefore = figurePose;
}

static const FuzzGame raceFuzz = {&sprintGame, raceCheck};

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    initialRace = race; // before any script has played
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    race = initialRace;
    figurePose = FigurePose();
    before = race;
    poseBefore = figurePose;
    fuzzGamePlay(raceFuzz, data, size);
    return 0;
}
