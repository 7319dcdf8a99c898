#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "platform/file/memory_files.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/text/font_set.h"
#include "ui/framework/text/font_width_table.h"
#include "ui/framework/text/pixel_font.h"
#include "util/ini/ini_file.h"

// A font definitions file of any content loads into a font set without a
// fault, and every font it gives measures, draws and fits a text within a
// small target.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The definitions are read from memory; the INI reader's open file is
    // closed at the end of each input, before the next replaces its bytes,
    // so that an input leaves nothing of its own allocated. The fonts folder
    // is held in memory with nothing in it, so that its defaults are not
    // looked for on disk. The table lives as long as the process, as an
    // interface's does: each input's fonts are released at its end, while
    // the font files their faces opened, and the glyphs they loaded, stay for
    // the next.
    constexpr char kFile[] = "fuzz_fonts.dat";
    static const bool held = (SetMemoryFolder("fonts"), true);
    static_cast<void>(held);
    SetMemoryFile(kFile, std::vector<std::uint8_t>(data, data + size));
    static FontWidthTable table;
    FontWidthTable::Create(table, kFile);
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
    FontWidthTable::Destroy(table);
    IniGetString(nullptr, nullptr, nullptr, nullptr, 0, nullptr, false);
    return 0;
}
