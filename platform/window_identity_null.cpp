// window_identity_null.cpp -- the window's name and icon where there is no X11: nothing to set
#include "platform/window_identity.h"

void windowIdentitySet(const char *program, const WindowIcon *icon)
{
    (void)program;
    (void)icon;
}
