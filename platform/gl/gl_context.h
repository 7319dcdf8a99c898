#pragma once

#include <memory>
#include <string>

struct SDL_Window;

// An OpenGL 3.3 core context the Direct3D layer draws with: either headless
// (EGL on a surfaceless display) or bound to an SDL2 window.
class GLContext {
public:
    virtual ~GLContext();
    // False once the context cannot draw any more (its window was destroyed);
    // it then refuses to become current and its objects die with it.
    virtual bool Alive() const = 0;
    virtual bool MakeCurrent() = 0;
    // Shows the window's back buffer; does nothing for a headless context.
    virtual void SwapBuffers() = 0;
    // Size of the drawable in pixels; a headless context has none and reports 0x0.
    virtual void DrawableSize(int* width, int* height) const = 0;
    virtual bool Headless() const = 0;
    // False once the window can take no more frames: its display is looked
    // at first, so that no frame goes to a display that has gone away.
    // Always true for a headless context.
    virtual bool CanShowFrame() = 0;
};

// A context without any window; null with the reason in error when the
// system offers no surfaceless EGL display or no OpenGL 3.3 core context.
std::unique_ptr<GLContext> CreateHeadlessGLContext(std::string* error);

// A context drawing into an existing SDL2 window made with SDL_WINDOW_OPENGL.
std::unique_ptr<GLContext> CreateWindowGLContext(SDL_Window* window, std::string* error);

// Makes the context current unless it already is (switching is costly on some
// drivers); false for no context or one no longer alive.
bool UseGLContext(GLContext* context);
