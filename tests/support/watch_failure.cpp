// watch_failure.cpp -- the test program's inotify_add_watch: the system's own, or a chosen error on one folder
#include "tests/support/watch_failure.h"

#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <unistd.h>

static char failingSuffix[256]; // paths ending in this fail
static int failingError;        // with this error; 0: none fails

void watchFailureSet(const char *suffix, int error)
{
    snprintf(failingSuffix, sizeof failingSuffix, "%s", suffix);
    failingError = error;
}

extern "C" int inotify_add_watch(int fd, const char *name, uint32_t mask) noexcept
{
    size_t length = strlen(name);
    size_t suffix = strlen(failingSuffix);
    if (failingError && length >= suffix && strcmp(name + length - suffix, failingSuffix) == 0) {
        errno = failingError;
        return -1;
    }
    return (int)syscall(SYS_inotify_add_watch, fd, name, mask);
}
