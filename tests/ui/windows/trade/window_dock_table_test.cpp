#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "tests/ui/manager/support/manager_fixture.h"
#include "tests/ui/windows/dispatch/window_action_recorder.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/framework/factory/template_widget_factory.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/icons/dockable_icon.h"
#include "ui/manager/calls/ifm_mount.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/mouse/mouse_codes.h"
#include "ui/windows/small/mount_window.h"
#include "ui/windows/trade/window_dock_table.h"

namespace {

enum class Press { kLeft, kRight, kShiftLeft, kShiftRight };

class WindowDockTableTest : public DemoInterfaceTest {
protected:
    void SetUp() override {
        DemoInterfaceTest::SetUp();
        dock = dynamic_cast<WindowDockTable*>(manager->GetDockHost());
        ASSERT_NE(dock, nullptr);
        UIWindowBase* window = manager->GetTemplateWindow(kWindowMount);
        for (int i = 0; i < 3; ++i) {
            slots.push_back(TemplateWidgetFactory(*manager->GetTemplateStore())
                                .CreateDockableIcon("info_icon", 2000 + i, {0, 0}, -1, window));
            ASSERT_NE(slots.back(), nullptr);
        }
        slots[2]->specialSlotKind = DockableIcon::kWindowDropSlot;
        slots[2]->specialSlotValue = 80;
        UIEvent started;
        while (GetUIEventQueue()->GetCount() > 0) GetUIEventQueue()->PopFront(started);
    }
    // The slots go before the interface whose fonts they use.
    void TearDown() override {
        slots.clear();
        DemoInterfaceTest::TearDown();
    }

    // Drags an object of a kind by its index, without a cooldown, or ends
    // the drag for -1.
    void Drag(int kind, int index) {
        manager->CancelDrag(kSelectionDrag);
        manager->GetDragIcon()->SetFlash(WindowDockTable::kDragPulse, 0);
        if (kind != -1) manager->BeginDrag(7, kind, index, 0, 0, 0);
    }
    int DragIndex() const { return manager->IsDragging() ? manager->GetDragIcon()->selection.index : -1; }

    WindowDockTable* dock = nullptr;
    std::vector<std::unique_ptr<DockableIcon>> slots;
};

// Each press on a slot, with what is dragged then, and what it leaves: the
// entries the two plain slots and the special slot show, the drag, and the
// event the press posts (its kind and source as parameters).
TEST_F(WindowDockTableTest, PressesDockShareSwapUseAndClearEntries) {
    struct Step {
        const char* what;
        int dragKind, dragIndex;  // kind -1: nothing dragged
        int slot;
        Press press;
        int entries[3];
        int dragAfter;
        int event, kind, source;  // event 0: none
    };
    const Step steps[] = {
        {"a drop docks a command", 63, 1003, 0, Press::kLeft, {0, -1, -1}, -1, 0, 0, 0},
        {"the same command elsewhere shares it", 63, 1003, 1, Press::kLeft, {0, 0, -1}, -1, 0, 0, 0},
        {"a press uses it", -1, 0, 0, Press::kLeft, {0, 0, -1}, -1, 288, 63, 1003},
        {"a right press describes it", -1, 0, 1, Press::kRight, {0, 0, -1}, -1, 289, 63, 1003},
        {"a drop on a docked slot swaps", 37, 2, 0, Press::kLeft, {1, 0, -1}, 1003, 0, 0, 0},
        {"a refused kind uses the slot instead", 16, 5, 0, Press::kLeft, {1, 0, -1}, 5, 288, 37, 2},
        {"shift and right press clears a slot", -1, 0, 1, Press::kShiftRight, {1, -1, -1}, -1, 0, 0, 0},
        {"a special slot hands the drop on", 63, 1003, 2, Press::kLeft, {1, -1, -1}, 1003, 0, 0, 0},
        {"shift and press picks an entry up", -1, 0, 0, Press::kShiftLeft, {1, -1, -1}, 2, 0, 0, 0},
    };
    for (const Step& step : steps) {
        Drag(step.dragKind, step.dragIndex);
        DockableIcon& slot = *slots[static_cast<std::size_t>(step.slot)];
        switch (step.press) {
            case Press::kLeft: slot.OnLeftButtonDown({2, 2}); break;
            case Press::kRight: slot.OnRightButtonDown({2, 2}); break;
            case Press::kShiftLeft: slot.OnShiftLeftButtonDown({2, 2}); break;
            case Press::kShiftRight: slot.OnShiftRightButtonDown({2, 2}); break;
        }
        for (std::size_t i = 0; i < slots.size(); ++i)
            EXPECT_EQ(slots[i]->GetEntry(), step.entries[i]) << step.what << ", slot " << i;
        EXPECT_EQ(DragIndex(), step.dragAfter) << step.what;
        UIEvent event{};
        const bool posted = GetUIEventQueue()->GetCount() > 0;
        if (posted) GetUIEventQueue()->PopFront(event);
        EXPECT_EQ(posted ? event.eventId : 0, step.event) << step.what;
        if (posted) {
            EXPECT_EQ(event.param1, step.kind) << step.what;
            EXPECT_EQ(event.param2, step.source) << step.what;
        }
        EXPECT_EQ(GetUIEventQueue()->GetCount(), 0u) << step.what;
    }
    EXPECT_EQ(dock->GetTable().GetDockableIcon(0), nullptr) << "both users of the command let go";
    ASSERT_NE(dock->GetTable().GetDockableIcon(1), nullptr);
    EXPECT_EQ(slots[0]->GetIconId(), 416);
}

// A docked entry's cooldown travels with it: dropping an entry whose drag
// blinks sets the timer of the slot's entry, and picking it up blinks the
// drag for the time left; the swapped-out entry keeps its label.
TEST_F(WindowDockTableTest, TimersAndLabelsTravelWithTheDrag) {
    Drag(63, 1003);
    manager->GetDragIcon()->SetFlash(WindowDockTable::kDragPulse, 1500);
    slots[0]->OnLeftButtonDown({2, 2});
    EXPECT_EQ(dock->GetTimer(slots[0]->GetEntry()), 1500);
    Drag(37, 9);
    slots[0]->OnLeftButtonDown({2, 2});
    EXPECT_EQ(manager->GetDragIcon()->GetLabel(), "Sit");
    EXPECT_EQ(manager->GetDragIcon()->GetBlink().remaining, 1500);
    EXPECT_EQ(dock->GetTimer(slots[0]->GetEntry()), 0) << "a new entry starts without a cooldown";
    DockEntry entry;
    EXPECT_TRUE(dock->GetEntry(slots[0]->GetEntry(), entry));
    EXPECT_EQ(entry.label, "PET");
    EXPECT_FALSE(dock->GetEntry(7, entry));
    EXPECT_EQ(entry.kind, -1);
    EXPECT_EQ(dock->GetTimer(7), -1);
}

// The mount window's item slots dock the items of their inventory slots:
// showing the items again keeps one user per slot, an emptied slot lets go
// of its entry, and a drop on an item slot docks nothing.
TEST_F(WindowDockTableTest, MountSlotsDockTheirItemsOnce) {
    std::vector<std::uint8_t> items(3 * 252, 0);
    for (int i = 0; i < 3; ++i) std::memset(items.data() + i * 252 + 64, 0xFF, 4);
    std::memcpy(items.data() + 2 * 252, "Saddlebag", 9);
    const std::int32_t bag = 812;
    std::memcpy(items.data() + 2 * 252 + 64, &bag, 4);
    auto* mount = dynamic_cast<MountWindow*>(manager->GetTemplateWindow(kWindowMount));
    ASSERT_NE(mount, nullptr);
    auto* bagSlot = dynamic_cast<DockableIcon*>(mount->FindControlById(1001));
    ASSERT_NE(bagSlot, nullptr);
    for (int shown = 0; shown < 2; ++shown) IFM_SetMountItems(items.data());
    const DockableIconTable::Entry* entry = dock->GetTable().GetDockableIcon(bagSlot->GetEntry());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, 9);
    EXPECT_EQ(entry->source, 9) << "the saddlebag's inventory slot";
    EXPECT_EQ(entry->useCount, 1);
    EXPECT_EQ(bagSlot->GetIconId(), 812);

