/*
 * Creates OpenGL devices behind the IDirect3D9 interface and decides whether each draws to a
 * window or runs headless. The device window handle goes through a replaceable resolver to an SDL
 * window, the window or its absence selects the kind of context, and the new device takes that
 * context over. The resolver is shared by the whole process, so a change affects devices created
 * later.
 */
#include "platform/d3d9/gl/gl_factory.h"

#include <SDL2/SDL.h>

#include "platform/d3d9/caps_profiles.h"
#include "platform/d3d9/gl/gl_device.h"
#include "platform/window/window.h"

namespace {

// Built on first use, so a resolver can be set even during static initialisation elsewhere. The
// reference lets the setter replace it in place.
DeviceWindowResolver& Resolver() {
    static DeviceWindowResolver resolver = GetDisplayWindow;
    return resolver;
}

bool TakesOpenGL(SDL_Window* window) { return (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) != 0; }

class GLFactory final : public AdapterFactory {
public:
    GLFactory() : AdapterFactory(StandardAdapterProfile("OpenGL 3.3 device", CapsShaderModel2())) {}

protected:
    StateDevice* MakeDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                            const D3DPRESENT_PARAMETERS& parameters, HRESULT* result) override {
        const HWND deviceWindow = parameters.hDeviceWindow ? parameters.hDeviceWindow : focusWindow;
        SDL_Window* window = ResolveDeviceWindow(deviceWindow);
        // A window created without the OpenGL flag cannot carry a context, so the device becomes
        // headless instead of failing.
        if (window && !TakesOpenGL(window)) window = nullptr;
        std::string error;
        std::unique_ptr<GLContext> context =
            window ? CreateWindowGLContext(window, &error) : CreateHeadlessGLContext(&error);
        if (!context) {
            *result = D3DERR_NOTAVAILABLE;
            return nullptr;
        }
        D3DPRESENT_PARAMETERS adjusted = parameters;
        // A zero dimension takes the drawable's size in pixels, which can exceed the window's size
        // on high-density displays. Each dimension is filled separately: 640 by 0 keeps the 640.
        if (window && (adjusted.BackBufferWidth == 0 || adjusted.BackBufferHeight == 0)) {
            int width = 0, height = 0;
            SDL_GL_GetDrawableSize(window, &width, &height);
            if (adjusted.BackBufferWidth == 0) adjusted.BackBufferWidth = static_cast<UINT>(width);
            if (adjusted.BackBufferHeight == 0) adjusted.BackBufferHeight = static_cast<UINT>(height);
        }
        return new GLDevice(this, adapter, type, focusWindow, behaviorFlags, adjusted, Profile().caps,
                            std::move(context));
    }
};

}  // namespace

IDirect3D9* CreateOpenGLDirect3D() { return new GLFactory(); }

void SetDeviceWindowResolver(DeviceWindowResolver resolver) { Resolver() = std::move(resolver); }

SDL_Window* ResolveDeviceWindow(HWND deviceWindow) {
    // Calling an empty std::function throws, so a cleared resolver yields nullptr, as a null
    // handle does.
    return Resolver() && deviceWindow ? Resolver()(deviceWindow) : nullptr;
}
