// gamepad_start.cpp -- SDL is loaded, and its controller support started, only once a pad can be there
//
// This program is not linked with SDL, as the games are not. Each case runs
// in a child process of its own, so that SDL is not in it when the case begins.
#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gamepad.h"
#include "tests/support/watch_failure.h"

namespace {

namespace fs = std::filesystem;

// One tick's poll; what it presses does not matter here.
void poll(void)
{
    int inputs[GAMEPAD_POLL_MAX];
    gamepadPoll(inputs, GAMEPAD_POLL_MAX);
}

// 1 when SDL is in this process and its controller support is up, 0 when SDL
// is in it with the support down, -1 when SDL is not in it.
int sdlState(void)
{
    void *library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        return -1;
    auto wasInit = (decltype(&SDL_WasInit))dlsym(library, "SDL_WasInit");
    int up = wasInit && wasInit(SDL_INIT_GAMECONTROLLER) != 0;
    dlclose(library);
    return up;
}

// Ends the child: status 0 when every check held, else the first that failed, said on stderr.
[[noreturn]] void finish(const char *failed)
{
    if (failed)
        fprintf(stderr, "%s\n", failed);
    gamepadQuit();
    exit(failed ? 1 : 0);
}

fs::path deviceFolder(void)
{
    std::string pattern = (fs::temp_directory_path() / "pudwig-dev-XXXXXX").string();
    return mkdtemp(&pattern[0]) ? fs::path(pattern) : fs::path("/nonexistent");
}

void addFile(const fs::path &path)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path).put('\n');
}

// The polls of a game with no pad anywhere load nothing; the poll after an
// event device turns up loads SDL and starts the support.
void startOnceADeviceTurnsUp(const fs::path &dev)
{
    addFile(dev / "null");
    if (sdlState() != -1)
        finish("SDL was in the test program before the gamepad asked for it");
    gamepadInitLater(dev.c_str());
    for (int tick = 0; tick < 3; tick++) {
        poll();
        if (sdlState() != -1)
            finish("a poll loaded SDL with no device file a pad could be read through");
    }
    addFile(dev / "input" / "event4");
    poll();
    finish(sdlState() == 1 ? nullptr : "the poll after an event device turned up did not start SDL's support");
}

// A raw HID device there before the game starts: asking loads nothing, the first poll starts the support.
void startAtTheFirstPollWithADeviceThere(const fs::path &dev)
{
    addFile(dev / "hidraw1");
    gamepadInitLater(dev.c_str());
    if (sdlState() != -1)
        finish("asking for the start loaded SDL before the first poll");
    poll();
    finish(sdlState() == 1 ? nullptr : "the first poll did not start SDL's support with a raw HID device there");
}

// Where the device folder cannot be watched, the first poll starts the support as before.
void startAtTheFirstPollWithoutAWatch(const fs::path &)
{
    gamepadInitLater("/nonexistent/dev");
    poll();
    finish(sdlState() == 1 ? nullptr : "the first poll did not start SDL's support without a device folder");
}

// Where input/ cannot be watched (here: the system's limit of watches
// reached), a pad plugged in later would go unseen: the first poll starts the support.
void startAtTheFirstPollWithInputUnwatchable(const fs::path &dev)
{
    addFile(dev / "null");
    fs::create_directories(dev / "input");
    watchFailureSet("/input", ENOSPC);
    gamepadInitLater(dev.c_str());
    poll();
    finish(sdlState() == 1 ? nullptr : "the first poll did not start SDL's support with input/ unwatchable");
}

TEST(GamepadStartDeathTest, SdlIsLoadedOnlyWhereAPadCanBeRead)
{
    struct Case {
        const char *what;
        void (*run)(const fs::path &dev);
    } cases[] = {
        {"a device turning up", startOnceADeviceTurnsUp},
        {"a device there from the start", startAtTheFirstPollWithADeviceThere},
        {"no device folder", startAtTheFirstPollWithoutAWatch},
        {"input/ not watchable", startAtTheFirstPollWithInputUnwatchable},
    };
    ASSERT_EQ(sdlState(), -1) << "SDL is linked into the test program";
    for (const Case &c : cases) {
        fs::path dev = deviceFolder();
        EXPECT_EXIT(c.run(dev), ::testing::ExitedWithCode(0), "") << c.what;
        fs::remove_all(dev);
    }
}

} // namespace
