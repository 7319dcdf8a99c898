/*
 * Appends rows of six counters to a text file that an all-zero row toggles open and closed. The
 * handle in FrameFile carries the open state from one call of WriteFrameStats to the next.
 */
#include "game/world/helpers/frame_stats.h"

#include <cstdio>
#include <memory>

#include "util/folders/data_folders.h"

namespace {

struct FileCloser {
    // unique_ptr calls this only for a non-null pointer, so a failed open never reaches fclose.
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::unique_ptr<std::FILE, FileCloser>& FrameFile() {
    static std::unique_ptr<std::FILE, FileCloser> file;
    return file;
}

}  // namespace

void WriteFrameStats(int frameNumber, const std::int32_t values[6]) {
    bool allZero = true;
    for (int i = 0; i < 6; ++i) {
        allZero = allZero && values[i] == 0;
    }
    auto& file = FrameFile();
    if (allZero) {
        if (file) {
            file.reset();
        } else {
            // If the open yields null the handle stays empty: later rows are dropped, and the next
            // six zeros try again.
            file.reset(OpenUserFile("frame.txt", "a", kUserFolder));
        }
        return;
    }
    if (file) {
        std::fprintf(file.get(), "%d,%d,%d,%d,%d,%d,%d\n", frameNumber, values[0], values[1], values[2], values[3],
                     values[4], values[5]);
    }
}
