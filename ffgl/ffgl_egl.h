// ffgl_egl.h -- an OpenGL ES 2 context without a window, through EGL, for drawing off screen
#pragma once

// Makes an ES 2 context current on an off-screen surface of width x height
// with 8-bit colour and a 24-bit depth buffer: on Mesa's surfaceless platform
// when it has one, else on the default display. Returns false, having said
// why on stderr, when EGL cannot.
bool ffglEglOpen(int width, int height);
// Releases the context and the surface.
void ffglEglClose(void);
