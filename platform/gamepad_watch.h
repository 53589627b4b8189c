// gamepad_watch.h -- notices the device files a game controller can be read through, without SDL
#pragma once

// Such a file is an input event device (input/eventN) or a raw HID device
// (hidrawN) below the device folder that this program may read: SDL reads
// pads through nothing else, and cannot use one it may not read.

// Starts watching deviceDir (/dev) and its input/ folder (also when that
// folder only appears later) for such files: files added, and files whose
// permissions change (udev grants a player access to a pad a moment after
// its file appears). Returns 1 when such a file is there already, 0 when
// none is, -1 when the folders cannot be watched (for any reason but input/
// not being there yet: the system's limit of watches, access refused, ...).
int gamepadWatchOpen(const char *deviceDir);

// 1 when such a file has appeared or become readable since the last call,
// and also when the watch lost track of events or input/ turned up but
// cannot be watched; 0 otherwise. Never waits.
int gamepadWatchPoll(void);

// Stops watching; gamepadWatchPoll then returns 0.
void gamepadWatchClose(void);
