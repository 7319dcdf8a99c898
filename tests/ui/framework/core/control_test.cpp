/*
 * Checks which mouse input reaches a control, when a tooltip starts, how a flash steps through
 * time and how a button keeps its pressed state. Probe controls write down what dispatch lets
 * through, the recording host holds the last tooltip id and a window subclass collects control ids
 * from click notifications, so results are compared as plain lists and numbers. The flash reads no
 * clock: the tests pass it each time.
 */
#include <gtest/gtest.h>

#include "probe_control.h"
#include "recording_host.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/core/ui_window_base.h"

namespace {

// A window that records the click notifications its controls send.
class NotedWindow : public UIWindowBase {
public:
    NotedWindow() : UIWindowBase(5, 200, 100) { SetVisible(true); }
    void OnControlClick(UIControl* pkControl) override { clicks.push_back(pkControl->GetControlId()); }
    void OnControlShiftClick(UIControl* pkControl) override { shiftClicks.push_back(pkControl->GetControlId()); }
    void OnControlShiftRightClick(UIControl* pkControl) override { shiftRightClicks.push_back(pkControl->GetControlId()); }

    std::vector<int> clicks;
    std::vector<int> shiftClicks;
    std::vector<int> shiftRightClicks;
};

TEST(UIControl, HitsOnlyInsideItsHitRectangleAndNotWhenDisabled)
{
    // The last argument leaves the control without a hit rectangle, so even (20, 15), well inside
    // its 50 x 20 area, misses.
    ProbeControl kNoRect({10, 10}, 1, 50, 20, 0, nullptr, false);
    EXPECT_FALSE(kNoRect.HitTest({20, 15}));
    ProbeControl kProbe({10, 10}, 1, 50, 20);
    EXPECT_TRUE(kProbe.HitTest({10, 10}));
    // The right and bottom edges are outside: 10 + 50 = 60 and 10 + 20 = 30, so (59, 29) is the
    // last point that hits.
    EXPECT_TRUE(kProbe.HitTest({59, 29}));
    EXPECT_FALSE(kProbe.HitTest({60, 15}));
    EXPECT_FALSE(kProbe.HitTest({20, 30}));
    kProbe.SetDisabled(true);
    EXPECT_FALSE(kProbe.HitTest({20, 15}));
}

TEST(UIControl, DisabledControlGetsOnlyButtonReleases)
{
    ProbeControl kProbe({10, 20}, 1, 50, 20);
    kProbe.SetDisabled(true);
    kProbe.DispatchMouseMove({15, 25});
    EXPECT_FALSE(kProbe.DispatchLeftButtonDown({15, 25}));
    EXPECT_FALSE(kProbe.DispatchRightButtonDown({15, 25}));
    kProbe.DispatchShiftLeftButtonDown({15, 25});
    kProbe.DispatchShiftRightButtonDown({15, 25});
    kProbe.DispatchButtonUp({15, 25});
    // The release is the only call that got through while disabled. Points arrive relative to the
    // control: (15, 25) less its position (10, 20) is 5,5.
    EXPECT_EQ(kProbe.events, (std::vector<std::string>{"up 5,5"}));
    kProbe.SetDisabled(false);
    EXPECT_TRUE(kProbe.DispatchLeftButtonDown({12, 21}));
    EXPECT_EQ(kProbe.events.back(), "left 2,1");
}

TEST(UIControl, SetSizeRaisesToTheMinimumBeforeTheClassSeesIt)
{
    ProbeControl kProbe({0, 0}, 1, 50, 20);
    kProbe.minWidth = 30;
    kProbe.minHeight = 10;
    // Each side is raised on its own: 12 is below the minimum of 30 and becomes 30, while 40 is
    // kept.
    kProbe.SetSize({12, 40});
    ASSERT_EQ(kProbe.appliedSizes.size(), 1u);
    EXPECT_EQ(kProbe.appliedSizes[0], (UISize{30, 40}));
    EXPECT_EQ(kProbe.GetSize(), (UISize{30, 40}));
}

TEST(UIControl, TooltipStartsInsideTheFullSizeOnlyWhenItsWindowIsOnTop)
{
    RecordingHost kHost;
    NotedWindow kWindow;
    WindowLayer kLayer(3);
    kLayer.SetWindow(&kWindow);
    WindowLayer kOther(4);
    // Built without a hit rectangle, so the tooltip can only depend on the full 50 x 20 size.
    auto* pkProbe = new ProbeControl({10, 10}, 1, 50, 20, 0, &kWindow, false);
    kWindow.AddControl(pkProbe);
    pkProbe->SetTooltipId(77);

    struct Case {
        WindowLayer* onTop;
        UIPoint point;
        int expected;
    };
    // A tooltip needs both conditions. (59, 29) is the last point inside and (60, 12) is one past
    // the right edge; with another layer or none under the pointer, even an inside point gives 0.
    const Case akCases[] = {
        {&kLayer, {12, 12}, 77}, {&kLayer, {59, 29}, 77}, {&kLayer, {60, 12}, 0},
        {&kOther, {12, 12}, 0},  {nullptr, {12, 12}, 0},
    };
    for (const Case& c : akCases) {
        // Cleared so that each case shows what its own move did, not the 77 left by an earlier
        // one.
        kHost.tooltipId = 0;
        kHost.layerUnderPointer = c.onTop;
        pkProbe->DispatchMouseMove(c.point);
        EXPECT_EQ(kHost.tooltipId, c.expected) << c.point.x << "," << c.point.y;
    }
}

TEST(UIFlash, BlinksInHalvesAndRestoresTheAlphasOfTheFirstStart)
{
    UIFlash kFlash;
    kFlash.Start(1000, 0.8f, 0.6f);
    struct Step {
        uint32_t now;
        float alpha;
        bool running;
    };
    // Each second begins with its hidden half: 1499 is 499 after the start and hidden, 1500 is
    // shown. At 6000 the full 5000 have passed, so the flash stops with the first alphas restored.
    const Step akSteps[] = {
        {1100, 0.0f, true}, {1499, 0.0f, true}, {1500, 0.8f, true},  {1999, 0.8f, true},
        {2000, 0.0f, true}, {5900, 0.8f, true}, {6000, 0.8f, false},
    };
    for (const Step& s : akSteps) {
        float fAlpha = -1.0f;
        float fText = -1.0f;
        // True on the last step as well, because it still writes the restored alphas; only a later
        // step returns false and has nothing to write.
        EXPECT_TRUE(kFlash.Step(s.now, fAlpha, fText)) << s.now;
        EXPECT_EQ(fAlpha, s.alpha) << s.now;
        EXPECT_EQ(fText, s.alpha == 0.0f ? 0.0f : 0.6f) << s.now;
        EXPECT_EQ(kFlash.running, s.running) << s.now;
    }
    float fAlpha = -1.0f;
    float fText = -1.0f;
    EXPECT_FALSE(kFlash.Step(7000, fAlpha, fText));

    // A restart during a hidden half keeps the alphas of the first start and
    // runs its five seconds again.
    kFlash.Start(10000, 0.5f, 0.5f);
    kFlash.Step(10100, fAlpha, fText);
    kFlash.Start(10100, 0.0f, 0.0f);
    kFlash.Step(14000, fAlpha, fText);
    EXPECT_TRUE(kFlash.running);
    kFlash.Step(15100, fAlpha, fText);
    EXPECT_FALSE(kFlash.running);
    // The 0.5 comes from the first start; had the restart stored its own arguments, the flash
    // would end invisible at 0.
    EXPECT_EQ(fAlpha, 0.5f);
}

TEST(ButtonBase, PressModesAndLatching)
{
    struct Case {
        int pressMode;
        bool latched;
        // Pressed bit after press, release, press, release.
        bool afterSteps[4];
        int value;
    };
    // An unlatched button is pressed only while held. Latched, mode 0 stays down for good, while
    // mode -1 toggles: the first press sets the bit, its release keeps it and the second press
    // clears it. Mode 7 also becomes the button's value.
    const Case akCases[] = {
        {0, false, {true, false, true, false}, 0},
        {0, true, {true, true, true, true}, 0},
        {-1, false, {true, false, true, false}, 0},
        {-1, true, {true, true, false, false}, 0},
        {7, false, {true, false, true, false}, 7},
    };
    for (const Case& c : akCases) {
        // Declared before the button, so the window outlives the control that notifies it.
        NotedWindow kWindow;
        ButtonBase kButton({0, 0}, 42, 20, 10, 0, &kWindow);
        kButton.SetPressMode(c.pressMode);
        kButton.SetLatched(c.latched);
        // Even steps press and odd steps release, which makes two clicks per case; the window must
        // hear both whatever the mode.
        for (int i = 0; i < 4; ++i) {
            if (i % 2 == 0)
                EXPECT_TRUE(kButton.OnLeftButtonDown({5, 5}));
            else
                kButton.OnButtonUp({5, 5});
            EXPECT_EQ(kButton.IsPressed(), c.afterSteps[i]) << c.pressMode << c.latched << " step " << i;
            EXPECT_EQ(kButton.GetShownState(), kButton.GetState());
        }
        EXPECT_EQ(kButton.GetValue(), c.value);
        EXPECT_EQ(kWindow.clicks, (std::vector<int>{42, 42}));
    }
}

TEST(ButtonBase, PressesOutsideOrWhileDisabledAreNotHandled)
{
    NotedWindow kWindow;
    ButtonBase kButton({0, 0}, 42, 20, 10, 0, &kWindow);
    // x = 20 is one past the right edge of a button 20 wide.
    EXPECT_FALSE(kButton.OnLeftButtonDown({20, 5}));
    kButton.SetStateBits(ButtonBase::STATE_DISABLED, true);
    EXPECT_FALSE(kButton.OnLeftButtonDown({5, 5}));
    EXPECT_TRUE(kWindow.clicks.empty());
    kButton.SetStateBits(ButtonBase::STATE_DISABLED, false);
    kButton.OnShiftLeftButtonDown({5, 5});
    kButton.OnShiftRightButtonDown({5, 5});
    // Shift presses are reported through their own callbacks and must not count as plain clicks
    // too.
    EXPECT_EQ(kWindow.shiftClicks, std::vector<int>{42});
    EXPECT_EQ(kWindow.shiftRightClicks, std::vector<int>{42});
    EXPECT_TRUE(kWindow.clicks.empty());
}

TEST(ButtonBase, HoverFollowsTheHitRectangleAndGrowsWithTheSize)
{
    ButtonBase kButton({0, 0}, 1, 20, 10, 0, nullptr);
    kButton.OnMouseMove({19, 9});
    EXPECT_EQ(kButton.GetState(), ButtonBase::STATE_HOVER);
    kButton.OnMouseMove({25, 9});
    EXPECT_EQ(kButton.GetState(), 0u);
    kButton.SetSize({30, 10});
    // The rectangle lists the bottom, 10, before the right edge, 30. It has to follow the new
    // size, or (25, 9) would still miss below.
    EXPECT_EQ(kButton.GetHitRect(), (UIRect{0, 0, 10, 30}));
    kButton.OnMouseMove({25, 9});
    EXPECT_EQ(kButton.GetState(), ButtonBase::STATE_HOVER);
}

}  // namespace
