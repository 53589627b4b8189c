// platform_gamepad_watch.cpp -- the device files a pad can be read through are noticed, there at start or turning up later
#include <gtest/gtest.h>

#ifdef PUDWIG_GAMEPAD_SDL

#include <errno.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gamepad_watch.h"
#include "tests/support/watch_failure.h"

namespace {

namespace fs = std::filesystem;

// A device folder of the test's own, standing for /dev.
struct DeviceFolder {
    fs::path root;

    DeviceFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "pudwig-dev-XXXXXX").string();
        root = mkdtemp(&pattern[0]) ? fs::path(pattern) : fs::path();
    }
    ~DeviceFolder()
    {
        gamepadWatchClose();
        if (!root.empty())
            fs::remove_all(root);
    }
    // Makes a file (and the folders above it) below the device folder.
    void add(const std::string &name, fs::perms mode = fs::perms(0644)) const
    {
        fs::path path = root / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path).put('\n');
        fs::permissions(path, mode);
    }
};

TEST(GamepadWatch, AFileAPadCanBeReadThroughIsFoundAtTheStart)
{
    struct Case {
        std::vector<std::string> files; // below the device folder
        int found;                      // what gamepadWatchOpen says
        const char *what;
    } cases[] = {
        {{}, 0, "an empty device folder"},
        {{"null", "tty0", "input/mouse0", "input/js0", "input/by-id/x"}, 0, "no event or raw HID device"},
        {{"null", "input/event3"}, 1, "an input event device"},
        {{"tty0", "hidraw0"}, 1, "a raw HID device"},
        {{"event3", "input/hidraw0"}, 0, "each name in the other's folder"},
    };
    for (const Case &c : cases) {
        DeviceFolder dev;
        ASSERT_FALSE(dev.root.empty());
        fs::create_directories(dev.root / "input");
        for (const std::string &file : c.files)
            dev.add(file);
        EXPECT_EQ(gamepadWatchOpen(dev.root.c_str()), c.found) << c.what;
        EXPECT_EQ(gamepadWatchPoll(), 0) << c.what << ": a change was seen where nothing changed";
    }
    EXPECT_EQ(gamepadWatchOpen("/nonexistent/dev"), -1) << "a device folder that is not there";
    EXPECT_EQ(gamepadWatchPoll(), 0);
}

TEST(GamepadWatch, FilesTurningUpAreNoticedAtTheNextPollAndOnlyOnce)
{
    DeviceFolder dev;
    ASSERT_FALSE(dev.root.empty());
    ASSERT_EQ(gamepadWatchOpen(dev.root.c_str()), 0) << "the folder starts empty, without input/";

    struct Step {
        const char *what;
        int noticed; // what the next poll says
    };
    auto step = [&](const Step &s) { EXPECT_EQ(gamepadWatchPoll(), s.noticed) << s.what; };

    dev.add("tty5");
    step({"another device file", 0});
    fs::create_directories(dev.root / "input");
    step({"input/ made", 0});
    dev.add("input/mouse1");
    step({"a mouse in input/", 0});
    dev.add("input/event7");
    step({"an event device in input/", 1});
    step({"nothing more", 0});
    dev.add("hidraw2");
    step({"a raw HID device", 1});
    dev.add("incoming");
    fs::rename(dev.root / "incoming", dev.root / "hidraw9");
    step({"a file moved in as hidraw9", 1});
    fs::permissions(dev.root / "input/event7", fs::perms(0640));
    step({"an event device's permissions changed", 1});

    // input/ taken away and made again with a device in it before the next
    // poll: the new folder is watched and looked into.
    fs::remove_all(dev.root / "input");
    step({"input/ taken away", 0});
    dev.add("input/event9");
    step({"input/ back with an event device", 1});
    dev.add("input/event10");
    step({"the folder made again is watched", 1});

    gamepadWatchClose();
    dev.add("input/event11");
    EXPECT_EQ(gamepadWatchPoll(), 0) << "a closed watch still noticed a file";
}

// A pad's file is readable only once udev has given the player access.
TEST(GamepadWatch, AFileThisProgramMayNotReadCountsOnceItMay)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root may read every file";
    DeviceFolder dev;
    ASSERT_FALSE(dev.root.empty());
    dev.add("input/event1", fs::perms::none);
    EXPECT_EQ(gamepadWatchOpen(dev.root.c_str()), 0) << "an unreadable event device counted";
    dev.add("input/event2", fs::perms::none);
    EXPECT_EQ(gamepadWatchPoll(), 0) << "an unreadable event device turning up counted";
    fs::permissions(dev.root / "input/event2", fs::perms(0644));
    EXPECT_EQ(gamepadWatchPoll(), 1) << "access given to an event device went unnoticed";
}

// input/ there but not watchable (the system's limit of watches reached,
// access refused, ...) is no "not there yet": a pad plugged in later would go
// unseen, so the watch answers as if one could be there, at the start or at
// the poll after input/ turns up. Only a folder that is not there waits.
TEST(GamepadWatch, AnInputFolderThatCannotBeWatchedCountsAsAPadThere)
{
    struct Case {
        int error;   // of inotify_add_watch on input/
        int atStart; // what gamepadWatchOpen says with input/ there and empty
        int later;   // what the poll after input/ turns up says
        const char *what;
    } cases[] = {
        {ENOSPC, -1, 1, "the system's limit of watches reached"},
        {EACCES, -1, 1, "access refused"},
        {ENOMEM, -1, 1, "no memory for the watch"},
        {ENOENT, 0, 0, "input/ gone again before it is watched"},
    };
    for (const Case &c : cases) {
        DeviceFolder dev;
        ASSERT_FALSE(dev.root.empty());
        fs::create_directories(dev.root / "input");
        watchFailureSet("/input", c.error);
        EXPECT_EQ(gamepadWatchOpen(dev.root.c_str()), c.atStart) << c.what << ", at the start";
        EXPECT_EQ(gamepadWatchPoll(), 0) << c.what << ", at the start: a change was seen where nothing changed";

        fs::remove_all(dev.root / "input");
        watchFailureSet("", 0);
        ASSERT_EQ(gamepadWatchOpen(dev.root.c_str()), 0) << c.what;
        watchFailureSet("/input", c.error);
        fs::create_directories(dev.root / "input");
        EXPECT_EQ(gamepadWatchPoll(), c.later) << c.what << ", input/ turning up";
        watchFailureSet("", 0);
    }
}

} // namespace

#endif
