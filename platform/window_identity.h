// window_identity.h -- the window's name for the desktop (WM_CLASS) and its icon
#pragma once

#include <stdint.h>

// A window icon: width x height pixels, row by row from the top left, each
// one 0xAARRGGBB (alpha in the top byte, 0 fully transparent).
struct WindowIcon {
    int width;
    int height;
    const uint32_t *pixels;
};

// The largest icon windowIdentitySet passes on, in pixels.
enum { WINDOW_ICON_MAX_PIXELS = 64 * 64 };

// Names the window after the program (WM_CLASS, both parts), so that a task
// bar matches it to the desktop entry, and gives it the icon (_NET_WM_ICON).
// Call right after glutCreateWindow, while the new window's GL context is
// current. Does nothing where there is no X window; an icon larger than
// WINDOW_ICON_MAX_PIXELS, or none, is left out.
void windowIdentitySet(const char *program, const WindowIcon *icon);
