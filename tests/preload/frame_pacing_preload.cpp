// Loaded with LD_PRELOAD into the demo the on-screen tests run
// (tests/client/onscreen.py): each buffer swap of the client's window comes
// at least 50 ms after the one before, so that a client drawing without
// pause takes no more than 20 frames a second of the processor time the
// tests share. A slower client is never held back.

#include <dlfcn.h>
#include <time.h>

#include <cstdint>

namespace {

using SwapFunction = void (*)(void*);

constexpr std::int64_t kLeastSwapGapNs = 50'000'000;

std::int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(void* window) {
    static const auto real = reinterpret_cast<SwapFunction>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static std::int64_t lastSwap = 0;
    const std::int64_t wait = lastSwap + kLeastSwapGapNs - MonotonicNs();
    if (lastSwap != 0 && wait > 0) {
        const timespec pause{static_cast<time_t>(wait / 1'000'000'000), static_cast<long>(wait % 1'000'000'000)};
        nanosleep(&pause, nullptr);
    }
    lastSwap = MonotonicNs();
    real(window);
}
