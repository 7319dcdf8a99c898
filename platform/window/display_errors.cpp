#include "platform/window/display_errors.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "platform/window/message_queue.h"

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using IoErrorHandler = int (*)(Display*);
using IoErrorExitHandler = void (*)(Display*, void*);

constexpr int kDisplayFailedStatus = 1;

std::atomic<bool> g_failed{false};
// The display connection's socket, -1 before the first window on X.
std::atomic<int> g_connection{-1};

void NoteFailure(const char* what) {
    if (g_failed.exchange(true)) return;
    std::fprintf(stderr, "The display failed (%s): the client ends.\n", what);
    PostQuitMessage(kDisplayFailedStatus);
}

// Any X error that reaches here ended the process before (the default
// handler exits): the window is gone or the display refuses it. The call
// that met it returns and the loops end at their next test.
int OnXError(Display*, XErrorEvent* event) {
    char what[64];
    std::snprintf(what, sizeof what, "X error %d, request %d", static_cast<int>(event->error_code),
                  static_cast<int>(event->request_code));
    NoteFailure(what);
    return 0;
}

// The connection is lost. With the exit handler below the X library
// returns from here and from every later call on the dead connection, so
// the run still ends in order.
int OnXIoError(Display*) {
    NoteFailure("connection lost");
    return 0;
}

void StayAfterIoError(Display*, void*) {}

// Without an exit handler to install (an older X library) the library exits
// as soon as OnXIoError returns; ending here at least skips the static
// destructors that would free device resources on a display that is gone.
int EndAfterIoError(Display*) {
    NoteFailure("connection lost");
    _exit(kDisplayFailedStatus);
}

template <typename Function>
Function Find(void* library, const char* name) {
    return reinterpret_cast<Function>(dlsym(library, name));
}

}  // namespace

void WatchDisplayErrors(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return;
    // The video driver has loaded the X library itself.
    void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) return;
    auto setErrorHandler = Find<ErrorHandler (*)(ErrorHandler)>(library, "XSetErrorHandler");
    auto setIoErrorHandler = Find<IoErrorHandler (*)(IoErrorHandler)>(library, "XSetIOErrorHandler");
    auto setIoErrorExitHandler =
        Find<void (*)(Display*, IoErrorExitHandler, void*)>(library, "XSetIOErrorExitHandler");
    if (setErrorHandler != nullptr) setErrorHandler(OnXError);
    if (setIoErrorExitHandler != nullptr) setIoErrorExitHandler(info.info.x11.display, StayAfterIoError, nullptr);
    if (setIoErrorHandler != nullptr) setIoErrorHandler(setIoErrorExitHandler != nullptr ? OnXIoError : EndAfterIoError);
    dlclose(library);
    g_connection.store(ConnectionNumber(info.info.x11.display));
}

bool DisplayFailed() { return g_failed.load(); }

bool DisplayConnected() {
    const int connection = g_connection.load();
    if (connection >= 0 && !DisplayFailed()) {
        pollfd watch{connection, POLLRDHUP, 0};
        if (poll(&watch, 1, 0) > 0 && (watch.revents & (POLLHUP | POLLRDHUP | POLLERR | POLLNVAL)) != 0)
            NoteFailure("connection lost");
    }
    return !DisplayFailed();
}
