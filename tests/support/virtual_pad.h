/* virtual_pad.h -- plugs in an SDL virtual joystick laid out as a standard game controller */
#pragma once

#include <SDL.h>

/* Attaches the pad and opens it for the caller, who moves its buttons and
 * axes through the handle; null (SDL_GetError says why) when it failed. */
static inline SDL_Joystick *virtualPadAttach(const char *name)
{
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER; /* SDL gives it the standard mapping */
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    int index = SDL_JoystickAttachVirtualEx(&desc);
    return index >= 0 ? SDL_JoystickOpen(index) : NULL;
}

/* Closes the caller's handle and pulls the pad out, as unplugging it does. */
static inline void virtualPadDetach(SDL_Joystick *pad)
{
    SDL_JoystickID id = SDL_JoystickInstanceID(pad);
    SDL_JoystickClose(pad);
    for (int i = 0; i < SDL_NumJoysticks(); i++)
        if (SDL_JoystickGetDeviceInstanceID(i) == id)
            SDL_JoystickDetachVirtual(i);
}
