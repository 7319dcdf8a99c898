#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/window/cursor_file.h"

// Cursor files of any bytes: a picture that decodes is whole and its hot
// spot lies on it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CursorPicture picture;
    if (!ParseCursorFile(data, size, picture)) return 0;
    const auto pixels = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    if (picture.rgba.size() != pixels * 4) std::abort();
    if (picture.hotspotX < 0 || picture.hotspotX >= picture.width || picture.hotspotY < 0 ||
        picture.hotspotY >= picture.height) {
        std::abort();
    }
    return 0;
}
