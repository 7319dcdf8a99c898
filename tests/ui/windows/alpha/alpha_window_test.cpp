/*
 * Tests the small panel that changes the opacity of another layer in steps of ten. The fixture
 * places an AlphaWindow inside its own layer and opens it for a separate target layer; the tests
 * then press buttons by id or click at screen points. Each change is expected in the target at
 * once, and Cancel puts back the value taken at opening. OpenFor has to come before any press,
 * since it tells the panel which layer to change.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/windows/alpha/alpha_window.h"

namespace {

// The layer own holds the panel through its child list; window is only a borrowed pointer, valid
// as long as own lives.
struct AlphaFixture {
    AlphaFixture()
    {
        // The image is 128 by 96, the panel size that the position and region tests count on. The
        // 7 is read back through GetManagerValue.
        auto spPanel = std::make_unique<AlphaWindow>(new UIImageElement(NiPixelLayout::LAYOUT_RGB, 128, 96), nullptr,
                                                     nullptr, 7);
        // Taken before the move, which leaves spPanel null.
        window = spPanel.get();
        own.AddChild(std::move(spPanel));
        // Hidden at first, so that a visible layer afterwards proves that OpenFor showed it.
        own.SetVisible(false);
    }
    void OpenAt(int32_t iAlpha)
    {
        target.SetAlphaPercent(iAlpha);
        window->OpenFor(target, own, 300, 200, 1024, 768);
    }

    UILayer target;
    UILayer own;
    AlphaWindow* window = nullptr;
};

// Step down looks at the value before the step: 10 stays, but 11 is above 10 and becomes 1. Step
// up looks at the result: 90 becomes 100, while 95 stays because 105 would be too much. The wide
// buttons and 1036 leave the value alone.
TEST(AlphaWindow, StepsChangeTheTargetOnlyWithinTenToHundred)
{
    struct Case {
        int32_t start;
        int32_t button;
        int32_t alpha;
    };
    const Case akCases[] = {
        {10, AlphaWindow::kStepDown, 10}, {11, AlphaWindow::kStepDown, 1},  {15, AlphaWindow::kStepDown, 5},
        {100, AlphaWindow::kStepDown, 90}, {95, AlphaWindow::kStepUp, 95},   {100, AlphaWindow::kStepUp, 100},
        {90, AlphaWindow::kStepUp, 100},  {10, AlphaWindow::kStepUp, 20},   {50, AlphaWindow::kFirstWide, 50},
        {50, AlphaWindow::kSecondWide, 50}, {50, 1036, 50},
    };
    for (const Case& c : akCases) {
        AlphaFixture f;
        f.OpenAt(c.start);
        f.window->Press(c.button);
        EXPECT_EQ(f.window->GetAlpha(), c.alpha) << c.start << " " << c.button;
        EXPECT_EQ(f.target.GetAlphaPercent(), c.alpha) << c.start << " " << c.button;
    }
}

// A target below 10 opens as 100, and that is also the value Cancel restores: a target at 9 ends
// at 100. A target at 40 is stepped to 30 and 20, then returns to 40.
TEST(AlphaWindow, OpeningTakesTheTargetsAlphaAndCancelRestoresIt)
{
    struct Case {
        int32_t targetAlpha;
        int32_t opened;
    };
    for (const Case& c : {Case{40, 40}, Case{9, 100}, Case{0, 100}, Case{100, 100}}) {
        AlphaFixture f;
        f.OpenAt(c.targetAlpha);
        EXPECT_EQ(f.window->GetAlpha(), c.opened) << c.targetAlpha;
        EXPECT_EQ(f.window->GetAlphaAtOpening(), c.opened) << c.targetAlpha;
        EXPECT_TRUE(f.own.IsVisible());
        f.window->Press(AlphaWindow::kStepDown);
        f.window->Press(AlphaWindow::kStepDown);
        f.window->Cancel(f.own);
        EXPECT_EQ(f.target.GetAlphaPercent(), c.opened) << c.targetAlpha;
        EXPECT_FALSE(f.own.IsVisible());
    }
}

// The panel opens with its corner at the cursor unless it would leave the screen. On 1024 by 768
// the largest corner is 1024 - 128 = 896 and 768 - 96 = 672, so (1000, 700) is pulled back to
// (896, 672).
TEST(AlphaWindow, OpensAtTheCursorKeptOnTheScreen)
{
    struct Case {
        int32_t cursorX, cursorY, x, y;
    };
    const Case akCases[] = {{300, 200, 300, 200}, {1000, 700, 896, 672}, {896, 672, 896, 672}, {0, 767, 0, 672}};
    for (const Case& c : akCases) {
        AlphaFixture f;
        f.window->OpenFor(f.target, f.own, c.cursorX, c.cursorY, 1024, 768);
        // Starts at a value no case expects, so a GetPosition that wrote nothing would fail.
        int32_t iX = -1;
        int32_t iY = -1;
        f.own.GetPosition(iX, iY);
        EXPECT_EQ(iX, c.x) << c.cursorX << "," << c.cursorY;
        EXPECT_EQ(iY, c.y) << c.cursorX << "," << c.cursorY;
    }
}

// Regions are compared by position in the list, so their order counts as well as their bounds. The
// bounds are relative to the panel's corner.
TEST(AlphaWindow, RegionsInTheirOrderAndClicksReachTheButtons)
{
    AlphaFixture f;
    const struct {
        int32_t x0, x1, y0, y1, id;
    } akExpected[] = {{35, 51, 25, 41, 1007}, {77, 93, 25, 41, 1006}, {35, 93, 56, 72, 1008},
                      {35, 93, 74, 90, 1009}, {0, 9, 0, 9, 1036},     {118, 127, 0, 9, 1037}};
    const auto& kRegions = f.window->GetRegions();
    ASSERT_EQ(kRegions.size(), std::size(akExpected));
    for (size_t i = 0; i < kRegions.size(); ++i) {
        EXPECT_EQ(kRegions[i].x0, akExpected[i].x0) << i;
        EXPECT_EQ(kRegions[i].x1, akExpected[i].x1) << i;
        EXPECT_EQ(kRegions[i].y0, akExpected[i].y0) << i;
        EXPECT_EQ(kRegions[i].y1, akExpected[i].y1) << i;
        EXPECT_EQ(kRegions[i].cellId, akExpected[i].id) << i;
        EXPECT_EQ(kRegions[i].cellType, kCellTypeButton) << i;
    }
    f.OpenAt(50);
    // Step down at origin (300, 200) + (40, 30); the close box hides the panel.
    EXPECT_TRUE(f.window->OnClick(340, 230, f.own, nullptr));
    EXPECT_EQ(f.target.GetAlphaPercent(), 40);
    EXPECT_EQ(f.window->GetPressedButton(), AlphaWindow::kStepDown);
    // Local point (80, 30) lies in region 1006, which steps up and brings 40 back to 50.
    EXPECT_TRUE(f.window->OnClick(300 + 80, 200 + 30, f.own, nullptr));
    EXPECT_EQ(f.target.GetAlphaPercent(), 50);
    // Local point (120, 5) lies in region 1037, the box at the right end of the top edge.
    EXPECT_TRUE(f.window->OnClick(300 + 120, 200 + 5, f.own, nullptr));
    EXPECT_FALSE(f.own.IsVisible());
    EXPECT_EQ(f.window->GetManagerValue(), 7);
}

}  // namespace
