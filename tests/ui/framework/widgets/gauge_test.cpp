/*
 * Checks how gauges turn a bound number into a fill width, a frame, a text or a texture window.
 * Most tests follow one path: set a value and its changed flag, call Update, then read back the
 * widget's geometry or quad. The fixture registers the templates that the factory looks up by
 * name, with offsets chosen so that expected pixels are easy to work out. The tables of cases run
 * on one widget in places, so a row that hides the gauge also shows what it kept from the row
 * before.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/ui/framework/support/fixed_font.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/draw/screen_image.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/factory/template_widget_factory.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/templates/window_def.h"
#include "ui/framework/widgets/gauges/bar_gauge.h"
#include "ui/framework/widgets/gauges/compass_control.h"
#include "ui/framework/widgets/gauges/frame_anim.h"
#include "ui/framework/widgets/gauges/scalar_label.h"
#include "ui/framework/widgets/gauges/staged_status_bar.h"
#include "ui/framework/widgets/gauges/status_bar.h"
#include "ui/framework/widgets/gauges/status_icon.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/resize_image.h"

namespace {

// The returned texture is a bare pointer; callers hand it straight to the template store or to an
// ObjectRef.
UITexture* MakeTexture(uint32_t uiWidth, uint32_t uiHeight)
{
    ObjectRef<UIImageElement> spPixels = new UIImageElement(1, uiWidth, uiHeight);
    return UITexture::CreateFromPixels(spPixels->GetPixels());
}

struct GaugeFixture : ::testing::Test {
    GaugeFixture()
    {
        kStore.AddTexture("sheet", MakeTexture(64, 64));
        auto spH = std::make_unique<HorizontalResizeImageTemplate>();
        spH->height = 8;
        // End pieces of one pixel each give a fill a minimum width of 2.
        spH->leftWidth = spH->repeatWidth = spH->rightWidth = 1;
        CopyName32(spH->textureName, "sheet");
        kStore.AddTemplate<HorizontalResizeImageTemplate>("h", std::move(spH));
        auto spV = std::make_unique<VerticalResizeImageTemplate>();
        spV->width = 8;
        spV->topHeight = spV->repeatHeight = spV->bottomHeight = 1;
        CopyName32(spV->textureName, "sheet");
        kStore.AddTemplate<VerticalResizeImageTemplate>("v", std::move(spV));
        auto spBar = std::make_unique<StatusBarTemplate>();
        CopyName32(spBar->backgroundHResizeTemplate, "h");
        CopyName32(spBar->foregroundHResizeTemplate, "h");
        spBar->height = 12;
        // The offset counts on both sides: a bar 104 wide has 104 - 2 * 2 = 100 pixels inside, so
        // the fill width equals the percentage.
        spBar->foregroundOffset = {2, 2};
        kStore.AddTemplate<StatusBarTemplate>("bar", std::move(spBar));
        auto spVertical = std::make_unique<VerticalStatusBarTemplate>();
        CopyName32(spVertical->backgroundImage, "v");
        CopyName32(spVertical->foregroundImage, "v");
        spVertical->width = 10;
        // Both ends lose 4 pixels of length: a bar 60 high has a fill range of 52.
        spVertical->foregroundOffset = {1, 4};
        kStore.AddTemplate<VerticalStatusBarTemplate>("vbar", std::move(spVertical));
    }

    UITemplateStore kStore;
    // The factory is built from the store, so the store has to be declared first.
    TemplateWidgetFactory kFactory{kStore};
    ProgressValue kValue{false, 100.0f, 25.0f};
};

TEST_F(GaugeFixture, StatusBarFillFollowsTheValue)
{
    auto spBar = kFactory.CreateStatusBar("bar", 1, {0, 0}, 104, 0, &kValue);
    spBar->Update();
    // The value is not marked changed, yet a new bar's first Update shows it: 25/100 of 100
    // pixels.
    EXPECT_EQ(spBar->GetFill()->GetWidth(), 25);
    EXPECT_EQ(spBar->GetFill()->GetPosition(), (UIPoint{2, 2}));
    struct Case {
        float value, maximum;
        bool visible;
        int fill;
    };
    // Rows depend on their order. A negative value or a maximum of 0 hides the bar and leaves the
    // fill alone, so the first row keeps 25 and the third keeps 50. A value of -0.04 still counts
    // as zero and stays visible, while -0.1 hides.
    const Case akCases[] = {{-0.1f, 100.0f, false, 25}, {50.0f, 100.0f, true, 50}, {3.0f, 0.0f, false, 50},
                            {1.0f, 2.0f, true, 50},     {-0.04f, 100.0f, true, 0}};
    for (const Case& c : akCases) {
        kValue.maximum = c.maximum;
        kValue.value = c.value;
        kValue.changed = true;
        spBar->Update();
        EXPECT_EQ(spBar->IsVisible(), c.visible) << c.value;
        // Below the pieces' own minimum the fill keeps that minimum.
        EXPECT_EQ(spBar->GetFill()->GetWidth(), std::max(c.fill, 2)) << c.value;
    }
}

TEST_F(GaugeFixture, StatusBarResizeToTheSameWidthKeepsTheValuesFill)
{
    auto spBar = kFactory.CreateStatusBar("bar", 1, {0, 0}, 104, 0, &kValue);
    spBar->Update();
    kValue.changed = false;
    spBar->SetSize({104, 12});
    // Resizing fills the whole inner width first. The next Update brings the value back even
    // though its changed flag is clear.
    EXPECT_EQ(spBar->GetFill()->GetWidth(), 100);
    spBar->Update();
    EXPECT_EQ(spBar->GetFill()->GetWidth(), 25);
}

TEST_F(GaugeFixture, StatusBarWithoutBindingStaysFull)
{
    auto spBar = kFactory.CreateStatusBar("bar", 1, {0, 0}, 104, 0, nullptr);
    spBar->Update();
    EXPECT_TRUE(spBar->IsVisible());
    EXPECT_EQ(spBar->GetFill()->GetWidth(), 100);
    // An unknown template name gives no widget rather than an empty one.
    EXPECT_EQ(kFactory.CreateStatusBar("nobar", 1, {0, 0}, 104, 0, nullptr), nullptr);
}

TEST_F(GaugeFixture, VerticalBarGrowsFromTheBottom)
{
    ProgressValue kHalf{true, 2.0f, 1.0f};
    auto spBar = kFactory.CreateVerticalStatusBar("vbar", 1, {0, 0}, 60, 0, &kHalf, false);
    spBar->Update();
    // Half of the 52-pixel range is 26, and the fill ends at the bar's bottom edge, so it starts
    // at 60 - 26 = 34.
    EXPECT_EQ(spBar->GetFill()->GetHeight(), 26);
    EXPECT_EQ(spBar->GetFill()->GetPosition().y, 34);
    EXPECT_EQ(spBar->GetFill()->GetPosition().x, 1);

    ProgressValue kZero{true, 2.0f, 0.0f};
    // The last argument decides whether a value of zero hides the bar.
    auto spHidden = kFactory.CreateVerticalStatusBar("vbar", 1, {0, 0}, 60, 0, &kZero, true);
    spHidden->Update();
    EXPECT_FALSE(spHidden->IsVisible());
    auto spShown = kFactory.CreateVerticalStatusBar("vbar", 1, {0, 0}, 60, 0, &kZero, false);
    spShown->Update();
    EXPECT_TRUE(spShown->IsVisible());
    // Even an empty fill stays anchored to the bottom edge, whatever minimum height its pieces
    // keep.
    EXPECT_EQ(spShown->GetFill()->GetPosition().y + spShown->GetFill()->GetHeight(), 60);
}

TEST_F(GaugeFixture, VerticalBarResizeEvaluatesWithTheNewHeight)
{
    ProgressValue kHalf{false, 2.0f, 1.0f};
    auto spBar = kFactory.CreateVerticalStatusBar("vbar", 1, {0, 0}, 60, 0, &kHalf, false);
    spBar->SetSize({10, 108});
    // No Update is needed here, unlike for the horizontal bar: SetSize evaluates the value itself.
    // The range is 108 - 8 = 100, half of it 50, and the fill starts at 108 - 50 = 58.
    EXPECT_EQ(spBar->GetFill()->GetHeight(), 50);
    EXPECT_EQ(spBar->GetFill()->GetPosition().y, 58);
}

TEST(ScalarLabel, PrefixAndRoundedNumber)
{
    FixedFont kFont;
    ControlDef kDef(CONTROL_DEF_SCALAR_LABEL);
    kDef.width = 200;
    kDef.height = 20;
    kDef.maxCharacters = 64;
    kDef.data = "Level ";
    ProgressValue kValue{true, 100.0f, 11.97f};
    ScalarLabel kLabel(kDef, &kFont, &kValue, nullptr);
    kLabel.Update();
    EXPECT_EQ(kLabel.GetLabel()->GetNarrowText(), "Level 12");
    kValue.Set(0.0f);
    kLabel.Update();
    EXPECT_EQ(kLabel.GetLabel()->GetNarrowText(), "Level 0");

    kDef.dontDrawWhenZero = true;
    kDef.data = std::string(150, 'p');
    kDef.maxCharacters = 200;
    ScalarLabel kBlank(kDef, &kFont, &kValue, nullptr);
    kBlank.Update();
    // The bound value is still 0, so the number is dropped and the prefix stays. The prefix is cut
    // to 100 characters although the label would hold 200.
    EXPECT_EQ(kBlank.GetLabel()->GetNarrowText(), std::string(100, 'p'));
    kValue.Set(-3.0f);
    kBlank.Update();
    EXPECT_EQ(kBlank.GetLabel()->GetNarrowText(), std::string(100, 'p') + "-2");
}

TEST(FrameAnim, FramesAreCellsInRows)
{
    ObjectRef<UITexture> spTexture = MakeTexture(128, 64);
    FrameAnim kAnim({0, 0}, 1, {32, 32}, 0, spTexture, 8, {32, 32});
    EXPECT_EQ(kAnim.GetLastFrame(), 7);
    // 128 / 32 = 4 cells fit in a row.
    EXPECT_EQ(kAnim.GetFramesPerRow(), 4);
    kAnim.SetFrame(5);
    kAnim.ShowFrame();
    // Frame 5 is row 5 / 4 = 1 and column 5 % 4 = 1, so its cell starts at (32, 32). On the 128 by
    // 64 texture that is u = 32/128 and v = 32/64.
    EXPECT_EQ(kAnim.GetSourceOffset(), (UIPoint{32, 32}));
    const NiPoint2& kUv = kAnim.GetImage()->GetQuad()->GetTextureCoords()[3];
    EXPECT_FLOAT_EQ(kUv.u, 0.25f);
    EXPECT_FLOAT_EQ(kUv.v, 0.5f);
    // A missing or too narrow texture shows every frame in one column.
    FrameAnim kNarrow({0, 0}, 1, {32, 32}, 0, nullptr, 3, {32, 32});
    kNarrow.SetFrame(2);
    kNarrow.ShowFrame();
    // With one cell a row, frame 2 starts 2 * 32 pixels down.
    EXPECT_EQ(kNarrow.GetSourceOffset(), (UIPoint{0, 64}));
}

TEST(StagedStatusBar, TheFractionPicksTheFrame)
{
    ObjectRef<UITexture> spTexture = MakeTexture(128, 64);
    // With zeroFirst the frame is the fraction times 4, rounded down: 0.99 gives 3.96 and so frame
    // 3. Without it the frames run backwards from 4, so 0.25 gives 3 and a full bar shows frame 0.
    struct Case {
        bool zeroFirst;
        float fraction;
        int frame;
    } const cases[] = {
        {true, 0.0f, 0}, {true, 0.5f, 2}, {true, 0.99f, 3}, {false, 0.0f, 4}, {false, 0.25f, 3}, {false, 1.0f, 0},
    };
    for (const Case& c : cases) {
        StagedStatusBar kBar({10, 20}, spTexture, 5, {32, 32}, 0, 4, c.fraction, c.zeroFirst, {32, 32});
        EXPECT_EQ(kBar.GetFrames().GetFrame(), c.frame) << c.zeroFirst << " " << c.fraction;
        // Frame 4 opens the second row: 4 % 4 = 0 and 4 / 4 = 1 give (0, 32).
        EXPECT_EQ(kBar.GetFrames().GetSourceOffset(), (UIPoint{(c.frame % 4) * 32, (c.frame / 4) * 32}));
    }
    // The frames follow the bar on screen.
    StagedStatusBar kBar({10, 20}, spTexture, 5, {32, 32}, 0, 4, 0.0f, true, {32, 32});
    kBar.SetScreenOrigin({100, 200});
    EXPECT_FLOAT_EQ(kBar.GetFrames().GetImage()->GetQuad()->GetPositions()[3].x, 110.0f);
    kBar.SetFraction(0.5f);
    // SetFraction picks the new frame at once, without an update call.
    EXPECT_EQ(kBar.GetFrames().GetFrame(), 2);
}

TEST(BarGauge, PercentIsClampedAndCutsTheFill)
{
    BarGauge kGauge(10, 20, 72, 7, "data/none_bg.bmp", "data/none_full.bmp");
    struct Case {
        int percent, shown, right;
    };
    // The percentage is clamped to 0..100 before use. The right edge is 10 + 72 * percent / 100 in
    // whole pixels: 33 percent is 23.76, cut to 23, which gives 33.
    const Case akCases[] = {{150, 100, 82}, {-5, 0, 10}, {50, 50, 46}, {33, 33, 33}};
    for (const Case& c : akCases) {
        kGauge.percent = c.percent;
        kGauge.dirty = true;
        kGauge.Update();
        EXPECT_EQ(kGauge.GetShownPercent(), c.shown) << c.percent;
        EXPECT_FALSE(kGauge.dirty);
        // Quad vertex 1 is the bottom right corner.
        EXPECT_FLOAT_EQ(kGauge.GetFill()->GetQuad()->GetPositions()[1].x, static_cast<float>(c.right)) << c.percent;
        // The texture is cut at the exact fraction, not at the rounded pixel, so 33 percent reads
        // up to u = 0.33.
        EXPECT_FLOAT_EQ(kGauge.GetFill()->GetQuad()->GetTextureCoords()[1].u, c.shown / 100.0f) << c.percent;
    }
    kGauge.SetPosition(0, 0);
    EXPECT_FLOAT_EQ(kGauge.GetBackground()->GetQuad()->GetPositions()[1].x, 72.0f);
}

TEST_F(GaugeFixture, StatusIconFrameFollowsTheValue)
{
    auto spIcon = std::make_unique<StatusIconTemplate>();
    CopyName32(spIcon->textureName, "sheet");
    spIcon->width = 16;
    spIcon->height = 8;
    spIcon->maxLevels = 5;
    spIcon->textureStart = {0, 32};
    spIcon->horizontal = true;
    kStore.AddTemplate<StatusIconTemplate>("status", std::move(spIcon));
    ProgressValue kFill{false, 100.0f, 0.0f};
    auto spStatus = kFactory.CreateStatusIcon("status", 2, {5, 5}, nullptr, &kFill);
    struct Case {
        float value;
        int frame;
        bool hidden;
    };
    // Five levels over 100 make steps of 20, so 19.9 is still frame 0. The maximum itself would
    // give 5 and is held at the last frame, 4. The -1 row hides the icon and keeps that 4, so it
    // has to follow a row with frame 4.
    const Case akCases[] = {{0.0f, 0, false},  {19.9f, 0, false}, {20.0f, 1, false}, {99.0f, 4, false},
                            {100.0f, 4, false}, {-1.0f, 4, true}, {-0.04f, 0, false}};
    for (const Case& c : akCases) {
        kFill.value = c.value;
        kFill.changed = true;
        spStatus->Update();
        EXPECT_EQ(spStatus->GetFrame(), c.frame) << c.value;
        EXPECT_EQ(spStatus->IsHidden(), c.hidden) << c.value;
    }
    const UIFloatRect kThird = spStatus->FrameRect(3);
    // Multiplying by the sheet's 64 pixels turns coordinates back into texels. Horizontal frames
    // advance by the width, so frame 3 starts at 3 * 16 = 48, while the top stays at the
    // template's 32.
    EXPECT_FLOAT_EQ(kThird.left * 64.0f, 48.0f);
    EXPECT_FLOAT_EQ(kThird.right * 64.0f, 64.0f);
    EXPECT_FLOAT_EQ(kThird.top * 64.0f, 32.0f);
    EXPECT_FLOAT_EQ(kThird.bottom * 64.0f, 40.0f);
    // Moving the window moves the picture, not the frame.
    spStatus->SetScreenOrigin({100, 200});
    EXPECT_FLOAT_EQ(spStatus->GetImage()->GetQuad()->GetPositions()[3].x, 105.0f);
    EXPECT_FLOAT_EQ(spStatus->GetImage()->GetQuad()->GetPositions()[3].y, 205.0f);
    EXPECT_EQ(spStatus->GetFrame(), 0);
    // A maximum of 0 shows the first frame.
    kFill = ProgressValue{true, 0.0f, 0.0f};
    spStatus->Update();
    EXPECT_EQ(spStatus->GetFrame(), 0);
}

TEST_F(GaugeFixture, CompassShowsAQuarterAroundTheHeading)
{
    struct Case {
        float heading, left;
    };
    // The left edge is heading / 360 - 0.065: 180 gives 0.5 - 0.065 = 0.435. Nothing is wrapped,
    // so the window starts below 0 at north and ends at 1.185 for 360.
    const Case akCases[] = {{0.0f, -0.065f}, {180.0f, 0.435f}, {360.0f, 0.935f}, {90.0f, 0.185f}};
    for (const Case& c : akCases) {
        const UIFloatRect kWindow = CompassControl::StripWindow(c.heading);
        EXPECT_NEAR(kWindow.left, c.left, 1e-5f) << c.heading;
        EXPECT_NEAR(kWindow.right, c.left + 0.25f, 1e-5f) << c.heading;
    }
    auto spCompass = std::make_unique<CompassControlTemplate>();
    CopyName32(spCompass->texture, "sheet");
    kStore.AddTemplate<CompassControlTemplate>("compass", std::move(spCompass));
    ProgressValue kHeading{true, 360.0f, 180.0f};
    auto spControl = kFactory.CreateCompass("compass", 1, {0, 0}, {64, 16}, 0, &kHeading);
    spControl->Update();
    // This pointer is read again after later updates, so the checks rely on the quad rewriting its
    // coordinates in place.
    const NiPoint2* pkUv = spControl->GetImage()->GetQuad()->GetTextureCoords();
    EXPECT_NEAR(pkUv[3].u, 0.435f, 1e-5f);
    // An unchanged heading leaves the strip until a refresh.
    kHeading.value = 0.0f;
    kHeading.changed = false;
    spControl->Update();
    EXPECT_NEAR(pkUv[3].u, 0.435f, 1e-5f);
    // Refresh reads the heading whatever its changed flag says, where Update skipped it.
    spControl->Refresh();
    EXPECT_NEAR(pkUv[3].u, -0.065f, 1e-5f);
}

}  // namespace
