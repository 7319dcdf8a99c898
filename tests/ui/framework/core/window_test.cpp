/*
 * Tests UIWindowBase and WindowLayer with a recording host and probe controls. Input goes to the
 * window in screen coordinates; the window hands it to a child in that child's own coordinates, or
 * starts a move or resize itself. A drag runs as press, mouse moves and release, and the window
 * keeps its state between those calls, so their order matters. Cursor changes are read from the
 * host and child events from the probes.
 */
#include <gtest/gtest.h>

#include "probe_control.h"
#include "recording_host.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/core/ui_window_base.h"

namespace {

struct WindowFixture : ::testing::Test {
    // Presses on a hidden window are ignored, so the tests need it shown from the start.
    WindowFixture() { kWindow.SetVisible(true); }

    ProbeControl* Add(UIPoint kPosition, int iId, int iWidth, int iHeight, uint32_t uiFlags = 0)
    {
        auto* pkProbe = new ProbeControl(kPosition, iId, iWidth, iHeight, uiFlags, &kWindow);
        // The window owns the control from here on; the returned pointer is only for looking at
        // it.
        kWindow.AddControl(pkProbe);
        return pkProbe;
    }

    // Declared before the window so that the host is registered first and outlives it, as members
    // are destroyed in reverse order.
    RecordingHost kHost;
    UIWindowBase kWindow{5, 300, 200};
};

TEST_F(WindowFixture, PositionIsKeptOnTheScreen)
{
    struct Case {
        UIPoint asked;
        UIPoint placed;
    };
    // On the 800 by 600 screen a 300 by 200 window can go no further than 500,400. The huge last
    // case would overflow an int if the window size were added to the position before comparing.
    const Case akCases[] = {
        {{10, 20}, {10, 20}}, {{-5, -1}, {0, 0}}, {{600, 450}, {500, 400}}, {{501, 0}, {500, 0}},
        {{2147483600, 2147483600}, {500, 400}},
    };
    for (const Case& c : akCases) {
        kWindow.SetPosition(c.asked);
        EXPECT_EQ(kWindow.GetScreenPosition(), c.placed) << c.asked.x << "," << c.asked.y;
    }
}

TEST_F(WindowFixture, OffsetFlagsPlaceFromTheFarEdgesAndFollowResizes)
{
    ProbeControl* pkRight = Add({5, 10}, 1, 40, 20, UI_ALIGN_OFFSET_RIGHT);
    ProbeControl* pkBottom = Add({0, 4}, 2, 40, 20, UI_ALIGN_OFFSET_BOTTOM);
    ProbeControl* pkCentered = Add({7, 9}, 3, 100, 50, UI_ALIGN_CENTER_HORIZONTALLY | UI_ALIGN_CENTER_VERTICALLY);
    ProbeControl* pkGrow = Add({0, 0}, 4, 100, 50, UI_ALIGN_GROW_WIDTH | UI_ALIGN_GROW_HEIGHT);
    // The position counts from the far edge to the control's far side: 300 - 5 - 40 = 255, and for
    // the bottom one 200 - 4 - 20 = 176.
    EXPECT_EQ(pkRight->GetPosition(), (UIPoint{255, 10}));
    EXPECT_EQ(pkBottom->GetPosition(), (UIPoint{0, 176}));
    // Centring waits for the first resize.
    EXPECT_EQ(pkCentered->GetPosition(), (UIPoint{7, 9}));

    // The odd width shows the rounding: (351 - 100) / 2 gives 125. The growing control gains what
    // the window gained, 51 and 50, and becomes 151 by 100.
    kWindow.SetSize({351, 250});
    EXPECT_EQ(pkRight->GetPosition(), (UIPoint{306, 10}));
    EXPECT_EQ(pkBottom->GetPosition(), (UIPoint{0, 226}));
    EXPECT_EQ(pkCentered->GetPosition(), (UIPoint{125, 100}));
    EXPECT_EQ(pkGrow->GetSize(), (UISize{151, 100}));
}

TEST_F(WindowFixture, SizeStaysBetweenTheMinimumAndTheScreen)
{
    kWindow.SetMinimumSize({120, 80});
    const std::pair<UISize, UISize> akCases[] = {
        {{50, 50}, {120, 80}}, {{200, 100}, {200, 100}}, {{900, 700}, {800, 600}},
    };
    for (const auto& [kAsked, kStored] : akCases) {
        kWindow.SetSize(kAsked);
        EXPECT_EQ(kWindow.GetSize(), kStored);
    }
}

TEST_F(WindowFixture, DragRectangleFollowsTheWidthOnlyWhenGiven)
{
    kWindow.SetDragRect({0, 0, 20, 200});
    kWindow.SetSize({250, 200});
    // The right edge is set to the new width rather than shifted by the difference: 200 becomes
    // 250, although the window shrank by 50.
    EXPECT_EQ(kWindow.GetDragRect().right, 250);
    UIWindowBase kNoTitle(1, 300, 200);
    kNoTitle.SetSize({250, 200});
    // A window without a drag rectangle must not gain one through a resize.
    EXPECT_EQ(kNoTitle.GetDragRect().right, 0);
}

TEST_F(WindowFixture, TitleDragMovesTheWindowUntilRelease)
{
    kWindow.SetPosition({100, 100});
    kWindow.SetDragRect({0, 0, 20, 300});
    // The move comes before the press at the same point, so the drag starts with the pointer
    // already known there.
    kWindow.OnMouseMove({110, 105});
    EXPECT_TRUE(kWindow.OnLeftButtonDown({110, 105}));
    EXPECT_TRUE(kWindow.IsMoving());
    // The pointer goes 20 right and 10 up, which takes the window from 100,100 to 120,90.
    kWindow.OnMouseMove({130, 95});
    EXPECT_EQ(kWindow.GetScreenPosition(), (UIPoint{120, 90}));
    // The release applies the last step as well, 10 more to the right, before the move ends and
    // the arrow cursor returns.
    kWindow.OnButtonUp({140, 95});
    EXPECT_FALSE(kWindow.IsMoving());
    EXPECT_EQ(kWindow.GetScreenPosition(), (UIPoint{130, 90}));
    EXPECT_EQ(kHost.cursors, (std::vector<int>{UI_CURSOR_FOUR_WAY, UI_CURSOR_ARROW}));
}

TEST_F(WindowFixture, ShiftPressOnEmptySpaceMovesAndOnAControlReachesIt)
{
    ProbeControl* pkProbe = Add({10, 10}, 1000, 20, 20);
    kWindow.OnShiftLeftButtonDown({15, 15});
    // The probe sees the point relative to itself: 15 less its position of 10.
    EXPECT_EQ(pkProbe->events.back(), "shift-left 5,5");
    EXPECT_FALSE(kWindow.IsMoving());
    kWindow.OnShiftLeftButtonDown({150, 150});
    EXPECT_TRUE(kWindow.IsMoving());
}

TEST_F(WindowFixture, ResizeFromTheLeftStopsAtTheMinimumButMovesWithTheMouse)
{
    kWindow.SetMinimumSize({250, 100});
    kWindow.SetPosition({100, 100});
    auto* pkHandle = new ButtonBase({0, 0}, UI_CONTROL_RESIZE_LEFT, 5, 200, 0, &kWindow);
    kWindow.AddControl(pkHandle);
    kWindow.OnMouseMove({101, 150});
    EXPECT_TRUE(kWindow.OnLeftButtonDown({101, 150}));
    EXPECT_EQ(kWindow.GetResizeEdges(), UI_EDGE_LEFT);
    EXPECT_EQ(kHost.cursors.back(), UI_CURSOR_LEFT_RIGHT);
    // The pointer goes 80 to the right. The width would shrink from 300 to 220 but stops at 250,
    // while the left edge still takes the full step from 100 to 180.
    kWindow.OnMouseMove({181, 150});
    EXPECT_EQ(kWindow.GetSize().width, 250);
    EXPECT_EQ(kWindow.GetScreenPosition().x, 180);
    kWindow.OnButtonUp({181, 150});
    EXPECT_EQ(kWindow.GetResizeEdges(), 0u);
    EXPECT_EQ(kHost.cursors.back(), UI_CURSOR_ARROW);
}

TEST_F(WindowFixture, DecorationIdsSetEdgesAndCursors)
{
    struct Case {
        int id;
        unsigned edges;
        int cursor;
    };
    // Each of the first four ids sets a single edge bit and the last four set pairs, such as 5 = 4
    // + 1. The edges are replaced and not collected: 107 after 106 gives 8, not 12.
    const Case akCases[] = {
        {106, 4, 3}, {107, 8, 3}, {108, 1, 4}, {109, 2, 4}, {110, 5, 2}, {111, 6, 2}, {112, 9, 2}, {113, 10, 2},
    };
    for (const Case& c : akCases) {
        // The handle is never added to the window; OnControlClicked is called directly and acts on
        // its id.
        ButtonBase kHandle({0, 0}, c.id, 5, 5, 0, &kWindow);
        kWindow.OnControlClicked(&kHandle);
        EXPECT_EQ(kWindow.GetResizeEdges(), c.edges) << c.id;
        EXPECT_EQ(kHost.cursors.back(), c.cursor) << c.id;
    }
    ButtonBase kClose({0, 0}, UI_CONTROL_BUTTON_CLOSE, 5, 5, 0, &kWindow);
    kWindow.OnControlClicked(&kClose);
    EXPECT_FALSE(kWindow.IsVisible());
}

TEST_F(WindowFixture, ChildrenAreHitFromTheBackAndTheChatControlPassesThrough)
{
    ProbeControl* pkFront = Add({0, 0}, 1, 50, 50);
    // Added later at the same place, so it lies over the first one and takes the press alone.
    ProbeControl* pkBack = Add({0, 0}, 2, 50, 50);
    EXPECT_TRUE(kWindow.OnLeftButtonDown({10, 10}));
    EXPECT_TRUE(pkFront->events.empty());
    EXPECT_EQ(pkBack->events, (std::vector<std::string>{"left 10,10"}));
    EXPECT_EQ(kWindow.FindControlById(1), pkFront);

    UIWindowBase kChat(kChatWindowId, 300, 200);
    kChat.SetVisible(true);
    auto* pkEntry = new ProbeControl({0, 0}, kChatPassThroughControl, 50, 50, 0, &kChat);
    kChat.AddControl(pkEntry);
    // The probe answers true, so the false comes from the chat window, which passes the press on
    // to its control and still reports it as not taken.
    EXPECT_FALSE(kChat.OnLeftButtonDown({5, 5}));
    EXPECT_EQ(pkEntry->events.size(), 1u);
}

TEST_F(WindowFixture, HiddenWindowIgnoresPressesButTakesReleases)
{
    ProbeControl* pkProbe = Add({0, 0}, 1, 50, 50);
    kWindow.SetVisible(false);
    EXPECT_FALSE(kWindow.OnLeftButtonDown({10, 10}));
    EXPECT_FALSE(kWindow.OnRightButtonDown({10, 10}));
    kWindow.OnMouseMove({10, 10});
    // The release must get through even when hidden, or a control pressed before the window closed
    // would stay pressed.
    kWindow.OnButtonUp({10, 10});
    EXPECT_EQ(pkProbe->events, (std::vector<std::string>{"up 10,10"}));
}

TEST_F(WindowFixture, RemovedControlIsHandedBackNotDeleted)
{
    ProbeControl* pkProbe = Add({0, 0}, 1, 50, 50);
    // Ownership moves to the caller, and the control is deleted when spBack goes out of scope.
    // Removing it a second time finds nothing and returns null.
    std::unique_ptr<UIControl> spBack = kWindow.RemoveControl(pkProbe);
    EXPECT_EQ(spBack.get(), pkProbe);
    EXPECT_FALSE(kWindow.ContainsControl(pkProbe));
    EXPECT_EQ(kWindow.RemoveControl(pkProbe), nullptr);
}

TEST(WindowLayer, ShowsHidesAndPassesAlphasToItsWindow)
{
    RecordingHost kHost;
    UIWindowBase kWindow(5, 300, 200);
    WindowLayer kLayer(12);
    kLayer.SetWindow(&kWindow);
    // Attaching a window gives it the index of its layer.
    EXPECT_EQ(kWindow.GetWindowIndex(), 12);
    kLayer.SetVisible(true);
    EXPECT_TRUE(kWindow.IsVisible());
    // The layer takes percentages and the window fractions, so 40 arrives as 0.4.
    kLayer.SetAlphaPercent(40);
    kLayer.SetTextAlphaPercent(70);
    EXPECT_FLOAT_EQ(kWindow.GetAlpha(), 0.4f);
    EXPECT_FLOAT_EQ(kWindow.GetTextAlpha(), 0.7f);
    // A window that hides itself brings the layer in line at the next update.
    kWindow.SetVisible(false);
    kLayer.Update();
    EXPECT_FALSE(kLayer.IsVisible());
    EXPECT_EQ(kHost.raised.size(), 3u);

    // A layer without a window answers -1 for its position and size and takes no presses.
    WindowLayer kEmpty(1);
    EXPECT_EQ(kEmpty.GetX(), -1);
    EXPECT_EQ(kEmpty.GetWidth(), -1);
    EXPECT_FALSE(kEmpty.LeftButtonDown(0, 0));
}

}  // namespace
