/*
 * Tests the icon that follows the pointer during a drag, and the small list icon. Setting an icon
 * redraws the picture, colours its quad and shows it; a label is then drawn on top, so it has to
 * be set after the icon. Blinking runs on tick values that the test passes in, counted from the
 * start tick the icon recorded, which makes the timing exact. A fixed width font makes label
 * positions predictable.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/framework/draw/drag_icon.h"
#include "ui/framework/draw/icon_table.h"
#include "ui/framework/draw/list_icon.h"
#include "ui/framework/draw/screen_image.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/text/font_width_table.h"
#include "ui/framework/text/pixel_font.h"

namespace {

// Five pixels a character; remembers what it drew and where.
struct FixedWidthFont : PixelFont {
    // Static because the font is handed over to the font set, and the test then reads the results
    // without holding a pointer to it.
    static inline std::string drawn;
    static inline int drawnX = -1, drawnY = -1, drawnColor = -1;
    void MeasureWide(const char16_t* pwText, PixelTextSize& kSize) override
    {
        kSize.width = static_cast<int>(std::char_traits<char16_t>::length(pwText)) * 5;
        kSize.height = 8;
    }
    void MeasureNarrow(const char* pcText, PixelTextSize& kSize) override
    {
        kSize.width = static_cast<int>(std::char_traits<char>::length(pcText)) * 5;
        kSize.height = 8;
    }
    int DrawNarrow(int iX, int iY, int iColor, const char* pcText, UIImageElement*) override
    {
        drawn = pcText;
        drawnX = iX, drawnY = iY, drawnColor = iColor;
        return static_cast<int>(drawn.size()) * 5;
    }
    int DrawWide(int, int, int, const char16_t*, UIImageElement*) override { return 0; }
    int GetHeight() override { return 8; }
    int GetColorCount() override { return 1; }
};

TEST(DragIcon, TheLabelIsCentredOrCutToTheIcon)
{
    FontWidthTable kFonts;
    // The drag icon draws its label with the font in slot 9, so the slot is filled before the
    // first label is set.
    kFonts.GetFontSet().SetSlot(9, std::make_unique<FixedWidthFont>());
    DragIcon kIcon(&kFonts, nullptr, true);
    kIcon.SetIcon(3, 255.0f, 255.0f, 255.0f);
    // The label starts at 16 minus half its width, but not left of 2. The 28 pixels available hold
    // five characters of 5 pixels; a sixth would need 30.
    struct Case {
        const char* label;
        int x;
        const char* drawn;
    } const cases[] = {
        {"12", 11, "12"},              // 10 pixels: centred on 16
        {"123456", 2, "12345"},        // 30 pixels: half of it is 15, so from x 2, cut
        {"12345", 4, "12345"},         // 25 pixels, cut to 28: still whole
        {"12345678", 2, "12345"},      // 40 pixels: from x 2, cut to 28 pixels
    };
    for (const Case& c : cases) {
        // Cleared in each round so that a label which draws nothing cannot pass with the text of
        // the round before.
        FixedWidthFont::drawn.clear();
        kIcon.SetLabel(c.label, 6);
        EXPECT_EQ(FixedWidthFont::drawn, c.drawn) << c.label;
        EXPECT_EQ(FixedWidthFont::drawnX, c.x) << c.label;
        EXPECT_EQ(FixedWidthFont::drawnY, 13) << c.label;
        EXPECT_EQ(FixedWidthFont::drawnColor, 6) << c.label;
    }
    FixedWidthFont::drawn.clear();
    kIcon.SetIcon(4, 255.0f, 255.0f, 255.0f);
    EXPECT_TRUE(FixedWidthFont::drawn.empty()) << "a new icon drops the label";
}

TEST(DragIcon, ShowsTheIconAndHidesForNone)
{
    UITemplateStore kStore;
    auto* pkSheet = new UIImageElement(1, 320, 320);
    // Icons are 32 pixels wide on the sheet, so icon 3 starts at x 96 and this marks its pixel 5,
    // which is looked for at 5,0 in the picture below.
    pkSheet->PixelAt(32 * 3 + 5, 0)[0] = 77;
    kStore.AddCanvas("spl1_b", pkSheet);
    IconTable kTable(kStore);
    DragIcon kIcon(nullptr, &kTable, true);
    EXPECT_EQ(kIcon.GetAlpha(), 0);
    EXPECT_EQ(kIcon.GetIconId(), -1);

    kIcon.SetIcon(3, 255.0f, 128.0f, 0.0f);
    EXPECT_EQ(kIcon.GetAlpha(), 100);
    EXPECT_EQ(kIcon.GetPicture()->PixelAt(5, 0)[0], 77);
    const NiRGBA& kColor = kIcon.GetImage()->GetQuad()->GetColors()[0];
    // Colours are given from 0 to 255 and stored in the quad from 0 to 1; alpha stays full.
    EXPECT_FLOAT_EQ(kColor.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(kColor.a, 1.0f);

    kIcon.SetLabel(std::string(40, 'x').c_str(), 7);
    // Labels are limited to 31 characters.
    EXPECT_EQ(kIcon.GetLabel().size(), 31u);
    // A negative id hides the icon, and also drops the label and clears the picture, so nothing
    // old shows up with the next icon.
    kIcon.SetIcon(-1, 255.0f, 255.0f, 255.0f);
    EXPECT_EQ(kIcon.GetAlpha(), 0);
    EXPECT_TRUE(kIcon.GetLabel().empty());
    EXPECT_EQ(kIcon.GetPicture()->PixelAt(5, 0)[0], 0) << "redrawn empty";

    kIcon.SetPosition(40, 50);
    // Vertex 1 is the far corner: the position plus the 32 pixels of the icon in both directions.
    EXPECT_FLOAT_EQ(kIcon.GetImage()->GetQuad()->GetPositions()[1].x, 72.0f);
    EXPECT_FLOAT_EQ(kIcon.GetImage()->GetQuad()->GetPositions()[1].y, 82.0f);
}

TEST(DragIcon, PulseAndFlashAndDimming)
{
    DragIcon kIcon(nullptr, nullptr, false);
    kIcon.SetIcon(1, 255.0f, 255.0f, 255.0f);
    kIcon.SetFlash(1, 3000);
    const uint32_t uiStart = kIcon.GetBlink().lastTick;
    kIcon.Dim();
    EXPECT_FALSE(kIcon.IsDimmed()) << "no dimming while a blink runs";
    // The brightness climbs from 0.4 to 1.0 over the last 500 ms: halfway, at 2750, it is 0.4 +
    // 0.6 / 2 = 0.7. After the 3000 ms are over it stays at 1.0 and the blink has ended.
    const std::pair<uint32_t, float> akPulse[] = {{2500, 0.4f}, {2750, 0.7f}, {3000, 1.0f}, {3100, 1.0f}};
    for (const auto& [uiAt, fBrightness] : akPulse) {
        kIcon.StepBlink(uiStart + uiAt);
        EXPECT_NEAR(kIcon.GetBrightness(), fBrightness, 1e-4f) << uiAt;
    }
    EXPECT_FALSE(kIcon.GetBlink().IsRunning());
    kIcon.Dim();
    EXPECT_TRUE(kIcon.IsDimmed());
    EXPECT_FLOAT_EQ(kIcon.GetBrightness(), 0.8f);
    kIcon.Undim();
    EXPECT_FLOAT_EQ(kIcon.GetBrightness(), 1.0f);

    // Kind 2 switches between hidden and shown every 500 ms. It does not run out after that time,
    // because the first step sets the remaining time to 10 s.
    kIcon.SetFlash(2, 500);
    const uint32_t uiFlash = kIcon.GetBlink().lastTick;
    kIcon.StepBlink(uiFlash + 100);  // restarts at 10 s
    kIcon.StepBlink(uiFlash + 600);  // 9.5 s left: hidden
    EXPECT_EQ(kIcon.GetAlpha(), 0);
    kIcon.StepBlink(uiFlash + 1100);
    EXPECT_EQ(kIcon.GetAlpha(), 100);
    kIcon.StepBlink(uiFlash + 1600);
    // A duration of 0 stops the flash and must leave the icon visible, even when it was in a
    // hidden phase.
    kIcon.SetFlash(2, 0);
    EXPECT_EQ(kIcon.GetAlpha(), 100);
    EXPECT_FALSE(kIcon.GetBlink().IsRunning());
}

TEST(ListIcon, MissingPictureDrawsNothingAndIsFreedByItsLastUser)
{
    ObjectRef<UIImageElement> spRow = new UIImageElement(1, 40, 12);
    {
        ListIcon kFirst(spRow, 2, 1);
        ListIcon kSecond(spRow, 20, 1);
        ASSERT_NE(ListIcon::SharedPicture(), nullptr);
        // With no picture to load, drawing leaves the row's pixels at 0 and does not fail.
        kFirst.Draw(true);
        EXPECT_EQ(spRow->PixelAt(3, 2)[0], 0);
    }
    EXPECT_EQ(ListIcon::SharedPicture(), nullptr);
    // DrawOnce takes the shared picture just for the call and releases it again, so nothing
    // remains loaded.
    ListIcon::DrawOnce(*spRow, 0, 0, false);
    EXPECT_EQ(ListIcon::SharedPicture(), nullptr);
}

}  // namespace