    Drag(63, 1003);
    bagSlot->OnLeftButtonDown({2, 2});
    EXPECT_EQ(DragIndex(), 1003) << "the drop goes to the window";
    EXPECT_EQ(dock->GetTable().GetDockableIcon(bagSlot->GetEntry())->kind, 9);

    const int docked = bagSlot->GetEntry();
    std::memset(items.data() + 2 * 252 + 64, 0xFF, 4);
    IFM_SetMountItems(items.data());
    EXPECT_EQ(bagSlot->GetEntry(), -1);
    EXPECT_EQ(dock->GetTable().GetDockableIcon(docked), nullptr);
}

// A drop on one of the mount window's item slots moves the dragged object
// into the slot's inventory slot (the saddlebag's, 9): an inventory item
// from its item slot with the dragged count for a backpack stack, a quiver
// item from its own; the modal flag holds off further drags until the
// answer. An object without an item slot moves nothing, and the drag stays.
TEST_F(WindowDockTableTest, DropsOnMountSlotsMoveTheDraggedItemThere) {
    auto* mount = dynamic_cast<MountWindow*>(manager->GetTemplateWindow(kWindowMount));
    ASSERT_NE(mount, nullptr);
    auto* bagSlot = dynamic_cast<DockableIcon*>(mount->FindControlById(1001));
    ASSERT_NE(bagSlot, nullptr);
    struct Case {
        const char* what;
        int dragKind, dragIndex;
        bool moved;
        WindowRequestValues values;
    };
    const Case cases[] = {
        {"a backpack stack", InterfaceManager::kDragKindItem, 45, true, {9, 45, 3}},
        {"a worn item", InterfaceManager::kDragKindItem, 2, true, {9, 12, 0}},
        {"a quiver item", 102, 15, true, {9, 15, 0}},
        {"an interface slot with no item slot", InterfaceManager::kDragKindItem, 5, false, {}},
        {"a command", 63, 1003, false, {}},
    };
    for (const Case& c : cases) {
        WindowActionRecorder recorder;
        manager->modalFlag = 0;
        Drag(c.dragKind, c.dragIndex);
        manager->amountSelection = 3;
        bagSlot->OnLeftButtonDown({2, 2});
        ASSERT_EQ(Recorded().requests.size(), c.moved ? 1u : 0u) << c.what;
        EXPECT_EQ(manager->modalFlag, c.moved ? 1 : 0) << c.what;
        EXPECT_EQ(DragIndex(), c.dragIndex) << c.what;
        if (!c.moved) continue;
        const RecordedRequest& request = Recorded().requests[0];
        EXPECT_EQ(request.request, kRequestMoveItem) << c.what;
        EXPECT_EQ(request.values.a, c.values.a) << c.what;
        EXPECT_EQ(request.values.b, c.values.b) << c.what;
        EXPECT_EQ(request.values.c, c.values.c) << c.what;
    }
    manager->modalFlag = 0;
}

}  // namespace
