#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/render/image/ni_pixel_data.h"
#include "fuzz/support/memory_user_folders.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/text/font.h"

// A font image of any size and content scans without reading outside it,
// and every glyph it gives lies inside the texture. The UI log, which the
// scan writes to, writes nothing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    UseMemoryUserFolders();
    const std::uint32_t width = 1 + data[0] % 96;
    const std::uint32_t height = 1 + data[1] % 96;
    ObjectRef<NiPixelData> pixels = new NiPixelData(width, height, NiPixelLayout::RGBA32, 1);
    std::memcpy(pixels->GetPixels(0), data + 2, std::min<std::size_t>(size - 2, width * height * 4));
    Font font;
    font.LoadFromPixels(pixels);
    for (int code = 0; code < 256; ++code) {
        const GlyphRect* rect = font.GetGlyphRect(static_cast<char16_t>(code));
        if (rect->left < 0.0f || rect->right > 1.0f || rect->top < 0.0f || rect->bottom < rect->top) std::abort();
        if (code != ' ' && font.GetCharWidth(static_cast<char16_t>(code)) > static_cast<int>(width)) std::abort();
        if (font.GetGlyphSize(static_cast<char16_t>(code))->height < 0) std::abort();
    }
    return 0;
}
