#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "engine/render/image/ni_pixel_data.h"

// A temporary folder of image files written by ImageMagick for one test.
class ImageFolder {
public:
    ImageFolder();
    ~ImageFolder();
    ImageFolder(const ImageFolder&) = delete;
    ImageFolder& operator=(const ImageFolder&) = delete;

    std::string Path(const std::string& kName) const { return m_kPath + "/" + kName; }
    // Runs /usr/bin/convert with the arguments; false when it fails.
    bool Convert(const std::string& kArguments) const;
    // ImageMagick's own decode of a file as 8-bit RGBA, rows top first as the
    // file's origin says.
    std::vector<uint8_t> ReferenceRgba(const std::string& kName, uint32_t& uiWidth, uint32_t& uiHeight) const;
    std::vector<uint8_t> ReadFile(const std::string& kName) const;
    void WriteFile(const std::string& kName, const std::vector<uint8_t>& kBytes) const;

private:
    std::string m_kPath;
};

// Level 0 of the pixel data as RGBA bytes: palettes looked up, RGB 24 given
// alpha 255. Empty for layouts it does not know.
std::vector<uint8_t> ToRgba(const NiPixelData& kData);
