#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "bench/support/paired_rounds.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/text/color_text_block.h"
#include "ui/framework/text/font.h"

namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// 60 glyphs a line, two colour changes.
constexpr const char16_t* kLine =
    u"{{!color=255,200,0,255}}Quest{{!color=default}} reward: 12 gold, 40 silver and the {{!color=0,255,0,255}}Ring{{!color=default}}!";
constexpr int kLinesPerRound = 200;

std::unique_ptr<Font> MakeFont()
{
    ObjectRef<NiPixelData> spPixels = new NiPixelData(2048, 32, NiPixelLayout::RGBA32, 1);
    auto Opaque = [&](int x, int y) { spPixels->PixelAt(x, y)[3] = 255; };
    Opaque(0, 12);
    // Each glyph is seven opaque pixels in row 12 followed by a clear column: glyph 0 covers x 2
    // to 8, glyph 1 covers 10 to 16, and the last one ends at 1784, inside the 2048 width.
    for (int iGlyph = 0; iGlyph < 223; ++iGlyph)
        for (int x = 0; x < 7; ++x)
            Opaque(2 + iGlyph * 8 + x, 12);
    auto spFont = std::make_unique<Font>();
    spFont->LoadFromPixels(spPixels);
    return spFont;
}

// Glyphs laid out through the bitmap font's atlas with colour markup,
// beside FreeType rendering the same glyphs one by one.
void GlyphsThroughAtlasAndMarkup(benchmark::State& state)
{
    std::unique_ptr<Font> spFont = MakeFont();
    ColorTextBlock kBlock(1, 2000, 40, spFont.get(), 128, false, 0);
    kBlock.SetMarkup(true);
    FT_Library pkLibrary = nullptr;
    FT_Face pkFace = nullptr;
    if (FT_Init_FreeType(&pkLibrary) != 0 || FT_New_Face(pkLibrary, kDejaVu, 0, &pkFace) != 0) {
        state.SkipWithError("DejaVu Sans is not installed");
        return;
    }
    FT_Set_Pixel_Sizes(pkFace, 0, 11);
    kBlock.SetText(kLine, NiRGBA{1, 1, 1, 1});
    const int iGlyphs = kBlock.GetGlyphCount();
    const std::u16string kPlain(kBlock.ParseMarkup(kLine, 0));
    long lChecksum = 0;
    RunPairedRounds(
        state,
        [&] {
            for (int i = 0; i < kLinesPerRound; ++i) {
                kBlock.Clear();
                kBlock.SetText(kLine, NiRGBA{1, 1, 1, 1});
                lChecksum += kBlock.GetGlyphCount();
            }
        },
        [&] {
            // The face's glyph slot holds one glyph at a time and nothing is kept between
            // characters, so a repeated letter is rendered again.
            for (int i = 0; i < kLinesPerRound; ++i)
                for (char16_t ch : kPlain)
                    if (FT_Load_Char(pkFace, ch, FT_LOAD_RENDER) == 0)
                        lChecksum += pkFace->glyph->bitmap.width;
        });
    benchmark::DoNotOptimize(lChecksum);
    state.counters["glyphs_per_round"] = static_cast<double>(iGlyphs) * kLinesPerRound;
    // The face goes before the library, which would destroy faces still open and leave pkFace
    // dangling.
    FT_Done_Face(pkFace);
    FT_Done_FreeType(pkLibrary);
}
BENCHMARK(GlyphsThroughAtlasAndMarkup)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
