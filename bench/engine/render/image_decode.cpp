// Decoding 2048 x 2048 images beside peer libraries in paired rounds, in one
// process: DXT5 blocks beside libsquish, and whole files of every reader
// (DXT5 and 32-bit DDS, 32-bit TGA plain and run-length, 24-bit BMP, 4-channel
// SGI verbatim and run-length, of a smooth picture and of noise in 8 and 16
// bits) read to pixels beside ImageMagick's own readers (MagickCore, one
// thread), each round timed by this thread's CPU time. Also the full mipmap
// chain of an image.
// The heap keeps what a round frees, so that no round pays the kernel for
// fresh pages: what that costs differs by machine more than the decoders do
// (7x for ImageMagick's large buffers on one virtual machine), and with it
// the ratios did not reproduce.
#include <benchmark/benchmark.h>
#include <magick/MagickCore.h>
#include <squish.h>

#include <malloc.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/paired_rounds.h"
#include "engine/core/object/object_ref.h"
#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_pixel_data.h"

namespace {

constexpr uint32_t kSide = 2048;
constexpr size_t kRgbaBytes = size_t(kSide) * kSide * 4;

// The heap keeps what a round frees (see above; a sanitizer's allocator
// ignores this).
const bool s_bHeapKept = mallopt(M_MMAP_THRESHOLD, 1 << 30) == 1 && mallopt(M_TRIM_THRESHOLD, INT_MAX) == 1;

// The files, written once by ImageMagick into a temporary folder.
const std::string& ImageFolder()
{
    static const std::string s_kFolder = [] {
        std::string kFolder = (std::filesystem::temp_directory_path() / "bench-images").string();
        std::filesystem::create_directories(kFolder);
        std::string kCommand = "cd '" + kFolder + "' && /usr/bin/convert -size 2048x2048 plasma:fractal -depth 8 "
                               "-alpha set -channel A -fx 'u.r' +channel base.png && "
                               "/usr/bin/convert base.png -define dds:compression=dxt5 -define dds:mipmaps=0 "
                               "image.dds && "
                               "/usr/bin/convert base.png -define dds:compression=none -define dds:mipmaps=0 "
                               "image32.dds && "
                               "/usr/bin/convert base.png -type truecoloralpha -compress none image.tga && "
                               "/usr/bin/convert base.png -type truecoloralpha -compress RLE image_rle.tga && "
                               "/usr/bin/convert base.png -type truecolor BMP3:image24.bmp && "
                               "/usr/bin/convert base.png -compress none image.sgi && "
                               "/usr/bin/convert base.png -compress RLE image_rle.sgi && "
                               "/usr/bin/convert -seed 1 -size 2048x2048 xc:gray50 +noise Random -alpha set "
                               "-channel A -fx 'u.g' +channel -depth 8 noise.png && "
                               "/usr/bin/convert noise.png -compress none noise.sgi && "
                               "/usr/bin/convert noise.png -compress RLE noise_rle.sgi && "
                               "/usr/bin/convert noise.png -depth 16 -compress none noise16.sgi && "
                               "/usr/bin/convert noise.png -depth 16 -compress RLE noise16_rle.sgi";
        if (std::system(kCommand.c_str()) != 0)
            std::abort();
        return kFolder;
    }();
    return s_kFolder;
}

std::string ImagePath(const char* pcFile) { return ImageFolder() + "/" + pcFile; }

void SetPixelRate(benchmark::State& kState)
{
    kState.counters["MP/s"] = benchmark::Counter(double(kSide) * kSide / 1e6 * double(kState.iterations()),
                                                 benchmark::Counter::kIsRate);
}

// ImageMagick in this process, limited to one thread as our readers are.
struct MagickSession {
    MagickSession()
    {
        MagickCoreGenesis(nullptr, MagickFalse);
        SetMagickResourceLimit(ThreadResource, 1);
    }
    ~MagickSession() { MagickCoreTerminus(); }
};

// Reads the file with ImageMagick and exports its pixels as RGBA bytes (RGB
// for a file without alpha) into a new buffer, as our reader hands out new
// pixel data.
void MagickReadPixels(const std::string& kPath)
{
    ExceptionInfo* pkException = AcquireExceptionInfo();
    ImageInfo* pkInfo = CloneImageInfo(nullptr);
    kPath.copy(pkInfo->filename, MaxTextExtent - 1);
    pkInfo->filename[std::min<size_t>(kPath.size(), MaxTextExtent - 1)] = '\0';
    Image* pkImage = ReadImage(pkInfo, pkException);
    if (!pkImage)
        std::abort();
    const bool bAlpha = pkImage->matte != MagickFalse;
    std::unique_ptr<uint8_t[]> pucPixels(new uint8_t[size_t(pkImage->columns) * pkImage->rows * (bAlpha ? 4 : 3)]);
    ExportImagePixels(pkImage, 0, 0, pkImage->columns, pkImage->rows, bAlpha ? "RGBA" : "RGB", CharPixel,
                      pucPixels.get(), pkException);
    benchmark::DoNotOptimize(pucPixels.get());
    DestroyImage(pkImage);
    DestroyImageInfo(pkInfo);
    DestroyExceptionInfo(pkException);
}

// Our side: the file read, block-compressed pixels decoded to RGBA; other
// pixels stay in the layout their reader gives (RGB for a file without
// alpha).
void OursReadPixels(NiImageConverter& kConverter, const std::string& kPath)
{
    ObjectRef<NiPixelData> spData = kConverter.ReadImageFile(kPath.c_str(), nullptr);
    if (!spData)
        std::abort();
    if (spData->IsCompressed())
        spData = kConverter.ConvertPixelData(*spData, NiPixelLayout::RGBA32, nullptr, false);
    benchmark::DoNotOptimize(spData.Get());
}

void BM_Dxt5BlocksVsLibsquish(benchmark::State& kState)
{
    ObjectRef<NiImageConverter> spConverter = new NiImageConverter;
    ObjectRef<NiPixelData> spBlocks = spConverter->ReadImageFile(ImagePath("image.dds").c_str(), nullptr);
    if (!spBlocks) {
        kState.SkipWithError("the DDS file did not load");
        return;
    }
    RunPairedRounds(
        kState,
        [&] {
            ObjectRef<NiPixelData> spRgba =
                spConverter->ConvertPixelData(*spBlocks, NiPixelLayout::RGBA32, nullptr, false);
            benchmark::DoNotOptimize(spRgba.Get());
        },
        [&] {
            std::unique_ptr<uint8_t[]> pucRgba(new uint8_t[kRgbaBytes]);
            squish::DecompressImage(pucRgba.get(), kSide, kSide, spBlocks->GetPixels(), squish::kDxt5);
            benchmark::DoNotOptimize(pucRgba.get());
        });
    SetPixelRate(kState);
}
BENCHMARK(BM_Dxt5BlocksVsLibsquish)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void FileVsImageMagick(benchmark::State& kState, const char* pcFile)
{
    static MagickSession s_kMagick;
    ObjectRef<NiImageConverter> spConverter = new NiImageConverter;
    const std::string kPath = ImagePath(pcFile);
    RunPairedRounds<ThreadCpuClock>(
        kState, [&] { OursReadPixels(*spConverter, kPath); }, [&] { MagickReadPixels(kPath); });
    SetPixelRate(kState);
}

// One paired benchmark for each file, named by its kind.
struct ImageFile {
    const char* pcBenchmark;
    const char* pcFile;
};
constexpr ImageFile kImageFiles[] = {
    {"BM_Dxt5FileVsImageMagick", "image.dds"},
    {"BM_Dds32FileVsImageMagick", "image32.dds"},
    {"BM_Tga32FileVsImageMagick", "image.tga"},
    {"BM_TgaRunLengthFileVsImageMagick", "image_rle.tga"},
    {"BM_Bmp24FileVsImageMagick", "image24.bmp"},
    {"BM_SgiFileVsImageMagick", "image.sgi"},
    {"BM_SgiRunLengthFileVsImageMagick", "image_rle.sgi"},
    {"BM_SgiNoiseFileVsImageMagick", "noise.sgi"},
    {"BM_SgiNoiseRunLengthFileVsImageMagick", "noise_rle.sgi"},
    {"BM_Sgi16NoiseFileVsImageMagick", "noise16.sgi"},
    {"BM_Sgi16NoiseRunLengthFileVsImageMagick", "noise16_rle.sgi"},
};
const bool s_bImageFilesRegistered = [] {
    for (const ImageFile& kFile : kImageFiles)
        benchmark::RegisterBenchmark(kFile.pcBenchmark, FileVsImageMagick, kFile.pcFile)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
    return true;
}();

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
