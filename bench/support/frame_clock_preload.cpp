// Loaded into the real client with LD_PRELOAD by bench/client/demo_day_frames.py.
//
// After each buffer swap of the client's window it appends a line
// "frame <wall ns> <thread ns>" to the file FRAME_CLOCK_FILE names: the
// monotonic clock and the processor time the swapping (main) thread has used.
// A line the client writes with write() that starts with one of the texts in
// FRAME_CLOCK_MARKS (separated by '|') adds "mark <wall ns> <thread ns> <text>"
// at that moment, so that the frames can be told apart by what the debug log
// says (the zone entry's first and last lines).
//
// Each line goes out with one write() as it comes, so that a client that is
// killed loses nothing; the few microseconds it takes fall on the next frame.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using SwapFunction = void (*)(void*);
using WriteFunction = ssize_t (*)(int, const void*, size_t);

std::int64_t Nanoseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

WriteFunction RealWrite() {
    static const auto real = reinterpret_cast<WriteFunction>(dlsym(RTLD_NEXT, "write"));
    return real;
}

struct FrameClock {
    int file = -1;
    std::vector<std::string> marks;

    FrameClock() {
        if (const char* path = std::getenv("FRAME_CLOCK_FILE")) {
            file = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
        }
        if (const char* list = std::getenv("FRAME_CLOCK_MARKS")) {
            std::string text = list;
            for (std::size_t start = 0; start <= text.size();) {
                const std::size_t end = std::min(text.find('|', start), text.size());
                if (end > start) marks.push_back(text.substr(start, end - start));
                start = end + 1;
            }
        }
    }

    void Note(const char* kind, const std::string& text) const {
        if (file < 0) return;
        const std::int64_t wall = Nanoseconds(CLOCK_MONOTONIC);
        const std::int64_t thread = Nanoseconds(CLOCK_THREAD_CPUTIME_ID);
        char line[256];
        const int length = std::snprintf(line, sizeof line, "%s %lld %lld%s%s\n", kind, static_cast<long long>(wall),
                                         static_cast<long long>(thread), text.empty() ? "" : " ", text.c_str());
        if (length > 0) RealWrite()(file, line, static_cast<std::size_t>(std::min<int>(length, sizeof line - 1)));
    }

    // The mark a written line starts with, or null.
    const std::string* MarkOf(const void* data, std::size_t size) const {
        for (const std::string& mark : marks) {
            if (size >= mark.size() && std::memcmp(data, mark.data(), mark.size()) == 0) return &mark;
        }
        return nullptr;
    }
};

const FrameClock& Clock() {
    static const FrameClock clock;
    return clock;
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(void* window) {
    static const auto real = reinterpret_cast<SwapFunction>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    real(window);
    Clock().Note("frame", {});
}

extern "C" ssize_t write(int descriptor, const void* data, size_t size) {
    const FrameClock& clock = Clock();
    if (descriptor != clock.file) {
        if (const std::string* mark = clock.MarkOf(data, size)) clock.Note("mark", *mark);
    }
    return RealWrite()(descriptor, data, size);
}
