/*
 * Sends presses, moves and releases into the manager and checks which window or quickbar slot
 * answers. The base fixture hides every layer and places two overlapping windows at known points,
 * so each coordinate has one expected owner; the drag fixture adds a quickbar with two filled
 * slots. Most gestures are a press, an optional move and a release in that order, since the press
 * decides what is grabbed and the release completes it. Layers, the drag icon, the event queue and
 * the cursor show the outcome.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/window/key_codes.h"
#include "platform/window/key_state.h"
#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/manager/core/entry_icons.h"
#include "ui/manager/core/managed_quickbar.h"
#include "ui/manager/core/manager_hooks.h"
#include "ui/manager/mouse/mouse_codes.h"

namespace {

// The assign hook is a lambda without captures, so it leaves its results here. The test empties
// the list before its presses.
std::vector<int> g_kAssignedKeys;

class MouseRoutingTest : public DemoManagerTest {
protected:
    void SetUp() override
    {
        DemoManagerTest::SetUp();
        // Only the windows a test places stay in the way (hiding reorders the
        // layers, so the walk goes over a copy).
        const std::vector<UILayer*> kLayers = manager->GetZOrder();
        // With all else hidden, a point outside the placed windows belongs to nobody.
        for (UILayer* pkLayer : kLayers)
            pkLayer->SetVisible(false);
        Place(kWindowInfo, 100, 100);
        Place(kWindowCompass, 150, 150);
    }
    // Key state is kept outside the manager, so a test that stops while shift is down would
    // otherwise turn the next test's presses into window drags.
    void TearDown() override { SetKeyDown(VK_SHIFT, false); }

    // The index must have a layer, since the pointer is used unchecked. Showing also decides the
    // stacking: of two overlapping windows the one placed later ends up on top.
    void Place(int iIndex, int iX, int iY)
    {
        UILayer* pkLayer = manager->GetLayer(iIndex);
        pkLayer->SetPosition(iX, iY);
        pkLayer->SetVisible(true);
    }
    int32_t X(int iIndex)
    {
        int32_t iX = 0;
        int32_t iY = 0;
        manager->GetLayer(iIndex)->GetPosition(iX, iY);
        return iX;
    }
    int32_t Y(int iIndex)
    {
        int32_t iX = 0;
        int32_t iY = 0;
        manager->GetLayer(iIndex)->GetPosition(iX, iY);
        return iY;
    }
    // The z-order runs from back to front, so the last entry is the topmost layer.
    UILayer* Top() { return manager->GetZOrder().back(); }
};

TEST_F(MouseRoutingTest, PressesReachTheTopmostWindowUnderThePointer)
{
    // Info spans 100..400 x 100..300, the compass 150..270 x 150..194 and was
    // placed last, so it is on top where they overlap.
    const struct {
        int x, y;
        int code;
        int raised;  // window index, -1 none
        bool taken;
    } kCases[] = {
        {10, 10, kMouseLeftDown, -1, false},
        {120, 120, kMouseLeftDown, kWindowInfo, true},
        {160, 160, kMouseLeftDown, kWindowCompass, true},
        {399, 299, kMouseLeftDown, kWindowInfo, true},
        {400, 120, kMouseLeftDown, -1, false},
        {160, 160, kMouseMiddleDown, -1, false},
    };
    for (const auto& kCase : kCases) {
        // An earlier case may have raised Info, so the compass goes back on top before each press.
        Place(kWindowCompass, 150, 150);
        manager->RaiseLayer(manager->GetLayer(kWindowCompass));
        UILayer* pkTopBefore = Top();
        EXPECT_EQ(manager->OnMouseButtonDown(kCase.x, kCase.y, kCase.code), kCase.taken) << kCase.x << "," << kCase.y;
        EXPECT_EQ(Top(), kCase.raised == -1 ? pkTopBefore : manager->GetLayer(kCase.raised))
            << kCase.x << "," << kCase.y;
        // A release code is its press code plus one. Letting go here keeps a grab from one case
        // out of the next.
        manager->OnMouseButtonUp(kCase.x, kCase.y, kCase.code + 1);
    }
}

TEST_F(MouseRoutingTest, ATemporarilyHiddenInterfaceTakesNoPress)
{
    // The mark is set on layers that are still placed and visible, and the same point is taken by
    // Info in the test above, so the refusal comes from the mark alone.
    for (UILayer* pkLayer : manager->GetZOrder())
        pkLayer->SetHiddenMark(true);
    EXPECT_FALSE(manager->OnMouseButtonDown(120, 120, kMouseLeftDown));
}

TEST_F(MouseRoutingTest, AWaitingKeyBindingTakesTheButtonAsAKey)
{
    ManagerHooks kHooks;
    kHooks.assignKey = [](int iRow, int iKey, int iModifiers) {
        // Packs row, key and modifiers into one number: row 2 with key and modifiers adding up to
        // 100 gives 2100.
        g_kAssignedKeys.push_back(iRow * 1000 + iKey + iModifiers);
    };
    SetManagerHooks(kHooks);
    // The row is set once and five presses are recorded, so assigning a key does not by itself end
    // the wait. Each press also reports false, although it lies over a window.
    manager->keyCaptureRow = 2;
    g_kAssignedKeys.clear();
    for (int iCode : {kMouseLeftDown, kMouseRightDown, kMouseMiddleDown, kMouseExtra1Down, kMouseExtra2Down})
        EXPECT_FALSE(manager->OnMouseButtonDown(120, 120, iCode));
    EXPECT_EQ(g_kAssignedKeys, (std::vector<int>{2100, 2101, 2102, 2103, 2104}));
    // The hooks are not part of the fixture's manager, so they are emptied again for the tests
    // that follow.
    SetManagerHooks({});
}

TEST_F(MouseRoutingTest, ShiftDragMovesAWindowAndKeepsItOnScreen)
{
    // The press is 20 pixels inside the window on both axes and that offset is kept: 300 - 20 =
    // 280 and 400 - 20 = 380. A drop at 5 would give -15 and is held at 0, and a far drop stops
    // where the 300 by 200 window still fits on the 1024 by 768 screen.
    const struct {
        int toX, toY;
        int x, y;
    } kCases[] = {{300, 400, 280, 380}, {5, 5, 0, 0}, {2000, 2000, 1024 - 300, 768 - 200}};
    for (const auto& kCase : kCases) {
        Place(kWindowInfo, 100, 100);
        manager->RaiseLayer(manager->GetLayer(kWindowInfo));
        SetKeyDown(VK_SHIFT, true);
        EXPECT_TRUE(manager->OnMouseButtonDown(120, 120, kMouseLeftDown));
        // Shift counts only at the press; the window keeps moving after the key is up.
        SetKeyDown(VK_SHIFT, false);
        EXPECT_EQ(manager->GetCurrentCursor(), manager->GetCursorHandle(kCursorFourWay));
        manager->OnMouseMove(kCase.toX, kCase.toY, kMouseMove);
        EXPECT_TRUE(manager->OnMouseButtonUp(kCase.toX, kCase.toY, kMouseLeftUp));
        EXPECT_EQ(X(kWindowInfo), kCase.x);
        EXPECT_EQ(Y(kWindowInfo), kCase.y);
        EXPECT_EQ(manager->GetCurrentCursor(), manager->GetCursorHandle(kCursorArrow));
        EXPECT_FALSE(manager->GetLayer(kWindowInfo)->IsMoving());
    }
}

TEST_F(MouseRoutingTest, TheRealmWarMapsMoveTogether)
{
    for (int iIndex : {kWindowRealmWarHib, kWindowRealmWarAlb, kWindowRealmWarMid, kWindowRealmWarRoruzer})
        Place(iIndex, 500, 200);
    // The grabbed map starts away from the other three. It is held 10 pixels in and let go at 710,
    // 330, so it lands at 700, 320. The others end at that same point, not shifted by the same
    // distance, so they take over its position.
    Place(kWindowRealmWarMid, 600, 300);
    SetKeyDown(VK_SHIFT, true);
    manager->OnMouseButtonDown(610, 310, kMouseLeftDown);
    SetKeyDown(VK_SHIFT, false);
    manager->OnMouseMove(710, 330, kMouseMove);
    manager->OnMouseButtonUp(710, 330, kMouseLeftUp);
    for (int iIndex : {kWindowRealmWarHib, kWindowRealmWarAlb, kWindowRealmWarMid, kWindowRealmWarRoruzer}) {
        EXPECT_EQ(X(iIndex), 700) << iIndex;
        EXPECT_EQ(Y(iIndex), 320) << iIndex;
    }
}

TEST_F(MouseRoutingTest, ARightPressOnAWindowOpensTheTransparencyChooser)
{
    manager->GetLayer(kWindowInfo)->SetAlphaPercent(60);
    // This point lies in Info but beyond the compass, which ends at 270, 194.
    EXPECT_TRUE(manager->OnMouseButtonDown(350, 250, kMouseRightDown));
    EXPECT_TRUE(manager->GetLayer(kWindowAlphaChooser)->IsVisible());
    EXPECT_EQ(X(kWindowAlphaChooser), 350);
    EXPECT_EQ(manager->GetAlphaTargetLayer(), manager->GetLayer(kWindowInfo));
    EXPECT_EQ(manager->GetDataStore()->FindNumber("window_alpha")->value, 60.0f);
    // The starting percentage is stored twice, as the current and as the old value.
    EXPECT_EQ(manager->GetDataStore()->FindNumber("old_window_alpha")->value, 60.0f);
    // The chooser's own controls change the target.
    PostUIEvent(22, 0, UI_EVENT_WINDOW_ALPHA_DECREASE, 0, 0);
    // The posted event takes effect without an Update in between. Only the direction is checked,
    // not the size of the step.
    EXPECT_LT(manager->GetLayer(kWindowInfo)->GetAlphaPercent(), 60);
    // The next right press on a window closes it.
    manager->OnMouseButtonDown(160, 160, kMouseRightDown);
    EXPECT_FALSE(manager->GetLayer(kWindowAlphaChooser)->IsVisible());
}

// Adds the first quickbar at the lower left, with kind 37 in slots 0 and 1 and the values 1 and 2
// to tell the icons apart. The assertion on the bar keeps the test body from running on a null
// pointer.
class DragTest : public MouseRoutingTest {
protected:
    void SetUp() override
    {
        MouseRoutingTest::SetUp();
        bar = manager->GetQuickbar(0);
        ASSERT_NE(bar, nullptr);
        bar->SetEnabled(1);
        Place(kWindowQuickbar1, 0, 700);
        manager->SetQuickbarSlot(0, 0, 37, 1, false, "", 0);
        manager->SetQuickbarSlot(1, 0, 37, 2, false, "", 0);
    }
    // The middle of slot cell n of the first bar.
    // After the 8-pixel handle and the 32-pixel block of end buttons.
    static int SlotX(int n) { return 8 + 32 + 34 * n + 17; }
    // Half a 34-pixel cell below the bar's top at 700. Across, SlotX(0) is 57 and SlotX(1) is 91.
    static constexpr int kBarY = 717;

    ManagedQuickbar* bar = nullptr;
};

TEST_F(DragTest, AnIconDragsFromOneSlotToAnother)
{
    EXPECT_TRUE(manager->OnMouseButtonDown(SlotX(0), kBarY, kMouseLeftDown));
    EXPECT_TRUE(manager->IsDragging());
    // The icon leaves the slot at the press, before any movement, so during a drag the slot is
    // already empty.
    EXPECT_EQ(bar->GetSlot(0)->kind, -1) << "the slot let go of its icon";
    manager->OnMouseMove(SlotX(4), kBarY, kMouseMove);
    EXPECT_EQ(manager->GetDragIcon()->GetX(), SlotX(4));
    manager->OnMouseButtonUp(SlotX(4), kBarY, kMouseLeftUp);
    EXPECT_FALSE(manager->IsDragging());
    EXPECT_EQ(bar->GetSlot(4)->kind, 37);
    EXPECT_EQ(bar->GetSlot(4)->value, 1);
    EXPECT_EQ(bar->GetSlot(0)->kind, -1);
}

TEST_F(DragTest, DroppingOnABoundSlotSwapsThroughTheDrag)
{
    manager->OnMouseButtonDown(SlotX(0), kBarY, kMouseLeftDown);
    manager->OnMouseButtonUp(SlotX(1), kBarY, kMouseLeftUp);
    EXPECT_EQ(bar->GetSlot(1)->value, 1);
    ASSERT_TRUE(manager->IsDragging()) << "the slot's former icon is picked up";
    // The drag's selection carries the value of the displaced icon, 2, not the number of the slot
    // it came from.
    EXPECT_EQ(manager->GetDragIcon()->selection.index, 2);
    // A press alone puts the carried icon down, which completes the exchange of slots 0 and 1.
    manager->OnMouseButtonDown(SlotX(0), kBarY, kMouseLeftDown);
    EXPECT_EQ(bar->GetSlot(0)->value, 2);
    EXPECT_FALSE(manager->IsDragging());
}

// An item a press on a window picked up is put down on the bar's slot where
// the button is let go; let go over the window it came from, it stays on the
// pointer for a click on the bar.
TEST_F(DragTest, AnItemPickedUpElsewhereDropsOnTheSlotWhereItIsLetGo)
{
    for (const bool bDragged : {true, false}) {
        // The first pass leaves an icon in slot 4, and the second has to start from an empty slot.
        bar->ClearSlot(4);
        manager->OnMouseButtonDown(120, 120, kMouseLeftDown);
        // Called between press and release, as a window does when it picks up an item in answer to
        // the press.
        manager->BeginDrag(0, 37, 5, 5, 120, 120);
        const int iReleaseX = bDragged ? SlotX(4) : 121;
        const int iReleaseY = bDragged ? kBarY : 121;
        manager->OnMouseMove(iReleaseX, iReleaseY, kMouseMove);
        manager->OnMouseButtonUp(iReleaseX, iReleaseY, kMouseLeftUp);
        EXPECT_EQ(manager->IsDragging(), !bDragged);
        EXPECT_EQ(bar->GetSlot(4)->kind, bDragged ? 37 : -1);
        if (bDragged)
            continue;
        manager->OnMouseButtonDown(SlotX(4), kBarY, kMouseLeftDown);
        manager->OnMouseButtonUp(SlotX(4), kBarY, kMouseLeftUp);
        EXPECT_FALSE(manager->IsDragging());
        EXPECT_EQ(bar->GetSlot(4)->value, 5) << "the click on the bar puts it down";
    }
}

TEST_F(DragTest, PressAndReleaseOnOneSlotUsesIt)
{
    UIEventQueue* pkQueue = GetUIEventQueue();
    ASSERT_NE(pkQueue, nullptr);
    // Earlier events are drained so that the first one popped below comes from this click.
    while (pkQueue->GetCount() > 0) {
        UIEvent kDiscard;
        pkQueue->PopFront(kDiscard);
    }
    manager->OnMouseButtonDown(SlotX(1), kBarY, kMouseLeftDown);
    // The press lifts the icon, and releasing over the same slot puts it back and posts the use
    // event. The event names the bar as window and the slot as control, and carries the slot's
    // kind and value.
    manager->OnMouseButtonUp(SlotX(1), kBarY, kMouseLeftUp);
    EXPECT_FALSE(manager->IsDragging());
    EXPECT_EQ(bar->GetSlot(1)->value, 2);
    UIEvent kEvent;
    pkQueue->PopFront(kEvent);
    EXPECT_EQ(kEvent.windowId, kWindowQuickbar1);
    EXPECT_EQ(kEvent.controlId, 1);
    EXPECT_EQ(kEvent.eventId, UI_EVENT_QUICK_BAR);
    EXPECT_EQ(kEvent.param1, 37);
    EXPECT_EQ(kEvent.param2, 2);
}

TEST_F(DragTest, ARightPressCancelsADragUnlessModal)
{
    manager->OnMouseButtonDown(SlotX(0), kBarY, kMouseLeftDown);
    manager->OnMouseMove(500, 500, kMouseMove);
    // While the flag is set, the right press must leave the drag running.
    manager->modalFlag = 1;
    manager->OnMouseButtonDown(500, 500, kMouseRightDown);
    EXPECT_TRUE(manager->IsDragging());
    manager->modalFlag = 0;
    // This point is over Info, where a right press without a drag would open the transparency
    // chooser.
    EXPECT_FALSE(manager->OnMouseButtonDown(120, 120, kMouseRightDown));
    EXPECT_FALSE(manager->IsDragging());
    EXPECT_EQ(manager->GetDragIcon()->selection.kind, -1);
    EXPECT_FALSE(manager->GetLayer(kWindowAlphaChooser)->IsVisible()) << "the press only cancelled the drag";
}

TEST_F(DragTest, DropTargetsNameTheCellUnderThePoint)
{
    SelectionRecord kTarget;
    EXPECT_TRUE(manager->IdentifyDropTarget(SlotX(1), kBarY, kTarget));
    EXPECT_EQ(kTarget.kind, 37);
    EXPECT_EQ(kTarget.index, 1);
    bar->SetPage(2);
    // An empty slot is still a valid target, with kind -1. The index counts across pages of ten:
    // page 2, cell 3 is 2 * 10 + 3 = 23.
    EXPECT_TRUE(manager->IdentifyDropTarget(SlotX(3), kBarY, kTarget));
    EXPECT_EQ(kTarget.kind, -1);
    EXPECT_EQ(kTarget.index, 23);
    EXPECT_TRUE(manager->IdentifyDropTarget(120, 120, kTarget));
    // Over a window the kind holds the window's index instead of an icon kind.
    EXPECT_EQ(kTarget.kind, kWindowInfo);
    EXPECT_FALSE(manager->IdentifyDropTarget(900, 20, kTarget));
    // A miss also resets the record, so the 23 or window target found before does not linger.
    EXPECT_EQ(kTarget.index, -1);
}

}  // namespace

TEST_F(DragTest, ARightPressOnARecipeSlotShowsTheRecipeAndASecondOneHidesIt)
{
    constexpr int kRecipe = 100200;  // trade skill 1, group 1, entry 0
    manager->SetQuickbarSlot(2, 0, kDragKindRecipe, kRecipe, false, "", 0);
    // The fixture leaves Info visible, so it is hidden first to let the press be seen opening it.
    manager->ShowWindow(kWindowInfo, false);
    manager->OnMouseButtonDown(SlotX(2), kBarY, kMouseRightDown);
    EXPECT_TRUE(manager->IsWindowShown(kWindowInfo));
    EXPECT_EQ(manager->shownRecipe, kRecipe);
    EXPECT_FALSE(manager->GetLayer(kWindowAlphaChooser)->IsVisible()) << "the press showed the recipe only";
    // The same slot again: its recipe is the one already shown, so the press closes the window
    // instead of showing it anew.
    manager->OnMouseButtonDown(SlotX(2), kBarY, kMouseRightDown);
    EXPECT_FALSE(manager->IsWindowShown(kWindowInfo)) << "the shown recipe hides the window";
    manager->OnMouseButtonDown(SlotX(0), kBarY, kMouseRightDown);
    EXPECT_FALSE(manager->IsWindowShown(kWindowInfo)) << "a slot of another kind shows no recipe";
}
