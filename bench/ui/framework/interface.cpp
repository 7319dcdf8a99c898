/*
 * Measures two costs of the interface: a frame with many open windows, and the layout of coloured
 * text. The frame benchmark builds its windows, labels and buttons once, runs some unmeasured
 * frames, then reports time and allocations per frame. The text benchmark sets a ColorTextBlock
 * against CachedFreeTypeLayout, whose Cache must run before Layout because Layout takes its glyph
 * metrics from there. Before timing, the glyph counts and colours of both sides are compared, and
 * a mismatch skips the benchmark.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "bench/support/allocation_counter.h"
#include "bench/support/paired_rounds.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/factory/template_widget_factory.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/text/color_text_block.h"
#include "ui/framework/text/font.h"
#include "ui/framework/widgets/button.h"
#include "ui/framework/widgets/label.h"

namespace {

constexpr int kWindows = 50;
constexpr int kControlsPerWindow = 40;
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// 60 glyphs a line, two colour changes.
constexpr const char16_t* kLine =
    u"{{!color=255,200,0,255}}Quest{{!color=default}} reward: 12 gold, 40 silver and the {{!color=0,255,0,255}}Ring{{!color=default}}!";
constexpr int kLinesPerRound = 200;

// A bitmap font of fixed 7-pixel glyphs 12 rows high, made in memory.
std::unique_ptr<Font> MakeFont()
{
    ObjectRef<NiPixelData> spPixels = new NiPixelData(2048, 32, NiPixelLayout::RGBA32, 1);
    auto Opaque = [&](int x, int y) { spPixels->PixelAt(x, y)[3] = 255; };
    Opaque(0, 12);
    // Glyphs start every 8 pixels from x 2, so one clear column parts neighbours; the last glyph,
    // 222, covers 1778 to 1784 of the 2048 columns.
    for (int iGlyph = 0; iGlyph < 223; ++iGlyph)
        for (int x = 0; x < 7; ++x)
            Opaque(2 + iGlyph * 8 + x, 12);
    auto spFont = std::make_unique<Font>();
    spFont->LoadFromPixels(spPixels);
    return spFont;
}

// 50 windows of 20 buttons and 20 labels bound to data-store texts; every
// frame a tenth of the texts change, every window moves and updates, and
// every window's controls are walked for drawing.
void InterfaceFrame(benchmark::State& state)
{
    // The stores are declared before kOpen, so they are destroyed after the windows, whose
    // controls were handed raw pointers to their texts and fonts.
    InterfaceDataStore kData;
    UITemplateStore kStore;
    TemplateWidgetFactory kFactory{kStore};
    kStore.AddFont("arial11", MakeFont());
    auto spTemplate = std::make_unique<ButtonTemplate>();
    spTemplate->size = UIPoint{80, 20};
    CopyName32(spTemplate->fontName, "arial11");
    kStore.AddTemplate<ButtonTemplate>("plain", std::move(spTemplate));
    std::vector<std::unique_ptr<UIWindowBase>> kOpen;
    std::vector<DataStoreText*> kTexts;
    for (int w = 0; w < kWindows; ++w) {
        auto spWindow = std::make_unique<UIWindowBase>(w, 400, 480);
        spWindow->SetVisible(true);
        for (int c = 0; c < kControlsPerWindow / 2; ++c) {
            // The factor 100 keeps the names distinct while a window has at most 100 texts: window
            // 3, text 7 gives text307. The pointer is used long after later AddText calls, so
            // entries must stay at their address.
            DataStoreText* pkText = kData.AddText("text" + std::to_string(w * 100 + c));
            pkText->text = "Value " + std::to_string(c);
            kTexts.push_back(pkText);
            spWindow->AddControl(std::make_unique<Label>(UIPoint{10, 24 * c}, 1000 + c, 180, 14,
                                                         kStore.FindFont("arial11"), NiRGBA{1, 1, 1, 1}, "", 48, false,
                                                         false, pkText, nullptr, 0, spWindow.get()));
            spWindow->AddControl(kFactory.CreateButton("plain", 2000 + c, UIPoint{200, 24 * c}, "Press", spWindow.get(),
                                                     0, -1, nullptr, nullptr));
        }
        kOpen.push_back(std::move(spWindow));
    }
    auto Frame = [&](int iFrame) {
        // Frame 23 starts at entry 3 and steps by ten, touching 100 of the 1,000 texts; ten frames
        // in a row reach each entry once.
        for (size_t i = static_cast<size_t>(iFrame % 10); i < kTexts.size(); i += 10) {
            // Index 6 is the first digit after "Value ", which exists because any c prints at
            // least one digit.
            kTexts[i]->text[6] = static_cast<char>('0' + iFrame % 10);
            kTexts[i]->changed = true;
        }
        for (size_t w = 0; w < kOpen.size(); ++w) {
            UIWindowBase& kWindow = *kOpen[w];
            // The x position shifts by one pixel a frame and jumps back 49 when the remainder
            // wraps, so no window keeps its place between frames: window 2 is at 37, 10 in frame
            // 23.
            kWindow.SetPosition(UIPoint{static_cast<int>(w * 7 + iFrame % 50), static_cast<int>(w * 5)});
            kWindow.UpdateFlash();
            kWindow.Draw(nullptr);
        }
        // The marks go only after the last window has updated and drawn; cleared inside the loop,
        // they would be gone before the later windows ran.
        kData.ClearChangeMarks();
    };
    // Twenty frames touch each text twice before the count starts, so allocations made only on
    // first use stay out of the figure. The measured frames carry on from number 20.
    for (int i = 0; i < 20; ++i)
        Frame(i);
    int iFrame = 20;
    const uint64_t uiBefore = AllocationCount();
    for (auto _ : state)
        Frame(iFrame++);
    const uint64_t uiAllocations = AllocationCount() - uiBefore;
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(uiAllocations) / static_cast<double>(state.iterations()));
    state.counters["controls"] = kWindows * kControlsPerWindow;
}
BENCHMARK(InterfaceFrame)->Unit(benchmark::kMillisecond);

// The peer's glyph cache: FreeType's metrics and the glyph's place in an
// atlas, read once per character.
struct CachedGlyph {
    int iAdvance = 0;
    int iLeft = 0;
    int iTop = 0;
    int iWidth = 0;
    int iRows = 0;
    UIFloatRect kAtlas;
};

// A layout over a FreeType glyph cache, writing what a glyph block writes:
// four positions, texture coordinates and colours a glyph. It reads the same
// colour tags from the same marked-up text as it goes: a tag's value up to
// "}" (at most 24 characters), "default" back to the call's colour, else up
// to four comma-separated numbers 0-255, missing ones 0.
struct CachedFreeTypeLayout {
    static constexpr std::u16string_view kTag = u"{{!color=";
    std::unordered_map<char16_t, CachedGlyph> kCache;
    std::vector<NiVec3> kPositions;
    std::vector<NiPoint2> kTextures;
    std::vector<NiRGBA> kColors;

    bool Cache(FT_Face pkFace, std::u16string_view kText)
    {
        // The atlas column restarts at 0 on each call, so all characters must come in a single
        // call; a second one would give new glyphs places already taken.
        int iAtlasX = 0;
        for (const char16_t ch : kText) {
            if (kCache.count(ch))
                continue;
            if (FT_Load_Char(pkFace, ch, FT_LOAD_RENDER) != 0)
                return false;
            const FT_GlyphSlot pkSlot = pkFace->glyph;
            CachedGlyph kGlyph;
            // FreeType gives the advance in 64ths of a pixel, so the shift leaves whole pixels:
            // 448 becomes 7.
            kGlyph.iAdvance = static_cast<int>(pkSlot->advance.x >> 6);
            kGlyph.iLeft = pkSlot->bitmap_left;
            kGlyph.iTop = pkSlot->bitmap_top;
            kGlyph.iWidth = static_cast<int>(pkSlot->bitmap.width);
            kGlyph.iRows = static_cast<int>(pkSlot->bitmap.rows);
            // Only coordinates are made here, as fractions of a 1024 x 32 atlas, in the order top,
            // left, bottom, right. A glyph 6 wide and 8 high at column 8 gets left 8/1024, right
            // 14/1024 and bottom 0.25, and the next one starts at column 15.
            kGlyph.kAtlas = UIFloatRect{0.0f, static_cast<float>(iAtlasX) / 1024.0f, static_cast<float>(kGlyph.iRows) / 32.0f,
                                        static_cast<float>(iAtlasX + kGlyph.iWidth) / 1024.0f};
            iAtlasX += kGlyph.iWidth + 1;
            kCache.emplace(ch, kGlyph);
        }
        return true;
    }

    static NiRGBA ReadColor(std::u16string_view kValue)
    {
        // "255,200,0,255" gives 1, about 0.784, 0 and 1. With "0,255" the text ends at the second
        // number, and the last two components keep their initial 0.
        float afComponents[4] = {};
        size_t i = 0;
        for (float& fComponent : afComponents) {
            int iValue = 0;
            for (; i < kValue.size() && kValue[i] >= u'0' && kValue[i] <= u'9'; ++i)
                iValue = iValue * 10 + (kValue[i] - u'0');
            fComponent = static_cast<float>(iValue) * (1.0f / 255.0f);
            // Leaving before the step over the separator keeps i from passing the end of the
            // value.
            if (i == kValue.size())
                break;
            ++i;
        }
        return NiRGBA{afComponents[0], afComponents[1], afComponents[2], afComponents[3]};
    }

    // The glyphs of the marked-up text from the pen on; the number of
    // glyphs laid out.
    int Layout(std::u16string_view kText, const NiRGBA& kColor, int iPenX, int iBaseline)
    {
        // Clearing keeps the vectors' capacity, so laying out the same line again needs no new
        // memory.
        kPositions.clear();
        kTextures.clear();
        kColors.clear();
        NiRGBA kCurrent = kColor;
        for (size_t i = 0; i < kText.size();) {
            if (kText[i] == kTag[0] && kText.substr(i, kTag.size()) == kTag) {
                const size_t uiValue = i + kTag.size();
                size_t uiEnd = uiValue;
                // The scan stops at the first brace, at the end of the text or after 24
                // characters. Whatever follows a value cut off at 24 is laid out as ordinary
                // glyphs.
                while (uiEnd < kText.size() && kText[uiEnd] != u'}' && uiEnd - uiValue < 24)
                    ++uiEnd;
                const std::u16string_view kValue = kText.substr(uiValue, uiEnd - uiValue);
                // An empty value leaves the current colour as it was, while "default" returns to
                // the colour passed in, not to the one before the last tag.
                if (!kValue.empty())
                    kCurrent = kValue == u"default" ? kColor : ReadColor(kValue);
                // Every closing brace in a row is skipped, so one that directly follows a tag as
                // text is not drawn either.
                while (uiEnd < kText.size() && kText[uiEnd] == u'}')
                    ++uiEnd;
                i = uiEnd;
                continue;
            }
            // The lookup is not checked: each character outside the tags must already be in
            // kCache, or this dereferences the end iterator.
            const CachedGlyph& kGlyph = kCache.find(kText[i++])->second;
            const auto fL = static_cast<float>(iPenX + kGlyph.iLeft);
            // Y grows downwards, so the top lies iTop above the baseline: baseline 11 and iTop 8
            // give a top of 3, and 8 rows put the bottom at 11.
            const auto fT = static_cast<float>(iBaseline - kGlyph.iTop);
            const float fR = fL + static_cast<float>(kGlyph.iWidth);
            const float fB = fT + static_cast<float>(kGlyph.iRows);
            kPositions.insert(kPositions.end(), {NiVec3(fL, fB, 0.0f), NiVec3(fR, fB, 0.0f), NiVec3(fR, fT, 0.0f),
                                                 NiVec3(fL, fT, 0.0f)});
            const UIFloatRect& kA = kGlyph.kAtlas;
            // The corners must follow the order of the positions above: bottom left, bottom right,
            // top right, top left.
            kTextures.insert(kTextures.end(), {NiPoint2{kA.left, kA.bottom}, NiPoint2{kA.right, kA.bottom},
                                               NiPoint2{kA.right, kA.top}, NiPoint2{kA.left, kA.top}});
            // A character with an empty bitmap, such as a space, still adds four vertices, so the
            // returned count equals the characters outside the tags.
            kColors.insert(kColors.end(), 4, kCurrent);
            iPenX += kGlyph.iAdvance;
        }
        return static_cast<int>(kPositions.size() / 4);
    }
};

// Glyphs laid out through the bitmap font's atlas with colour markup, beside
// a layout over a FreeType glyph cache of the same glyphs, reading the same
// tags from the same text into the same colours.
void GlyphsThroughAtlasAndMarkup(benchmark::State& state)
{
    std::unique_ptr<Font> spFont = MakeFont();
    ColorTextBlock kBlock(1, 2000, 40, spFont.get(), 256, false, 0);
    kBlock.SetMarkup(true);
    FT_Library pkLibrary = nullptr;
    FT_Face pkFace = nullptr;
    if (FT_Init_FreeType(&pkLibrary) != 0 || FT_New_Face(pkLibrary, kDejaVu, 0, &pkFace) != 0) {
        state.SkipWithError("DejaVu Sans is not installed");
        return;
    }
    FT_Set_Pixel_Sizes(pkFace, 0, 11);
    const NiRGBA kWhite{1, 1, 1, 1};
    kBlock.SetText(kLine, kWhite);
    const int iGlyphs = kBlock.GetGlyphCount();
    CachedFreeTypeLayout kPeer;
    // The order matters: Layout needs the filled cache, and the colours are compared only once the
    // glyph counts agree, four to a glyph. The block must still hold the line set above, since its
    // quads are the reference.
    if (!kPeer.Cache(pkFace, kBlock.ParseMarkup(kLine, 0)) || kPeer.Layout(kLine, kWhite, 0, 11) != iGlyphs ||
        !std::equal(kPeer.kColors.begin(), kPeer.kColors.end(), kBlock.GetQuads()->GetColors())) {
        state.SkipWithError("the two sides lay out different glyphs");
        return;
    }
    long lChecksum = 0;
    RunPairedRounds<ThreadCpuClock>(
        state,
        [&] {
            for (int i = 0; i < kLinesPerRound; ++i) {
                kBlock.Clear();
                kBlock.SetText(kLine, kWhite);
                lChecksum += kBlock.GetGlyphCount();
            }
        },
        [&] {
            for (int i = 0; i < kLinesPerRound; ++i)
                lChecksum += kPeer.Layout(kLine, kWhite, 0, 11);
        });
    benchmark::DoNotOptimize(lChecksum);
    state.counters["glyphs_per_line"] = static_cast<double>(iGlyphs);
    FT_Done_Face(pkFace);
    FT_Done_FreeType(pkLibrary);
}
BENCHMARK(GlyphsThroughAtlasAndMarkup)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
