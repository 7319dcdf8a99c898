/*
 * Tests a TradeWindow on its own, without an interface manager, using a hand-moved clock and an
 * inventory that has an item for any slot. Each test adds offers or passes in clicks, then reads
 * the window's selection record, its hit regions and its offer. The clock is shared by the tests,
 * so each sets it before building its window.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/windows/trade/trade_rules.h"
#include "ui/windows/trade/trade_window.h"

namespace {

uint32_t g_uiNow = 0;

// Succeeds for any slot number, so no offer here fails for want of an item.
bool Backpack(int iSlot, TradeItemRecord& kRecord)
{
    std::snprintf(kRecord.name, sizeof(kRecord.name), "thing %d", iSlot);
    kRecord.icon = 5;
    return true;
}

// The layout numbers decide which points the region test probes: rows start at y 20, with one side
// at x 5 and the other at x 225.
TradeWindow MakeWindow()
{
    TradeWindowLayout kLayout;
    kLayout.checkBoxTop = 190;
    kLayout.itemStart = 20;
    kLayout.itemLeftX = 5;
    kLayout.itemRightX = 225;
    return TradeWindow(new UIImageElement(NiPixelLayout::LAYOUT_RGB, 390, 256), 20, kLayout, nullptr, nullptr,
                       Backpack, [] { return g_uiNow; });
}

TEST(TradeWindow, DropsReportTheChangeAndRegionsFollowTheRows)
{
    g_uiNow = 1000;
    TradeWindow kWindow = MakeWindow();
    kWindow.Draw();
    kWindow.SetOrigin(0, 0);
    EXPECT_EQ(kWindow.selection.kind, 20);
    EXPECT_EQ(kWindow.selection.index, -1);
    kWindow.AddOwnOffer(45, 0);
    EXPECT_EQ(kWindow.selection.index, kTradeContentsChanged);
    // Cleared by hand so that a repeated report would be seen; the window leaves the last index
    // standing.
    kWindow.selection.index = -1;
    kWindow.AddOwnOffer(45, 0);
    EXPECT_EQ(kWindow.selection.index, -1) << "the same slot twice changes nothing";
    // The offer came after the first Draw, so the window is drawn again before its regions are
    // probed.
    kWindow.Draw();
    struct Case {
        int32_t x, y, type, id;
    };
    // Point 230,25 lies 5 pixels inside the own side's first row and hits the offered item. Point
    // 10,25 lies at the same height on the partner's side, where nothing is offered, so it hits no
    // region.
    const Case akCases[] = {{230, 25, TradeWindow::kItemRegion, 20},  {300, 40, TradeWindow::kNameRegion, 21},
                            {170, 220, kCellTypeButton, 1008},        {170, 240, kCellTypeButton, 1009},
                            {10, 230, kCellTypeButton, 10},           {380, 249, kCellTypeButton, 34},
                            {20, 210, kCellTypeButton, 1048},         {60, 210, kCellTypeButton, 1049},
                            {10, 25, 0, 0},                           {385, 5, kCellTypeButton, 1037}};
    for (const Case& c : akCases) {
        const HotRegion kHit = kWindow.HitTest(c.x, c.y);
        EXPECT_EQ(kHit.cellType, c.type) << c.x << "," << c.y;
        EXPECT_EQ(kHit.cellId, c.id) << c.x << "," << c.y;
    }
}

// A change to the offer starts a wait of 3000 ticks: offered at 5000, an accept at 6000 is blocked
// with 2000 left, and one at exactly 8000 goes through.
TEST(TradeWindow, AcceptWaitsForTheTimerAndCancelClears)
{
    g_uiNow = 5000;
    TradeWindow kWindow = MakeWindow();
    UILayer kLayer;
    kWindow.AddOwnOffer(41, 0);
    g_uiNow = 6000;
    // The region is built by hand with the button's id, so this test needs neither a drawn window
    // nor a hit test.
    kWindow.OnRegionClick(HotRegion{0, 0, 0, 0, kCellTypeButton, 1008, 0, 0}, 0, 0, kLayer, nullptr);
    EXPECT_EQ(kWindow.selection.index, kTradeButtonAcceptBlocked);
    EXPECT_EQ(kWindow.AcceptDelay(), 2000u);
    g_uiNow = 8000;
    kWindow.OnRegionClick(HotRegion{0, 0, 0, 0, kCellTypeButton, 1008, 0, 0}, 0, 0, kLayer, nullptr);
    EXPECT_EQ(kWindow.selection.index, kTradeButtonAccept);
    kWindow.OnRegionClick(HotRegion{0, 0, 0, 0, kCellTypeButton, 1009, 0, 0}, 0, 0, kLayer, nullptr);
    EXPECT_EQ(kWindow.selection.index, kTradeButtonCancel);
    EXPECT_EQ(kWindow.GetOffer().GetOwnSlot(0), -1);
    kWindow.AddOwnOffer(504, 250);
    kWindow.ClearContents();
    EXPECT_EQ(kWindow.GetOffer().GetOwnCoins()[kSilver], 0);
}

}  // namespace
