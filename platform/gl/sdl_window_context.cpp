#include <SDL2/SDL.h>

#include "platform/gl/driver_heap.h"
#include "platform/gl/gl_context.h"
#include "platform/window/display_errors.h"

namespace {

class SdlWindowContext final : public GLContext {
public:
    SdlWindowContext(SDL_Window* window, SDL_GLContext context)
        : window_(window), windowId_(SDL_GetWindowID(window)), context_(context) {}
    // Deleting the context frees the GL objects still in it, also when its window went first.
    ~SdlWindowContext() override { SDL_GL_DeleteContext(context_); }

    // The window is looked up by its id, which SDL never gives to another
    // window, so that a destroyed window is never touched; a window on a
    // display that failed is gone with it.
    bool Alive() const override {
        return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetWindowFromID(windowId_) == window_ && !DisplayFailed();
    }
    bool MakeCurrent() override { return Alive() && SDL_GL_MakeCurrent(window_, context_) == 0; }
    void SwapBuffers() override {
        if (Alive()) SDL_GL_SwapWindow(window_);
    }
    void DrawableSize(int* width, int* height) const override {
        *width = *height = 0;
        if (Alive()) SDL_GL_GetDrawableSize(window_, width, height);
    }
    bool Headless() const override { return false; }
    bool CanShowFrame() override { return Alive() && DisplayConnected(); }

private:
    SDL_Window* window_;
    Uint32 windowId_;
    SDL_GLContext context_;
};

}  // namespace

std::unique_ptr<GLContext> CreateWindowGLContext(SDL_Window* window, std::string* error) {
    KeepDriverHeap();
    if (!window) {
        if (error) *error = "no window";
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    auto made = std::make_unique<SdlWindowContext>(window, context);
    if (!made->MakeCurrent()) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    return made;
}
