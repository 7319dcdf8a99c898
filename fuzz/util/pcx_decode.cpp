// Decodes arbitrary bytes as a PCX map, with and without the palette.
#include "util/image/pcx_image.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PcxImage image;
    for (bool withPalette : {false, true}) {
        if (image.Load(data, size, withPalette) != 0)
            continue;
        // Touch every decoded byte so that a short block shows.
        unsigned sum = 0;
        std::size_t count = static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.Height());
        for (std::size_t i = 0; i < count; ++i)
            sum += image.Pixels()[i];
        if (image.Palette() != nullptr)
            sum += image.Palette()[PcxImage::kPaletteSize - 1];
        if (sum == 0xFFFFFFFFu)
            return 0;
    }
    return 0;
}
