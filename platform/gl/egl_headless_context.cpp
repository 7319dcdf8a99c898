/*
 * Makes OpenGL 3.3 core contexts that need neither a window nor a surface. The factory opens one
 * EGL display on first use, checks it for the extensions it relies on, and hands back a context
 * that is already current. Each context object owns its EGL context but only borrows the display,
 * which outlasts it.
 */
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "platform/gl/driver_heap.h"
#include "platform/gl/gl_context.h"

namespace {

class EglHeadlessContext final : public GLContext {
public:
    EglHeadlessContext(EGLDisplay display, EGLContext context) : display_(display), context_(context) {}
    ~EglHeadlessContext() override {
        // EGL puts off destroying a context that is still current, so it is released first.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }

    bool Alive() const override { return true; }
    bool MakeCurrent() override {
        return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
    }
    void SwapBuffers() override {}
    void DrawableSize(int* width, int* height) const override { *width = *height = 0; }
    bool Headless() const override { return true; }
    bool CanShowFrame() override { return true; }

private:
    EGLDisplay display_;
    EGLContext context_;
};

EGLDisplay SurfacelessDisplay() {
    // Asking with no display gives the client extensions, which can be read before any display
    // exists.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) return EGL_NO_DISPLAY;
    return eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

std::unique_ptr<GLContext> CreateHeadlessGLContext(std::string* error) {
    KeepDriverHeap();
    // The display is shared by every headless context of the process and never terminated.
    static EGLDisplay display = EGL_NO_DISPLAY;
    // Only an initialised display is kept, so after a failure the next call tries again from the
    // start.
    if (display == EGL_NO_DISPLAY) {
        EGLDisplay candidate = SurfacelessDisplay();
        EGLint major = 0, minor = 0;
        if (candidate == EGL_NO_DISPLAY || !eglInitialize(candidate, &major, &minor)) {
            if (error) *error = "no surfaceless EGL display";
            return nullptr;
        }
        display = candidate;
    }
    // The first extension allows making current with no surface, the second creating with no
    // config.
    if (!epoxy_has_egl_extension(display, "EGL_KHR_surfaceless_context") ||
        !epoxy_has_egl_extension(display, "EGL_KHR_no_config_context")) {
        if (error) *error = "EGL display cannot make a context without a surface";
        return nullptr;
    }
    // eglCreateContext follows the API bound to the thread, which starts as OpenGL ES, so this
    // must come first.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        if (error) *error = "EGL display offers no desktop OpenGL";
        return nullptr;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        if (error) *error = "no OpenGL 3.3 core context on the EGL display";
        return nullptr;
    }
    auto made = std::make_unique<EglHeadlessContext>(display, context);
    if (!made->MakeCurrent()) {
        if (error) *error = "the EGL context cannot be made current";
        return nullptr;
    }
    return made;
}
