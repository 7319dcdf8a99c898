/*
 * Gives image tests a temporary folder, the ImageMagick commands that fill it, and a common RGBA
 * form in which to compare results. The constructor makes the folder and the destructor removes it
 * with its contents, so paths are valid only while the object lives. A test typically writes files
 * with Convert or WriteFile, reads them with the engine, and sets ToRgba of that result beside
 * ReferenceRgba of the same file.
 */
#include "tests/engine/render/image_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/support/python_runner.h"

ImageFolder::ImageFolder()
{
    std::string kTemplate = (std::filesystem::temp_directory_path() / "images-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated copy.
    std::vector<char> kBuffer(kTemplate.begin(), kTemplate.end());
    kBuffer.push_back('\0');
    m_kPath = mkdtemp(kBuffer.data());
}

ImageFolder::~ImageFolder()
{
    // The overload with an error code does not throw, which matters in a destructor.
    std::error_code kError;
    std::filesystem::remove_all(m_kPath, kError);
}

bool ImageFolder::Convert(const std::string& kArguments) const
{
    // Changing into the folder first lets the arguments use bare file names. They reach the shell
    // unquoted, so the caller quotes what needs it.
    std::string kCommand = "cd '" + m_kPath + "' && /usr/bin/convert " + kArguments + " 2>/dev/null";
    return std::system(kCommand.c_str()) == 0;
}

std::vector<uint8_t> ImageFolder::ReferenceRgba(const std::string& kName, uint32_t& uiWidth,
                                                uint32_t& uiHeight) const
{
    std::istringstream kSize(
        CaptureCommand("/usr/bin/identify -format '%w %h' '" + Path(kName) + "' 2>/dev/null").m_kText);
    // If identify prints nothing, both sizes stay 0.
    uiWidth = uiHeight = 0;
    kSize >> uiWidth >> uiHeight;
    std::string kPixels =
        CaptureCommand("/usr/bin/convert '" + Path(kName) + "' -auto-orient -depth 8 rgba:- 2>/dev/null").m_kText;
    return std::vector<uint8_t>(kPixels.begin(), kPixels.end());
}

std::vector<uint8_t> ImageFolder::ReadFile(const std::string& kName) const
{
    std::ifstream kFile(Path(kName), std::ios::binary);
    // A file that cannot be opened gives an empty vector.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(kFile), {});
}

void ImageFolder::WriteFile(const std::string& kName, const std::vector<uint8_t>& kBytes) const
{
    std::ofstream kFile(Path(kName), std::ios::binary);
    kFile.write(reinterpret_cast<const char*>(kBytes.data()), static_cast<std::streamsize>(kBytes.size()));
}

std::vector<uint8_t> ToRgba(const NiPixelData& kData)
{
    const NiPixelLayout& kLayout = kData.GetPixelLayout();
    uint32_t uiPixels = kData.GetWidth() * kData.GetHeight();
    // Widened before multiplying so that the byte count cannot wrap at 32 bits.
    std::vector<uint8_t> kRgba(size_t(uiPixels) * 4);
    const uint8_t* pucPixels = kData.GetPixels();
    for (uint32_t i = 0; i < uiPixels; ++i) {
        uint8_t* pucOut = &kRgba[size_t(i) * 4];
        if (kLayout.Matches(NiPixelLayout::RGBA32)) {
            std::copy_n(pucPixels + 4 * i, 4, pucOut);
        } else if (kLayout.Matches(NiPixelLayout::RGB24)) {
            std::copy_n(pucPixels + 3 * i, 3, pucOut);
            pucOut[3] = 255;
        } else if (kLayout.IsPalettized() && kData.GetPalette()) {
            // Nibbles are counted across the whole image, high one first: pixel 5 is the low
            // nibble of byte 2.
            uint32_t uiIndex = kLayout.GetBitsPerPixel() == 4
                                   ? (i % 2 ? pucPixels[i / 2] & 0xF : pucPixels[i / 2] >> 4)
                                   : pucPixels[i];
            const NiPalette& kPalette = *kData.GetPalette();
            // One index past the palette empties the whole result, where the converter would give
            // opaque black.
            if (uiIndex >= kPalette.GetNumEntries())
                return {};
            const NiPalette::Entry& kEntry = kPalette.GetEntries()[uiIndex];
            pucOut[0] = kEntry.m_ucRed;
            pucOut[1] = kEntry.m_ucGreen;
            pucOut[2] = kEntry.m_ucBlue;
            // The layout decides whether alpha counts, not the palette's own flag.
            pucOut[3] = kLayout.GetKind() == NiPixelLayout::LAYOUT_PALALPHA ? kEntry.m_ucAlpha : 255;
        } else {
            return {};
        }
    }
    return kRgba;
}
