/*
 * Tests the tooltip popup from its text symbols to its place on the screen. The popup is driven
 * through free functions on shared state, so the fixture creates it before each test and destroys
 * it afterwards. A hover is reported or found by a hit test, the hooks are told of the change, and
 * the next update and draw settle the text and position. The symbol, region and placement rules
 * are also tested directly with tables of cases.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "engine/render/texture/ni_source_texture.h"
#include "platform/runtime/crt_rand.h"
#include "tests/ui/framework/core/recording_host.h"
#include "tests/ui/framework/support/fixed_font.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/windows/tooltips/tooltip_placement.h"
#include "ui/windows/tooltips/tooltip_popup.h"
#include "ui/windows/tooltips/tooltip_regions.h"

namespace {

// Cuts each UTF-16 unit down to one char, which is enough for the ASCII texts used here.
std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

TEST(TooltipSymbols, ParseAndBuild)
{
    const struct {
        const char* text;
        // Each symbol's name in lower case and its position in the text after the symbols were cut
        // out. In "x %a% y %missing% z" the cut text is "x  y  z", so a stands at 2 and missing at
        // 5.
        std::vector<std::pair<std::string, int>> uses;
        const char* cut;
        // The values go in at the recorded positions, and a name without a value shows as "<sym
        // undefined>". Text between percent signs that is empty or holds a space is no symbol and
        // stays as written.
        const char* built;
    } kCases[] = {
        {"Duration - %Time%", {{"time", 11}}, "Duration - ", "Duration - 1:01"},
        {"%a%%b%", {{"a", 0}, {"b", 0}}, "", "AB"},
        {"50% off", {}, "50% off", "50% off"},
        {"%%", {}, "%%", "%%"},
        {"%foo bar%", {}, "%foo bar%", "%foo bar%"},
        {"x %a% y %missing% z", {{"a", 2}, {"missing", 5}}, "x  y  z", "x A y <sym undefined> z"},
        {"100%%a%", {}, "100%%a%", "100%%a%"},
        {"%a", {}, "%a", "%a"},
    };
    TooltipSymbols kSymbols;
    kSymbols["time"] = TooltipString("1:01");
    kSymbols["a"] = TooltipString("A");
    kSymbols["b"] = TooltipString("B");
    for (const auto& kCase : kCases) {
        TooltipText kText{TooltipString(kCase.text), {}};
        Tooltip_ParseSymbols(kText);
        std::vector<std::pair<std::string, int>> kUses;
        for (const TooltipSymbolUse& kUse : kText.uses)
            kUses.emplace_back(kUse.name, kUse.position);
        EXPECT_EQ(kUses, kCase.uses) << kCase.text;
        EXPECT_EQ(Narrow(kText.text.Text()), kCase.cut) << kCase.text;
        EXPECT_EQ(Narrow(BuildTooltipText(kText, kSymbols)), kCase.built) << kCase.text;
    }
}

TEST(TooltipSymbols, EmptyTextAndLongResults)
{
    EXPECT_EQ(BuildTooltipText(TooltipText{}, {}), nullptr);
    TooltipSymbols kSymbols;
    kSymbols["v"] = TooltipString(std::string(400, 'v').c_str());
    TooltipText kText{TooltipString("%v%%v%"), {}};
    Tooltip_ParseSymbols(kText);
    // Two values of 400 characters would make 800; the result is cut at 511.
    EXPECT_EQ(std::u16string_view(BuildTooltipText(kText, kSymbols)).size(), 511u);
}

TEST(TooltipSymbols, CopiesShareTheBuffer)
{
    TooltipString kFirst("shared");
    {
        TooltipString kCopy = kFirst;
        // A copy adds a user to the same buffer, and the end of the inner scope takes it away
        // again.
        EXPECT_EQ(kFirst.UseCount(), 2);
    }
    EXPECT_EQ(kFirst.UseCount(), 1);
    EXPECT_FALSE(TooltipString().HasBuffer());
}

struct HookCalls {
    std::vector<std::string> calls;
};
HookCalls g_kHooks;

// The words "enter " and "leave " are both six characters long, and the region test relies on that
// when it cuts the id out of a logged call.
void Enter(int id, void*) { g_kHooks.calls.push_back("enter " + std::to_string(id)); }
// Logs nothing, so the log holds only starts and ends of hovers.
void Hover(int, void*) {}
void Leave(int id, void*) { g_kHooks.calls.push_back("leave " + std::to_string(id)); }

class TooltipPopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The precache flag is shared by all source textures, so it is switched off just for
        // making the sheet and then put back.
        const bool bPrecache = NiSourceTexture::GetPrecache();
        NiSourceTexture::SetPrecache(false);
        m_kStore.AddTexture("sheet", UITexture::CreateFromPixels(new NiPixelData(64, 64, NiPixelLayout::RGBA32, 1)));
        NiSourceTexture::SetPrecache(bPrecache);
        auto spFrame = std::make_unique<FullResizeImageTemplate>();
        spFrame->topHeight = spFrame->middleHeight = spFrame->bottomHeight = 4;
        spFrame->leftWidth = spFrame->middleWidth = spFrame->rightWidth = 4;
        CopyName32(spFrame->textureName, "sheet");
        // Creation fails without this background template, as the test with the empty store shows.
        m_kStore.AddTemplate<FullResizeImageTemplate>("tool_tip_background", std::move(spFrame));
        ASSERT_TRUE(Tooltip_CreateWithFont(std::make_unique<FixedFont>(8, 10), m_kStore, nullptr));
        Tooltip_SetHooks(Enter, Hover, Leave);
        // Starts each test with an empty log, as it is a global.
        g_kHooks = {};
    }
    void TearDown() override
    {
        Tooltip_ClearSymbols();
        Tooltip_Destroy();
    }

    // One frame as the interface runs it: the mouse-move reports, the
    // update and the draw.
    template <typename Reports>
    void Frame(Reports reports)
    {
        // The reports come first because the update counts a frame without one towards ending the
        // hover.
        reports();
        Tooltip_Update(16);
        Tooltip_Draw(nullptr);
    }

    UITemplateStore m_kStore;
    RecordingHost m_kHost;
};

TEST_F(TooltipPopupTest, HoverStartsStaysAndEndsSilently)
{
    int iControl = 0;
    Frame([&] { Tooltip_ReportHover(7, &iControl); });
    EXPECT_EQ(g_kHooks.calls, std::vector<std::string>{"enter 7"});
    EXPECT_TRUE(Tooltip_GetHover().active);
    // The same id and control is no change, hence false, but it still confirms the hover for this
    // frame.
    Frame([&] { EXPECT_FALSE(Tooltip_SetActive(7, &iControl)); });
    Frame([] {});
    EXPECT_EQ(Tooltip_GetHover().id, 7) << "one frame without confirmation is survived";
    Frame([] {});
    EXPECT_EQ(Tooltip_GetHover().id, -1);
    EXPECT_FALSE(Tooltip_GetHover().active);
    EXPECT_EQ(g_kHooks.calls, std::vector<std::string>{"enter 7"}) << "no leave hook when a hover lapses";
}

TEST_F(TooltipPopupTest, SameIdFromAnotherControlIsAChange)
{
    int iFirst = 0, iSecond = 0;
    EXPECT_TRUE(Tooltip_SetActive(3, &iFirst));
    // The control is part of the hover's identity, so id 3 from a second control ends the first
    // hover and starts a new one. The negative id after it is refused and does not end the current
    // hover.
    EXPECT_TRUE(Tooltip_SetActive(3, &iSecond));
    EXPECT_FALSE(Tooltip_SetActive(-4, &iSecond));
    EXPECT_EQ(g_kHooks.calls, (std::vector<std::string>{"enter 3", "leave 3", "enter 3"}));
}

TEST_F(TooltipPopupTest, SymbolChangeRebuildsASetText)
{
    Frame([] { Tooltip_ReportHover(10000, nullptr); });
    Tooltip_SetText("Duration - %time%");
    Tooltip_SetSymbol("Time", "0:09");
    // A new symbol value does not touch the shown text at once; it is built again in the next
    // frame. The symbol is found although one name is written with a capital.
    EXPECT_EQ(Narrow(Tooltip_ShownText()), "Duration - <sym undefined>");
    Frame([] { Tooltip_ReportHover(10000, nullptr); });
    EXPECT_EQ(Narrow(Tooltip_ShownText()), "Duration - 0:09");
    EXPECT_GT(Tooltip_GetWidth(), 10);
    EXPECT_EQ(Tooltip_GetHeight(), 10 + 10);
}

TEST_F(TooltipPopupTest, SetTextIsNotRebuiltUntilTheIdChanges)
{
    Frame([] { Tooltip_ReportHover(5, nullptr); });
    Tooltip_SetText("fixed");
    Frame([] { Tooltip_ReportHover(5, nullptr); });
    EXPECT_EQ(Narrow(Tooltip_ShownText()), "fixed");
    // The id already counts as built, so a second frame with the same hover keeps the text that
    // was set by hand.
    EXPECT_EQ(Tooltip_GetHover().lastBuilt, 5);
}

TEST_F(TooltipPopupTest, FixedPositionPinsThePopupAndItsText)
{
    Frame([] { Tooltip_ReportHover(5, nullptr); });
    Tooltip_SetText("pinned");  // laid out before the hook pins it, as the hooks do
    Tooltip_SetFixedPosition(300, 200);
    Frame([] { Tooltip_ReportHover(5, nullptr); });
    EXPECT_EQ(Tooltip_GetX(), 300);
    EXPECT_EQ(Tooltip_GetY(), 200);
    const std::vector<UIFloatRect>& kGlyphs = Tooltip_GlyphRects();
    ASSERT_FALSE(kGlyphs.empty());
    // The text starts 5 pixels inside the popup: 300 + 5 across and 200 + 5 down. Text laid out
    // before the pinning must move along with the popup.
    EXPECT_EQ(kGlyphs.front().left, 305.0f);
    EXPECT_EQ(kGlyphs.front().top, 205.0f);
    // Takes the pinning back, so that it does not carry over to a later test.
    Tooltip_SetFixedPosition(-1, -1);
}

TEST_F(TooltipPopupTest, RegionsByIdEnabledAndOwner)
{
    UIWindowBase kWindow(7, 100, 100);
    int iLayerStandIn = 0;
    // Only the address matters: it is compared with the layer under the pointer, so an int can
    // stand in for the layer.
    WindowLayer* pkLayer = reinterpret_cast<WindowLayer*>(&iLayerStandIn);
    kWindow.SetLayer(pkLayer);
    Tooltip_AddRegion(40, 0, 0, 50, 50);  // never enabled
    Tooltip_AddRegion(60, 10, 10, 20, 20);
    Tooltip_SetRegionEnabled(60, true);  // no owner
    Tooltip_AddRegion(50, 10, 10, 30, 30);
    Tooltip_SetRegionEnabled(50, true);
    Tooltip_SetRegionOwner(50, &kWindow);
    Tooltip_SetRegionEnabled(70, true);  // enabled without a rectangle

    const struct {
        int x, y;
        WindowLayer* under;
        // Edges belong to a region, so 30,30 hits region 50 and 31,30 misses it. At 15,15 both 50
        // and 60 match; the lower id wins, but 50 counts only while its owner's layer is under the
        // pointer, and otherwise 60 is found.
        int hovered;
    } kCases[] = {
        {5, 5, nullptr, -1},    {15, 15, nullptr, 60}, {15, 15, pkLayer, 50}, {30, 30, pkLayer, 50},
        {31, 30, pkLayer, -1},  {20, 20, nullptr, 60}, {25, 25, nullptr, -1}, {0, 0, nullptr, -1},
    };
    int iOther = 0;
    for (const auto& kCase : kCases) {
        m_kHost.layerUnderPointer = kCase.under;
        // Makes another hover current first. Without it, a row that finds the same region as the
        // row before would log no new enter.
        Tooltip_SetActive(999, &iOther);
        g_kHooks = {};
        Tooltip_HitTest(kCase.x, kCase.y);
        // A hit logs "leave 999" and then the enter, so the last call holds the id. A miss logs
        // nothing and counts as -1.
        const int iGot = g_kHooks.calls.empty() ? -1 : std::stoi(g_kHooks.calls.back().substr(6));
        EXPECT_EQ(iGot, kCase.hovered) << kCase.x << "," << kCase.y;
    }
}

TEST_F(TooltipPopupTest, HitTestNeedsTheInterface)
{
    Tooltip_AddRegion(1, 0, 0, 10, 10);
    Tooltip_SetRegionEnabled(1, true);
    SetInterfaceHost(nullptr);
    Tooltip_HitTest(5, 5);
    EXPECT_TRUE(g_kHooks.calls.empty());
    // The host is put back because the fixture still has to take the popup down.
    SetInterfaceHost(&m_kHost);
}

TEST_F(TooltipPopupTest, PlacementBesideWindows)
{
    Tooltip_SetText("0123456789");  // 10 glyphs of 8 pixels: 90 by 20 with the margins
    ASSERT_EQ(Tooltip_GetWidth(), 90);
    ASSERT_EQ(Tooltip_GetHeight(), 20);
    m_kHost.screenHeight = 600;
    const struct {
        int mode, x, y, width, height, cx, cy;
        // Mode 0 gives x 100 + 7 and y 100 + 40. In the second row 560 + 30 + 20 = 610 passes the
        // screen height of 600, so the popup goes above at 560 - 20 = 540. Mode 2 gives x 100 - 90
        // = 10, and in the last row 60 - 90 is negative, so it goes to the right edge, 60 + 50 =
        // 110.
        int wantX, wantY;
    } kCases[] = {
        {0, 100, 100, 50, 40, 7, 9, 107, 140},  // under the window
        {1, 100, 560, 50, 30, 7, 9, 107, 540},  // reaches the bottom: above it
        {2, 100, 100, 50, 40, 7, 9, 10, 109},   // left of the window
        {3, 60, 100, 50, 40, 7, 9, 110, 109},   // no room on the left: right of it
    };
    for (const auto& kCase : kCases) {
        const TooltipPlace kPlace =
            PlaceTooltipBesideRect(kCase.mode, kCase.x, kCase.y, kCase.width, kCase.height, kCase.cx, kCase.cy);
        EXPECT_EQ(kPlace.x, kCase.wantX) << kCase.mode;
        EXPECT_EQ(kPlace.y, kCase.wantY) << kCase.mode;
    }
    const TooltipPlace kNone = PlaceTooltipBesideControl(nullptr, 2);
    EXPECT_EQ(kNone.x, -1);
    EXPECT_EQ(kNone.y, -1);
    const TooltipPlace kNoWindow = PlaceTooltipBesideWindow(nullptr);
    EXPECT_EQ(kNoWindow.x, 0);
    EXPECT_EQ(kNoWindow.y, 0);
}

TEST(TooltipRegions, ManyRegionsMatchABruteForceScan)
{
    struct Plain {
        int id;
        UIRect rect;
        bool enabled;
    };
    // The fixed seed gives the same regions and points on each run, so a failure can be repeated.
    CrtSrand(7);
    TooltipRegions kRegions;
    std::vector<Plain> kPlain;
    for (int i = 0; i < 1000; ++i) {
        const int iId = (CrtRand() * 7 + i) % 5000;
        const int iLeft = CrtRand() % 1000, iTop = CrtRand() % 740;
        const UIRect kRect{iTop, iLeft, iTop + CrtRand() % 60, iLeft + CrtRand() % 60};
        const bool bEnabled = CrtRand() % 4 != 0;
        kRegions.Add(iId, kRect);
        kRegions.SetEnabled(iId, bEnabled);
        // Ids can repeat, and adding one again replaces its rectangle, so the plain list drops the
        // old entry too.
        std::erase_if(kPlain, [&](const Plain& p) { return p.id == iId; });
        kPlain.push_back({iId, kRect, bEnabled});
    }
    int iLookups = 0;
    for (int i = 0; i < 3000; ++i) {
        const int x = CrtRand() % 1024, y = CrtRand() % 768;
        int iWant = -1;
        // The slow answer: the lowest id among the enabled regions that hold the point, edges
        // included.
        for (const Plain& p : kPlain)
            if (p.enabled && x >= p.rect.left && x <= p.rect.right && y >= p.rect.top && y <= p.rect.bottom &&
                (iWant < 0 || p.id < iWant))
                iWant = p.id;
        iLookups = 0;
        EXPECT_EQ(kRegions.Find(x, y,
                                [&]() -> WindowLayer* {
                                    ++iLookups;
                                    return nullptr;
                                }),
                  iWant);
        // Asking for the layer under the pointer is left to a callback, and one search may ask at
        // most once, however many regions overlap.
        EXPECT_LE(iLookups, 1);
    }
}

TEST(TooltipPopup, AbsentPopupDoesNothing)
{
    UITemplateStore kEmpty;
    // The store has no background template, so no popup comes into being. The calls after it must
    // then have no effect, and the shown text reads as empty.
    EXPECT_FALSE(Tooltip_CreateWithFont(std::make_unique<FixedFont>(), kEmpty, nullptr));
    Tooltip_SetText("never shown");
    Tooltip_SetFixedPosition(5, 5);
    Tooltip_Update(16);
    Tooltip_Draw(nullptr);
    EXPECT_FALSE(Tooltip_Exists());
    EXPECT_EQ(Narrow(Tooltip_ShownText()), "");
    Tooltip_Destroy();
}

}  // namespace
