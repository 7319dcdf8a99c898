// A 1024 x 768 screenshot: the frame's 32-bit pixels converted to RGB and
// written as a baseline JPEG of quality 100 through the game's writer, beside
// ImageMagick (MagickCore, one thread) writing the same pixels as the same
// JPEG, in paired rounds in one process.

#include <benchmark/benchmark.h>
#include <magick/MagickCore.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/paired_rounds.h"
#include "engine/core/object/object_ref.h"
#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_pixel_data.h"
#include "game/render/screenshot/screenshot.h"
#include "util/folders/data_folders.h"

namespace {

constexpr unsigned kWidth = 1024;
constexpr unsigned kHeight = 768;

struct MagickSession {
    MagickSession() {
        MagickCoreGenesis(nullptr, MagickFalse);
        SetMagickResourceLimit(ThreadResource, 1);
    }
    ~MagickSession() { MagickCoreTerminus(); }
};

// A frame with gradients and edges, as the back buffer hands it out.
ObjectRef<NiPixelData> MakeFrame() {
    ObjectRef<NiPixelData> frame = new NiPixelData(kWidth, kHeight, NiPixelLayout::RGBA32);
    std::uint8_t* pixel = frame->GetPixels();
    for (unsigned y = 0; y < kHeight; ++y) {
        for (unsigned x = 0; x < kWidth; ++x, pixel += 4) {
            pixel[0] = static_cast<std::uint8_t>(x * 255 / kWidth);
            pixel[1] = static_cast<std::uint8_t>(y * 255 / kHeight);
            pixel[2] = static_cast<std::uint8_t>(((x / 64 + y / 64) % 2) * 200);
            pixel[3] = 255;
        }
    }
    return frame;
}

// ImageMagick's side: the same RGB conversion of the frame, then the JPEG.
void MagickWrite(const NiPixelData& frame, const std::string& path) {
    ExceptionInfo* exception = AcquireExceptionInfo();
    Image* image = ConstituteImage(kWidth, kHeight, "RGBA", CharPixel, frame.GetPixels(), exception);
    if (image == nullptr) std::abort();
    ImageInfo* info = CloneImageInfo(nullptr);
    info->quality = 100;
    image->quality = 100;
    path.copy(image->filename, MaxTextExtent - 1);
    image->filename[path.size()] = '\0';
    if (WriteImage(info, image) == MagickFalse) std::abort();
    DestroyImage(image);
    DestroyImageInfo(info);
    DestroyExceptionInfo(exception);
}

void BM_Screenshot1024x768VsImageMagick(benchmark::State& state) {
    static MagickSession magick;
    const std::string folder = (std::filesystem::temp_directory_path() / "bench-screenshot").string();
    std::filesystem::create_directories(folder);
    SetUserFolders(folder.c_str(), folder.c_str());
    ObjectRef<NiImageConverter> converter = new NiImageConverter;
    NiImageLoader::SetCurrent(converter);
    ObjectRef<NiPixelData> frame = MakeFrame();
    RunPairedRounds(
        state, [&] { benchmark::DoNotOptimize(WriteScreenshotJpeg(frame, "ours.jpg")); },
        [&] { MagickWrite(*frame, folder + "/peer.jpg"); });
    state.counters["ours_bytes"] = static_cast<double>(std::filesystem::file_size(folder + "/ours.jpg"));
    state.counters["peer_bytes"] = static_cast<double>(std::filesystem::file_size(folder + "/peer.jpg"));
    NiImageLoader::SetCurrent(nullptr);
    SetUserFolders("", "");
}
BENCHMARK(BM_Screenshot1024x768VsImageMagick)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

