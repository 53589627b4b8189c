// ffgl_egl.cpp -- an OpenGL ES 2 context without a window, through EGL, for drawing off screen
#include "ffgl/ffgl_egl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <stdio.h>
#include <string.h>

// Holds one EGL display, surface and context for the whole process in three static handles.
// ffglEglOpen fills them in that order, and ffglEglClose reads them to see what there is to undo.
// A failed open can therefore still be followed by a close, and an open context should be closed
// before another open overwrites its handles.
static EGLDisplay eglDisplay = EGL_NO_DISPLAY;
static EGLSurface eglSurface = EGL_NO_SURFACE;
static EGLContext eglContext = EGL_NO_CONTEXT;

// Mesa's surfaceless platform needs no X server; the default display is the fallback.
static EGLDisplay eglChooseDisplay(void)
{
    // Without a display this query gives NULL where EGL has no client extensions, hence the null
    // test before strstr. The function pointer alone proves nothing, since eglGetProcAddress may
    // return one for a call that is not supported.
    const char *extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    PFNEGLGETPLATFORMDISPLAYEXTPROC getPlatformDisplay =
        (PFNEGLGETPLATFORMDISPLAYEXTPROC)eglGetProcAddress("eglGetPlatformDisplayEXT");
    if (extensions && strstr(extensions, "EGL_MESA_platform_surfaceless") && getPlatformDisplay) {
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, NULL);
        if (display != EGL_NO_DISPLAY && eglInitialize(display, NULL, NULL))
            return display;
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, NULL, NULL))
        return display;
    return EGL_NO_DISPLAY;
}

bool ffglEglOpen(int width, int height)
{
    eglDisplay = eglChooseDisplay();
    if (eglDisplay == EGL_NO_DISPLAY) {
        fprintf(stderr, "ffgl: no EGL display\n");
        return false;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                                       EGL_DEPTH_SIZE, 24, EGL_NONE};
    EGLConfig config;
    EGLint found = 0;
    // eglChooseConfig also succeeds when nothing matches, so found must be tested before config is
    // used.
    if (!eglChooseConfig(eglDisplay, configAttributes, &config, 1, &found) || found == 0) {
        fprintf(stderr, "ffgl: no EGL configuration with ES 2, 8-bit colour and 24-bit depth\n");
        return false;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    eglSurface = eglCreatePbufferSurface(eglDisplay, config, surfaceAttributes);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    eglBindAPI(EGL_OPENGL_ES_API);
    eglContext = eglCreateContext(eglDisplay, config, EGL_NO_CONTEXT, contextAttributes);
    if (eglSurface == EGL_NO_SURFACE || eglContext == EGL_NO_CONTEXT ||
        !eglMakeCurrent(eglDisplay, eglSurface, eglSurface, eglContext)) {
        fprintf(stderr, "ffgl: no ES 2 context (EGL error 0x%x)\n", eglGetError());
        return false;
    }
    return true;
}

void ffglEglClose(void)
{
    if (eglDisplay == EGL_NO_DISPLAY)
        return;
    // eglDestroyContext only marks a context that is still current; letting go of it first makes
    // the destruction take effect.
    eglMakeCurrent(eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (eglContext != EGL_NO_CONTEXT)
        eglDestroyContext(eglDisplay, eglContext);
    if (eglSurface != EGL_NO_SURFACE)
        eglDestroySurface(eglDisplay, eglSurface);
    eglTerminate(eglDisplay);
    // Cleared handles make a second close return at once.
    eglDisplay = EGL_NO_DISPLAY;
    eglSurface = EGL_NO_SURFACE;
    eglContext = EGL_NO_CONTEXT;
}
