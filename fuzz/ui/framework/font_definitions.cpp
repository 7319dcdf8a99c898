#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/object/object_ref.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/templates/font_set.h"
#include "ui/framework/text/font_width_table.h"
#include "ui/framework/text/pixel_font.h"
#include "util/ini/ini_file.h"

// A font definitions file of any content loads into a font set without a
// fault, and every font it gives measures, draws and fits a text within a
// small target.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("fuzz_fonts_" + std::to_string(::getpid()) + ".dat");
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    IniGetString(nullptr, nullptr, nullptr, nullptr, 0, nullptr, false);
    FontWidthTable table;
    FontWidthTable::Create(table, file.c_str());
    ObjectRef<UIImageElement> target = new UIImageElement(NiPixelLayout::LAYOUT_RGBA, 40, 12);
    for (int slot = 0; slot < FontSet::kSlots; ++slot) {
        PixelFont* font = table.GetFontSet().Get(slot);
        if (!font) continue;
        if (FontWidthTable::MeasureText(slot, table, "Fit me in") < 0) std::abort();
        FontWidthTable::DrawText(table, slot, 30, 8, slot, "Wide text past the edge", target);
        FontWidthTable::DrawText(table, slot, -5, -3, 99, "\n\t", target);
        const char* fitted = FontWidthTable::FitText("one two three", table, slot, 20, true);
        if (!fitted) std::abort();
    }
    return 0;
}
