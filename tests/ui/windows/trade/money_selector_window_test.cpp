/*
 * Drives MoneySelectorWindow directly through Press, Draw and HitTest. Presses either step the
 * amount by a column or post the action its opener has set for a button, draws count down the
 * pressed look, and hit tests tie screen points to the same cell ids that Press takes.
 */
#include <gtest/gtest.h>

#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/windows/trade/money_selector_window.h"

namespace {

// The width matters to the hit tests, because the wide buttons are placed from half of it: 140 / 2
// - 59 = 11 and 140 / 2 + 1 = 71.
ObjectRef<UIImageElement> Skin() { return new UIImageElement(NiPixelLayout::LAYOUT_RGB, 140, 130); }

TEST(MoneySelectorWindow, ArrowsStepTheirColumnAndStayInRange)
{
    struct Case {
        int32_t start;
        int32_t id;
        bool shift;
        int32_t value;
    };
    // Even ids step a column up and the odd id after each steps it down; shift makes the step ten
    // times larger. Results stay between 0 and 2147483647: 2147483000 + 10000 would overflow and
    // stops at the top, and 123 less a large step stops at 0. Id 1040 belongs to no arrow and
    // leaves the value alone.
    const Case akCases[] = {
        {0, 1002, false, 10000000},   {0, 1002, true, 100000000},   {0, 1004, false, 10000},
        {0, 1004, true, 100000},      {0, 1006, false, 100},        {0, 1006, true, 1000},
        {0, 1008, false, 1},          {0, 1008, true, 10},          {0, 1009, false, 0},
        {5, 1007, false, 0},          {2147483000, 1008, true, 2147483010}, {2147483000, 1004, false, 2147483647},
        {2147483647, 1002, true, 2147483647}, {123, 1003, true, 0},  {123, 1040, false, 123},
    };
    for (const Case& c : akCases) {
        MoneySelectorWindow kWindow(Skin(), nullptr);
        kWindow.SetValue(c.start);
        kWindow.Press(c.id, c.shift);
        EXPECT_EQ(kWindow.GetValue(), c.value) << c.start << " " << c.id << (c.shift ? " shift" : "");
    }
}

TEST(MoneySelectorWindow, ButtonsReportWhatTheOpenerSetAndShowPressedForFiveFrames)
{
    MoneySelectorWindow kWindow(Skin(), nullptr);
    // A button without an action leaves the selection at -1.
    kWindow.Press(1000, false);
    EXPECT_EQ(kWindow.selection.kind, -1);
    EXPECT_EQ(kWindow.selection.index, -1);
    kWindow.SetButtonAction(1001, 38, 9);
    kWindow.Press(1001, false);
    EXPECT_EQ(kWindow.selection.kind, 38);
    EXPECT_EQ(kWindow.selection.index, 9);
    EXPECT_EQ(kWindow.GetPressedButton(), 1001);
    // Four draws keep the button pressed; the fifth, after the loop, releases it.
    for (int i = 0; i < 4; ++i) {
        kWindow.Draw();
        EXPECT_EQ(kWindow.GetPressedButton(), 1001) << i;
    }
    kWindow.Draw();
    EXPECT_EQ(kWindow.GetPressedButton(), 0);
}

TEST(MoneySelectorWindow, RegionsOfTheLayout)
{
    MoneySelectorWindow kWindow(Skin(), nullptr);
    kWindow.SetOrigin(100, 200);
    struct Case {
        int32_t x, y, id;
    };
    // The up arrow reaches 16 pixels below itself; the wide buttons sit at
    // W / 2 - 59 and W / 2 + 1.
    const Case akCases[] = {{106, 235, 1002}, {121, 266, 1002}, {121, 267, 0},  {106, 277, 1003}, {139, 240, 1004},
                            {205, 292, 1009}, {11, 310, 0},     {111, 310, 1000}, {171, 325, 1001}, {135, 205, 1036},
                            {235, 205, 1037}};
    for (const Case& c : akCases) {
        const HotRegion kHit = kWindow.HitTest(c.x, c.y);
        EXPECT_EQ(kHit.cellId, c.id) << c.x << "," << c.y;
    }
}

}  // namespace
