// window_identity.cpp -- WM_CLASS and the window icon through Xlib, the games' one piece of X11
#include "platform/window_identity.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// _NET_WM_ICON as Xlib sends a 32-bit property: one unsigned long per item,
// width and height first, then the pixels.
static unsigned long iconProperty[2 + WINDOW_ICON_MAX_PIXELS];

void windowIdentitySet(const char *program, const WindowIcon *icon)
{
    // GLUT keeps its X window to itself; right after glutCreateWindow the
    // window is the current context's drawable, on GLUT's own connection.
    Display *display = glXGetCurrentDisplay();
    GLXDrawable window = glXGetCurrentDrawable();
    if (!display || window == None)
        return;

    XClassHint hint;
    hint.res_name = const_cast<char *>(program);
    hint.res_class = const_cast<char *>(program);
    XSetClassHint(display, window, &hint);

    if (icon && icon->width > 0 && icon->height > 0 &&
        icon->width * icon->height <= WINDOW_ICON_MAX_PIXELS) {
        int count = icon->width * icon->height;
        iconProperty[0] = (unsigned long)icon->width;
        iconProperty[1] = (unsigned long)icon->height;
        for (int i = 0; i < count; i++)
            iconProperty[2 + i] = icon->pixels[i];
        Atom netWmIcon = XInternAtom(display, "_NET_WM_ICON", False);
        XChangeProperty(display, window, netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                        (const unsigned char *)iconProperty, 2 + count);
    }
    XFlush(display);
}
