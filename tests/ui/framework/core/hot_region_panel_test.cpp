/*
 * Drives hot region panels, a quickbar layer and two small value types through fakes and compares
 * what comes out. A press enters a panel in screen coordinates, is matched against regions stored
 * relative to the panel's origin, and ends either in a hook that NotedPanel records or in the
 * panel's own handling of the move and close ids. That handling acts on the layer passed in and on
 * the RecordingHost, which is why those tests look at both. FakeBar plays the same part for
 * QuickbarLayer: it stores what the layer forwards to it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/image/ni_pixel_layout.h"
#include "recording_host.h"
#include "ui/framework/core/hot_region_panel.h"
#include "ui/framework/core/quickbar_layer.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/data/timer_value.h"
#include "ui/framework/draw/ui_image_element.h"

namespace {

// A panel that records which hook ran.
class NotedPanel : public HotRegionPanel {
public:
    NotedPanel() : HotRegionPanel(new UIImageElement(NiPixelLayout::LAYOUT_RGB, 64, 32), 0) {}
    void OnRegionClick(const HotRegion& r, int32_t, int32_t, UILayer&, InterfaceHost*) override { clicks.push_back(r.cellId); }
    void OnRegionShiftClick(const HotRegion& r, int32_t, int32_t, UILayer&, InterfaceHost*) override
    {
        shiftClicks.push_back(r.cellId);
    }
    // Samples the visibility at the moment of the call, so a test can tell whether the layer was
    // hidden before or after the hook ran.
    void OnClose() override { closedWhileVisible = layer && layer->IsVisible(); ++closes; }

    std::vector<int32_t> clicks;
    std::vector<int32_t> shiftClicks;
    int closes = 0;
    // Starts true so that the false expected later can only come from OnClose having run.
    bool closedWhileVisible = true;
    UILayer* layer = nullptr;
};

TEST(HotRegionPanel, FirstRegionWinsAndBothEdgesCount)
{
    NotedPanel kPanel;
    kPanel.SetOrigin(100, 200);
    // The bounds go in as left, right, top, bottom. With the origin at 100,200 this region covers
    // x 110 to 120 and y 205 to 215, and the next one x 115 to 140 and y 210 to 240.
    kPanel.AddRegion(10, 20, 5, 15, 7, 3000, 0);
    kPanel.AddRegion(15, 40, 10, 40, 8, 3001, 0);
    struct Case {
        int x, y;
        int id;
    };
    // Point 120,215 lies in both regions and goes to the one added first. One pixel further right
    // only the second matches, and 140,240 is its last corner still inside. An id of 0 stands for
    // no hit.
    const Case akCases[] = {{110, 205, 7}, {120, 215, 7}, {121, 215, 8}, {140, 240, 8}, {141, 240, 0}, {99, 205, 0}};
    for (const Case& c : akCases) {
        HotRegion* pkHit = kPanel.HitTestCell(c.x, c.y);
        EXPECT_EQ(pkHit ? pkHit->cellId : 0, c.id) << c.x << "," << c.y;
    }
}

TEST(HotRegionPanel, PressesReachTheHooksAndTheDecorations)
{
    RecordingHost kHost;
    UILayer kLayer;
    auto spPanel = std::make_unique<NotedPanel>();
    NotedPanel* pkPanel = spPanel.get();
    // OnClose reads the layer through this pointer, so it has to be set before the close region is
    // pressed.
    pkPanel->layer = &kLayer;
    // The layer owns the panel from here on; pkPanel stays usable because kLayer lives to the end
    // of the test.
    kLayer.AddChild(std::move(spPanel));
    kLayer.SetPosition(100, 50);
    pkPanel->AddRegion(0, 10, 0, 10, kCellIdMoveHandle, kCellTypeButton, 0);
    pkPanel->AddRegion(50, 60, 0, 10, kCellIdClose, kCellTypeButton, 0);
    pkPanel->AddRegion(20, 30, 0, 10, 42, 3004, 0);
    // Offset 40,20 falls outside all three regions, so the click is reported as not taken and the
    // shift click after it reaches no hook.
    EXPECT_FALSE(pkPanel->OnClick(100 + 40, 50 + 20, kLayer, &kHost));
    pkPanel->OnShiftClick(100 + 40, 50 + 20, kLayer, &kHost);
    EXPECT_TRUE(pkPanel->shiftClicks.empty());
    EXPECT_TRUE(pkPanel->OnClick(100 + 25, 50 + 5, kLayer, &kHost));
    EXPECT_EQ(pkPanel->clicks, std::vector<int32_t>{42});
    // The move handle is dealt with by the panel itself. The grab offset is the press minus the
    // layer's position: 103,54 less 100,50 gives 3,4.
    EXPECT_TRUE(pkPanel->OnClick(100 + 3, 50 + 4, kLayer, &kHost));
    EXPECT_TRUE(kLayer.IsMoving());
    EXPECT_EQ(kHost.grab, (std::pair<int, int>{3, 4}));
    EXPECT_EQ(kHost.cursors.back(), UI_CURSOR_FOUR_WAY);
    // The close region hides the layer first and calls OnClose afterwards, so a hook that needs
    // the visible state comes too late for it.
    EXPECT_TRUE(pkPanel->OnClick(100 + 55, 50 + 5, kLayer, &kHost));
    EXPECT_FALSE(kLayer.IsVisible());
    EXPECT_EQ(pkPanel->closes, 1);
    EXPECT_FALSE(pkPanel->closedWhileVisible);
}

// A quickbar with one picture for each of its three orientations; the layer takes its size from
// the picture that the current orientation selects.
class FakeBar : public QuickbarLayerWindow {
public:
    FakeBar()
    {
        pictures[0] = new UIImageElement(NiPixelLayout::LAYOUT_RGB, 300, 40);
        pictures[1] = new UIImageElement(NiPixelLayout::LAYOUT_RGB, 40, 300);
        pictures[2] = new UIImageElement(NiPixelLayout::LAYOUT_RGB, 120, 100);
    }
    void SetPosition(int32_t iX, int32_t iY, UILayer*) override { x = iX, y = iY; }
    void GetPosition(int32_t& iX, int32_t& iY) const override { iX = x, iY = y; }
    int GetOrientation() const override { return orientation; }
    UIImageElement* GetPicture(int i) const override { return pictures[i]; }
    void Update() override { ++updates; }
    void Draw(UIOverlay*) override {}
    HotRegion* HitTestCell(int32_t, int32_t) override { return nullptr; }
    void SetAlphaPercent(int32_t iPercent) override { alpha = iPercent; }

    int orientation = 0;
    int32_t x = 0, y = 0, alpha = 100;
    int updates = 0;
    ObjectRef<UIImageElement> pictures[3];
};

TEST(QuickbarLayer, SizeFollowsTheOrientationWithTheHandle)
{
    auto spBar = std::make_unique<FakeBar>();
    FakeBar* pkBar = spBar.get();
    QuickbarLayer kLayer(std::move(spBar));
    // The handle adds 8 pixels along the long side: 300 becomes 308 wide in the first orientation
    // and 308 high in the second. The third keeps the plain picture size.
    const std::pair<int32_t, int32_t> akSizes[] = {{308, 40}, {40, 308}, {120, 100}};
    for (int i = 0; i < 3; ++i) {
        pkBar->orientation = i;
        EXPECT_EQ(kLayer.GetWidth(), akSizes[i].first) << i;
        EXPECT_EQ(kLayer.GetHeight(), akSizes[i].second) << i;
    }
    kLayer.SetPosition(5, 6);
    kLayer.SetAlphaPercent(30);
    kLayer.Update();
    int32_t iX = 0, iY = 0;
    kLayer.GetPosition(iX, iY);
    EXPECT_EQ(iX, 5);
    EXPECT_EQ(pkBar->alpha, 30);
    EXPECT_EQ(kLayer.GetAlphaPercent(), 30);
    EXPECT_EQ(pkBar->updates, 1);
}

TEST(TimerValue, RunsToItsTargetAndStops)
{
    TimerValue kTimer;
    kTimer.maximum = 2.5f;
    // Ticks are given in milliseconds while value and maximum are in seconds: 25 ticks of 100 make
    // 2.5. The sum of float steps is compared with a tolerance.
    for (int i = 0; i < 25; ++i)
        kTimer.Tick(100.0f);
    EXPECT_NEAR(kTimer.value, 2.5f, 1e-5);
    // Set exactly to the target, so that rounding left over from the loop cannot make the next
    // tick count as a change.
    kTimer.value = 2.5f;
    kTimer.changed = false;
    kTimer.Tick(100.0f);
    EXPECT_FALSE(kTimer.changed);
    // A value above its maximum drops to it in one tick, from 10 to 3, however short the tick is.
    kTimer.value = 10.0f;
    kTimer.maximum = 3.0f;
    kTimer.Tick(16.0f);
    EXPECT_EQ(kTimer.value, 3.0f);
    EXPECT_TRUE(kTimer.changed);
    // Without an interface nothing moves.
    kTimer.maximum = 9.0f;
    kTimer.Tick();
    EXPECT_EQ(kTimer.value, 3.0f);
}

TEST(CountedText, KeepsItsLength)
{
    CountedText kText;
    kText.AppendLine("abc");
    // AppendLine puts the line break before the text, even on an empty value, so three letters
    // give a length of 4.
    EXPECT_EQ(kText.GetText(), "\nabc");
    EXPECT_EQ(kText.GetLength(), 4);
    kText.AppendLine(nullptr);
    EXPECT_EQ(kText.GetLength(), 4);
    kText.Set("xy");
    EXPECT_EQ(kText.GetLength(), 2);
    // Cleared so that the flag checked below can come only from setting null, which empties the
    // text and counts as a change.
    kText.changed = false;
    kText.Set(nullptr);
    EXPECT_EQ(kText.GetLength(), 0);
    EXPECT_TRUE(kText.changed);
}

}  // namespace
