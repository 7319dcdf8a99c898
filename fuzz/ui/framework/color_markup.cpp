#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/framework/text/color_text_block.h"
#include "ui/framework/text/ui_font.h"

namespace {

// Glyphs of the width their code's low nibble gives, 0 included.
class NibbleFont : public UIFont {
public:
    int GetCharWidth(char16_t ch) override { return ch & 0x0F; }
    const GlyphSize* GetGlyphSize(char16_t ch) override {
        size_ = GlyphSize{ch & 0x0F, 9};
        return &size_;
    }
    int GetHeight() override { return 9; }
    const GlyphRect* GetGlyphRect(char16_t) override { return &rect_; }
    UITexture* GetTexture() override { return nullptr; }
    void RegisterString(const char16_t*) override {}
    void UnregisterString(const char16_t*) override {}

private:
    GlyphSize size_;
    GlyphRect rect_;
};

}  // namespace

// Text with colour tags from the network or the templates lays out in any
// box without a fault: the spans stay within the glyphs and the block
// within its capacity.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int width = data[0];
    const int height = data[1];
    std::u16string text;
    for (std::size_t i = 2; i + 1 < size; i += 2)
        if (char16_t unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8))) text.push_back(unit);
    NibbleFont font;
    ColorTextBlock block(1, width, height, &font, 48, (width & 1) != 0, static_cast<std::uint32_t>(height & 3));
    block.SetMarkup((height & 4) != 0);
    block.SetText(text.c_str(), NiRGBA{1.0f, 1.0f, 1.0f, 1.0f});
    if (block.GetGlyphCount() > 48) std::abort();
    block.SetMarkup(true);
    const std::u16string parsed(block.ParseMarkup(text, width));
    const int glyphs = static_cast<int>(parsed.size());
    for (const ColorSpan& span : block.GetSpans())
        if (span.start < 0 || span.start > span.end || span.end > glyphs) std::abort();
    return 0;
}
