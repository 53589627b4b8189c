// watch_failure.h -- inotify_add_watch made to fail on one folder, as at the system's limit of watches
#pragma once

// From now on inotify_add_watch fails with error (ENOSPC, EACCES, ...) on every
// path that ends in suffix, and watches every other path as the system does;
// an error of 0 ends the failure. The test program's own inotify_add_watch
// stands in front of the C library's, for the watch's code and SDL's alike.
void watchFailureSet(const char *suffix, int error);
