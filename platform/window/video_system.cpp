/*
 * Starts and stops SDL's video subsystem together with the poller that feeds display events to the
 * pump; g_running guards both, so a repeated start or stop does nothing.
 */
#include "platform/window/video_system.h"

#include <SDL.h>

#include <cstring>

#include "platform/window/message_queue.h"
#include "platform/window/sdl_event_translator.h"

namespace {

bool g_running = false;

bool TryStart(const char* driver) {
    if (driver != nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace

bool StartVideo() {
    if (g_running) return true;
    // Both hints must be set before SDL starts: SDL then leaves SIGINT and SIGTERM alone and does
    // not switch the screen saver off by itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Null leaves the choice to SDL; a fallback is tried only when the attempts before it failed.
    g_running = TryStart(nullptr) || TryStart("offscreen") || TryStart("dummy");
    if (g_running) AddPumpPoller(PollDisplayEvents);
    return g_running;
}

void StopVideo() {
    if (!g_running) return;
    // Removed first, so that the pump cannot poll a closed subsystem.
    RemovePumpPoller(PollDisplayEvents);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    g_running = false;
}

bool VideoRunning() { return g_running; }

bool VideoHasDisplay() {
    if (!g_running) return false;
    const char* name = SDL_GetCurrentVideoDriver();
    return name != nullptr && std::strcmp(name, "offscreen") != 0 && std::strcmp(name, "dummy") != 0;
}

const char* VideoDriverName() {
    const char* name = g_running ? SDL_GetCurrentVideoDriver() : nullptr;
    return name != nullptr ? name : "";
}
