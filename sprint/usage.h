// usage.h -- what the sprint says about itself: its --help text and its window icon
#pragma once

#include "platform/options.h"
#include "platform/window_identity.h"

// The sprint's program name and --help text (the keys and the gamepad).
extern const GameUsage raceUsage;

// The sprint's 48 x 48 window icon, made from its packaged icon at build time.
extern const WindowIcon raceIcon;
