// Decoding a 2048 x 2048 DXT5 image and a 2048 x 2048 32-bit TGA, beside
// ImageMagick decoding the same files to raw RGBA in a subprocess (its time
// includes starting the process), and building a full mipmap chain.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/object/object_ref.h"
#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_pixel_data.h"

namespace {

constexpr uint32_t kSide = 2048;

// The two files, written once by ImageMagick into a temporary folder.
const std::string& ImageFolder()
{
    static const std::string s_kFolder = [] {
        std::string kFolder = (std::filesystem::temp_directory_path() / "bench-images").string();
        std::filesystem::create_directories(kFolder);
        std::string kCommand = "cd '" + kFolder + "' && /usr/bin/convert -size 2048x2048 plasma:fractal -depth 8 "
                               "-alpha set -channel A -fx 'u.r' +channel base.png && "
                               "/usr/bin/convert base.png -define dds:compression=dxt5 -define dds:mipmaps=0 "
                               "image.dds && /usr/bin/convert base.png -type truecoloralpha image.tga";
        if (std::system(kCommand.c_str()) != 0)
            std::abort();
        return kFolder;
    }();
    return s_kFolder;
}

void SetPixelRate(benchmark::State& kState)
{
    kState.counters["MP/s"] = benchmark::Counter(double(kSide) * kSide / 1e6 * double(kState.iterations()),
                                                 benchmark::Counter::kIsRate);
}

void BM_DecodeDxt5(benchmark::State& kState)
{
    ObjectRef<NiImageConverter> spConverter = new NiImageConverter;
    ObjectRef<NiPixelData> spBlocks = spConverter->ReadImageFile((ImageFolder() + "/image.dds").c_str(), nullptr);
    if (!spBlocks)
        kState.SkipWithError("the DDS file did not load");
    for (auto _ : kState) {
        ObjectRef<NiPixelData> spRgba = spConverter->ConvertPixelData(*spBlocks, NiPixelLayout::RGBA32, nullptr, false);
        benchmark::DoNotOptimize(spRgba.Get());
    }
    SetPixelRate(kState);
}
BENCHMARK(BM_DecodeDxt5)->Unit(benchmark::kMillisecond);

void BM_ReadTga32(benchmark::State& kState)
{
    ObjectRef<NiImageConverter> spConverter = new NiImageConverter;
    std::string kFile = ImageFolder() + "/image.tga";
    for (auto _ : kState) {
        ObjectRef<NiPixelData> spData = spConverter->ReadImageFile(kFile.c_str(), nullptr);
        if (!spData)
            kState.SkipWithError("the TGA file did not load");
        benchmark::DoNotOptimize(spData.Get());
    }
    SetPixelRate(kState);
}
BENCHMARK(BM_ReadTga32)->Unit(benchmark::kMillisecond);

void ImageMagickDecode(benchmark::State& kState, const char* pcFile)
{
    std::string kCommand = "/usr/bin/convert '" + ImageFolder() + "/" + pcFile + "' -depth 8 rgba:/dev/null";
    for (auto _ : kState)
        if (std::system(kCommand.c_str()) != 0)
            kState.SkipWithError("ImageMagick failed");
    SetPixelRate(kState);
}

void BM_ImageMagickDecodeDxt5(benchmark::State& kState) { ImageMagickDecode(kState, "image.dds"); }
BENCHMARK(BM_ImageMagickDecodeDxt5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageMagickDecodeTga32(benchmark::State& kState) { ImageMagickDecode(kState, "image.tga"); }
BENCHMARK(BM_ImageMagickDecodeTga32)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GenerateMipmaps(benchmark::State& kState)
{
    ObjectRef<NiImageConverter> spConverter = new NiImageConverter;
    ObjectRef<NiPixelData> spImage = new NiPixelData(kSide, kSide, NiPixelLayout::RGBA32, 1);
    for (uint32_t i = 0; i < spImage->GetTotalSizeInBytes(); ++i)
        spImage->GetPixels()[i] = static_cast<uint8_t>(i * 31 + (i >> 13));
    for (auto _ : kState) {
        ObjectRef<NiPixelData> spChain = spConverter->GenerateMipmaps(*spImage, nullptr);
        benchmark::DoNotOptimize(spChain.Get());
    }
    SetPixelRate(kState);
}
BENCHMARK(BM_GenerateMipmaps)->Unit(benchmark::kMillisecond);

}  // namespace
