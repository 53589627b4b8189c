// gamepad_watch.cpp -- the device folders watched with inotify, each change read without waiting
#include "platform/gamepad_watch.h"

#include <dirent.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/inotify.h>
#include <unistd.h>

// What a change to a watched folder must be to matter: a file made, moved in,
// or given other permissions.
static const unsigned GAMEPAD_WATCH_EVENTS = IN_CREATE | IN_MOVED_TO | IN_ATTRIB;

static int watchFd = -1;            // the inotify instance; -1 while not watching
static int watchDevices = -1;       // its watch on the device folder
static int watchInput = -1;         // its watch on input/; -1 while that folder is not there
static char deviceFolder[PATH_MAX]; // the device folder (/dev)
static char inputFolder[PATH_MAX];  // its input/ folder

// A file a pad can be read through, by its name in its folder.
static int gamepadWatchName(const char *name, int inInput)
{
    return inInput ? strncmp(name, "event", 5) == 0 : strncmp(name, "hidraw", 6) == 0;
}

// Such a file, and this program may read it.
static int gamepadWatchUsable(const char *folder, const char *name, int inInput)
{
    char path[PATH_MAX];
    if (!gamepadWatchName(name, inInput) ||
        snprintf(path, sizeof path, "%s/%s", folder, name) >= (int)sizeof path)
        return 0;
    return access(path, R_OK) == 0;
}

// Whether a folder holds such a file now.
static int gamepadWatchScan(const char *folder, int inInput)
{
    DIR *listing = opendir(folder);
    if (!listing)
        return 0;
    int found = 0;
    const struct dirent *entry;
    while (!found && (entry = readdir(listing)) != NULL)
        found = gamepadWatchUsable(folder, entry->d_name, inInput);
    closedir(listing);
    return found;
}

// Watches input/ once it exists, then looks into it: a file made between the
// two is seen either way. 1 when such a file is there, 0 when none is or the
// folder is not there (yet), -1 when it is there but cannot be watched (the
// system's limit of watches reached, access refused, ...).
static int gamepadWatchInput(void)
{
    if (watchInput >= 0)
        return 0;
    watchInput = inotify_add_watch(watchFd, inputFolder, GAMEPAD_WATCH_EVENTS | IN_ONLYDIR);
    if (watchInput < 0)
        return errno == ENOENT || errno == ENOTDIR ? 0 : -1;
    return gamepadWatchScan(inputFolder, 1);
}

int gamepadWatchOpen(const char *deviceDir)
{
    gamepadWatchClose();
    if (snprintf(deviceFolder, sizeof deviceFolder, "%s", deviceDir) >= (int)sizeof deviceFolder ||
        snprintf(inputFolder, sizeof inputFolder, "%s/input", deviceDir) >= (int)sizeof inputFolder)
        return -1;
    watchFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watchFd >= 0)
        watchDevices = inotify_add_watch(watchFd, deviceFolder, GAMEPAD_WATCH_EVENTS | IN_ONLYDIR);
    if (watchDevices < 0) {
        gamepadWatchClose();
        return -1;
    }
    int found = gamepadWatchInput();
    if (found < 0) {
        gamepadWatchClose();
        return -1;
    }
    return found || gamepadWatchScan(deviceFolder, 0);
}

// One change read from the watch: whether it makes such a file usable.
static int gamepadWatchEvent(const struct inotify_event *event)
{
    if (event->mask & IN_Q_OVERFLOW)
        return 1; // changes were lost: one of them may have been a pad
    if (event->wd == watchInput && (event->mask & IN_IGNORED)) {
        watchInput = -1; // input/ went away; watched again when it comes back
        return 0;
    }
    if (event->len == 0)
        return 0;
    if (event->wd == watchDevices) // input/ made but not watchable: a pad may come through it unseen
        return strcmp(event->name, "input") == 0 ? gamepadWatchInput() != 0
                                                 : gamepadWatchUsable(deviceFolder, event->name, 0);
    return event->wd == watchInput && gamepadWatchUsable(inputFolder, event->name, 1);
}

int gamepadWatchPoll(void)
{
    if (watchFd < 0)
        return 0;
    alignas(struct inotify_event) char buffer[4096];
    int found = 0;
    ssize_t length;
    while ((length = read(watchFd, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < length;) {
            const struct inotify_event *event = (const struct inotify_event *)(buffer + at);
            at += (ssize_t)(sizeof *event + event->len);
            found |= gamepadWatchEvent(event);
        }
    }
    return found;
}

void gamepadWatchClose(void)
{
    if (watchFd >= 0)
        close(watchFd);
    watchFd = watchDevices = watchInput = -1;
}
