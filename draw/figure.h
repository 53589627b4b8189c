// figure.h -- the player's articulated figure drawn from its pose
#pragma once

#include "draw/pose.h"

// Draws figurePose at the origin, scaled uniformly; wraps its angles first.
void figureDraw(float scale);
