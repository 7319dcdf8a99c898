// The underwater dot files from untrusted bytes: the input holds
// "data/flotsam.dat" and "data/splash.dat" separated by a NUL byte (a missing
// part leaves that file missing). Both are held in memory and loaded as at
// zone entry; the effects then run a few frames under water, one above it,
// and are freed.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math/ni_vec3.h"
#include "game/environment/weather/underwater_dots.h"
#include "platform/file/memory_files.h"

namespace {

constexpr int kFrames = 6;
constexpr float kFrameSeconds = 0.25f;

// Each part's bytes in memory under its file's name. The data folder is held
// wholly in memory, so that a missing part is not looked for on disk.
void HoldFiles(const std::uint8_t* data, std::size_t size) {
    ClearMemoryFiles();
    SetMemoryFolder("data");
    const std::uint8_t* end = data + size;
    const std::uint8_t* split = std::find(data, end, std::uint8_t{0});
    SetMemoryFile("data/flotsam.dat", std::vector<std::uint8_t>(data, split));
    if (split != end) SetMemoryFile("data/splash.dat", std::vector<std::uint8_t>(split + 1, end));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HoldFiles(data, size);
    UnderwaterDotsLoad();
    const NiVec3 camera(10.0f, 20.0f, 30.0f);
    const NiVec3 player(1.0f, 2.0f, 3.0f);
    for (int frame = 1; frame <= kFrames; ++frame) {
        UnderwaterDotsUpdate(true, camera + NiVec3(static_cast<float>(frame), 0.0f, 0.0f), player,
                             static_cast<float>(frame) * kFrameSeconds);
    }
    UnderwaterDotsUpdate(false, camera, player, (kFrames + 1) * kFrameSeconds);
    UnderwaterDotsFree();
    return 0;
}
