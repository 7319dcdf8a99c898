/*
 * Drives the vault window with mouse presses, control clicks and wheel turns, and checks the
 * posted events, the drag state and the shared data store. Item records are built as raw bytes and
 * handed to the interface, which fills the lists that the window shows. A press is aimed at the
 * screen point of a row, so the row must be scrolled into view first. Events collect in the
 * fixture's queue until a test drains them, and a test that leaves some behind would count them in
 * its next check.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/ui/framework/drained_events.h"
#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/data/chat_line_buffer.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/framework/factory/control_factory.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/lists/list_box.h"
#include "ui/manager/calls/ifm_feature_lists.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/mouse/mouse_codes.h"
#include "ui/manager/records/record_layouts.h"
#include "ui/manager/windows/vault_window.h"

namespace {

// With the layer away from the origin, screen points and window points differ, so a position that
// leaves out the window's offset would miss its row.
constexpr int kVaultX = 100;
constexpr int kVaultY = 60;
// Where the records go in the interface's vault slots. The window's events count from 0 instead: a
// drop on row 3 reports slot 3, not 113.
constexpr int kStorageFirstSlot = 110;
constexpr const char* kInvalidSlot = "That is not a valid vault slot!";

// Vault item records: slot k holds "Item k" with icon 500 + k, except the
// empty ones; a few hold stacks.
struct VaultRecords {
    // Records lie back to back, so slot k starts at byte k * kItemRecordSize.
    std::vector<std::uint8_t> bytes;

    explicit VaultRecords(int iCount) : bytes(static_cast<size_t>(iCount) * kItemRecordSize)
    {
        for (int i = 0; i < iCount; ++i)
            Put(i, ("Item " + std::to_string(i)).c_str(), 500 + i, 0);
    }
    // Overwrites the whole record. Zeroing it first ends the name with a null even when strncpy
    // cuts it at kItemNameSize - 1 characters, and clears what an earlier Put left. The numbers
    // are copied bytewise because their offsets in the byte array need not be aligned. The slot
    // must be below Count(); it is not checked.
    void Put(int iSlot, const char* pcName, std::int32_t iIcon, std::uint16_t usCount)
    {
        std::uint8_t* pucRecord = bytes.data() + iSlot * kItemRecordSize;
        std::memset(pucRecord, 0, kItemRecordSize);
        std::strncpy(reinterpret_cast<char*>(pucRecord), pcName, kItemNameSize - 1);
        std::memcpy(pucRecord + kItemId, &iIcon, sizeof iIcon);
        std::memcpy(pucRecord + kItemCount, &usCount, sizeof usCount);
    }
    // An empty slot is a record with no name and icon -1, not a missing record, so Count() and the
    // slots after it stay the same.
    void Empty(int iSlot) { Put(iSlot, "", -1, 0); }
    int Count() const { return static_cast<int>(bytes.size()) / kItemRecordSize; }
};

// The demo interface's vault window, shown, over the storage vault's slots.
class VaultWindowTest : public DemoManagerTest {
protected:
    void SetUp() override
    {
        DemoManagerTest::SetUp();
        queue.Init();
        SetUIEventQueue(&queue);
        window = dynamic_cast<VaultWindow*>(manager->GetTemplateWindow(kWindowVault));
        ASSERT_NE(window, nullptr);
        list = ControlCast::AsListBox(window->FindControlById(VaultWindow::kListControl));
        ASSERT_NE(list, nullptr);
        manager->ShowWindow(kWindowVault, true);
        manager->GetLayer(kWindowVault)->SetPosition(kVaultX, kVaultY);
        // Throws away whatever showing the window has posted, so that a test starts with an empty
        // queue.
        DrainedEvents(queue);
    }
    void TearDown() override { SetUIEventQueue(nullptr); }

    void Fill(const VaultRecords& kRecords)
    {
        IFM_SetVaultItems(kRecords.bytes.data(), kStorageFirstSlot, kRecords.Count());
        // Brings the rows up to date with the new records before a test looks at them.
        list->Update();
    }

    // The screen point of a visible row's text.
    UIPoint RowPoint(int iRow)
    {
        // Row numbers count from the top of the list's content, while cell labels count from the
        // first visible row. With the list scrolled to 5, row 7 is label 2 and row 2 has none. A
        // missing label is reported with EXPECT, since ASSERT cannot be used in a function that
        // returns a value. The two extra pixels put the point inside the label instead of on its
        // corner.
        list->Update();
        const Label* pkLabel = list->GetCellLabel(iRow - list->GetTop(), 1);
        EXPECT_NE(pkLabel, nullptr) << "row " << iRow << " is not shown";
        const UIPoint kLabel = pkLabel ? pkLabel->GetPosition() : UIPoint{};
        return window->GetScreenPosition() + list->GetPosition() + kLabel + UIPoint{2, 2};
    }
    void Press(int iRow, bool bRight = false)
    {
        const UIPoint kPoint = RowPoint(iRow);
        // The mouse is moved to the row before the button goes down, as it would be with a real
        // pointer.
        window->OnMouseMove(kPoint);
        if (bRight)
            window->OnRightButtonDown(kPoint);
        else
            window->OnLeftButtonDown(kPoint);
    }
    void Click(int iControl) { window->OnControlClick(window->FindControlById(iControl)); }
    void Page(int iPages)
    {
        for (int i = 0; i < iPages; ++i)
            Click(VaultWindow::kNextPage);
    }
    std::string PageCaption() { return manager->GetDataStore()->FindText("vault_page")->text; }
    std::string LastSystemLine()
    {
        ChatLineBuffer* pkSystem = manager->GetDataStore()->FindChatBuffer("system");
        ChatBufferLine kLine;
        // Sequence numbers need not start at 0: with the first at 5 and three lines held, the
        // newest is 5 + 3 - 1 = 7. An empty buffer has no newest line and gives an empty string.
        if (pkSystem->GetLineCount() == 0 ||
            !pkSystem->ReadFrom(pkSystem->FirstSequence() + pkSystem->GetLineCount() - 1, kLine))
            return "";
        return kLine.text;
    }
    // A reference to the live selection, not a copy. It can still be read after the drag has
    // ended, which the stack test relies on.
    const DragSelection& Dragged() { return manager->GetDragIcon()->selection; }
    float Number(const char* pcKey) { return manager->GetDataStore()->FindNumber(pcKey)->value; }

    UIEventQueue queue;
    VaultWindow* window = nullptr;
    ListBox* list = nullptr;
};

TEST_F(VaultWindowTest, PagesShowTwentySlotsEachAndWrapBothWays)
{
    Fill(VaultRecords(100));
    EXPECT_FALSE(window->IsPaged()) << "the window starts as one list";
    EXPECT_EQ(list->GetModel(), manager->GetDataStore()->FindList("vault_items"));
    EXPECT_FALSE(window->FindControlById(VaultWindow::kNextPage)->IsVisible());
    window->SetPaged(true);
    EXPECT_TRUE(window->FindControlById(VaultWindow::kNextPage)->IsVisible());
    EXPECT_TRUE(window->FindControlById(VaultWindow::kPageCaption)->IsVisible());
    EXPECT_EQ(PageCaption(), "Page 1");

    // The steps build on each other. From page 0, two clicks lead to 2 and two more to 4, the last
    // page of 100 slots; one more wraps to 0, one back wraps to 4 and two back give 2. Captions
    // count from 1, pages from 0.
    const struct {
        int next;
        int previous;
        int page;
        const char* caption;
    } kSteps[] = {{2, 0, 2, "Page 3"}, {2, 0, 4, "Page 5"}, {1, 0, 0, "Page 1"}, {0, 1, 4, "Page 5"}, {0, 2, 2, "Page 3"}};
    for (const auto& kStep : kSteps) {
        Page(kStep.next);
        for (int i = 0; i < kStep.previous; ++i)
            Click(VaultWindow::kPreviousPage);
        EXPECT_EQ(window->GetPage(), kStep.page);
        EXPECT_EQ(PageCaption(), kStep.caption);
        EXPECT_EQ(list->GetModel(), manager->GetDataStore()->FindList("vault_page" + std::to_string(kStep.page)));
    }

    // Page 2 (the third), row 5 is slot 45: a click picks its item up.
    Press(5);
    EXPECT_TRUE(manager->IsDragging());
    EXPECT_EQ(Dragged().kind, VaultWindow::kDragKindVault);
    EXPECT_EQ(Dragged().index, 45);

    // Showing the window again goes back to the first page, still paged.
    manager->ShowWindow(kWindowVault, false);
    manager->ShowWindow(kWindowVault, true);
    EXPECT_TRUE(window->IsPaged());
    EXPECT_EQ(window->GetPage(), 0);
    EXPECT_EQ(PageCaption(), "Page 1");

    // The toggle leaves the pages.
    Click(VaultWindow::kPagingToggle);
    EXPECT_FALSE(window->IsPaged());
    EXPECT_FALSE(window->FindControlById(VaultWindow::kPreviousPage)->IsVisible());
    EXPECT_TRUE(window->FindControlById(VaultWindow::kPreviousPage)->IsDisabled());
    EXPECT_EQ(list->GetModel(), manager->GetDataStore()->FindList("vault_items"));
}

TEST_F(VaultWindowTest, DropsPostTheSlotOrReportAnInvalidOne)
{
    // The slot is page * 20 + row, so row 3 of the second page posts 23. Row 12 lies below ten
    // records, and row 20 is past a page's last row, 19. An ability is reported as invalid below
    // the slots, yet on a slot it is ignored without a message.
    const struct {
        const char* what;
        int records;
        bool paged;
        int pages;
        int row;
        int dragKind;
        int dragIndex;
        int postedSlot;  // -1 none
        bool invalid;
    } kCases[] = {
        {"an inventory item on an empty slot", 10, false, 0, 3, 9, 44, 3, false},
        {"a vault item on another slot", 10, false, 0, 7, 57, 2, 7, false},
        {"an inventory item below the slots", 10, false, 0, 12, 9, 44, -1, true},
        {"an ability below the slots", 10, false, 0, 12, 22, 3, -1, true},
        {"an ability on a slot", 10, false, 0, 2, 22, 3, -1, false},
        {"an inventory item on the second page", 40, true, 1, 3, 9, 44, 23, false},
        {"a vault item on row 20 of a page", 40, true, 1, 20, 57, 2, -1, true},
    };
    for (const auto& kCase : kCases) {
        SCOPED_TRACE(kCase.what);
        VaultRecords kRecords(kCase.records);
        // Makes row 3 the empty target of the first case.
        kRecords.Empty(3);
        Fill(kRecords);
        window->SetPaged(kCase.paged);
        Page(kCase.pages);
        manager->BeginDrag(77, kCase.dragKind, kCase.dragIndex, 0, 0, 0);
        // The number of lines is compared as well as the text: two cases in a row give the same
        // message, so the text alone could be left over from the case before.
        const int iLines = manager->GetDataStore()->FindChatBuffer("system")->GetLineCount();
        Press(kCase.row);
        const std::vector<UIEvent> kEvents = DrainedEvents(queue);
        if (kCase.postedSlot >= 0) {
            ASSERT_EQ(kEvents.size(), 1u);
            EXPECT_EQ(kEvents[0].eventId, VaultWindow::kDropEvent);
            EXPECT_EQ(kEvents[0].controlId, VaultWindow::kListControl);
            EXPECT_EQ(kEvents[0].param1, 0);
            EXPECT_EQ(kEvents[0].param2, kCase.postedSlot);
        } else {
            EXPECT_TRUE(kEvents.empty());
        }
        EXPECT_EQ(manager->GetDataStore()->FindChatBuffer("system")->GetLineCount(), iLines + (kCase.invalid ? 1 : 0));
        if (kCase.invalid) {
            EXPECT_EQ(LastSystemLine(), kInvalidSlot);
        }
        EXPECT_EQ(Dragged().kind, kCase.dragKind) << "a drop leaves the drag to the game";
        // The drop has left the drag running, so it is ended here before the next case begins its
        // own.
        manager->CancelDrag(kSelectionDrag);
    }
}

TEST_F(VaultWindowTest, PickingUpTakesFilledSlotsOnly)
{
    VaultRecords kRecords(10);
    kRecords.Empty(4);
    Fill(kRecords);
    Press(4);
    EXPECT_FALSE(manager->IsDragging()) << "an empty slot holds nothing to pick up";
    Press(6);
    ASSERT_TRUE(manager->IsDragging());
    EXPECT_EQ(Dragged().index, 6);
    // The icon comes from the record: slot 6 was filled with 500 + 6.
    EXPECT_EQ(manager->GetDragIcon()->GetIconId(), 506);
    // Another kind of drag gives way to the pick-up.
    manager->BeginDrag(3, 63, 1001, 0, 0, 0);
    Press(2);
    EXPECT_EQ(Dragged().kind, VaultWindow::kDragKindVault);
    EXPECT_EQ(Dragged().index, 2);
}

TEST_F(VaultWindowTest, AStackDroppedOnASlotAsksHowManyGo)
{
    VaultRecords kRecords(40);
    kRecords.Put(5, "12 Arrows", 132, 12);
    kRecords.Put(9, "1 Gem", 140, 1);
    Fill(kRecords);
    // Taken before the press, to compare with the place where the chooser opens.
    const UIPoint kTarget = RowPoint(3);

    // A single item moves at once.
    manager->BeginDrag(140, VaultWindow::kDragKindVault, 9, 1, 0, 0);
    Press(3);
    EXPECT_FALSE(manager->IsWindowShown(kWindowValueChooser));
    ASSERT_EQ(DrainedEvents(queue).size(), 1u);
    manager->CancelDrag(kSelectionDrag);

    manager->BeginDrag(132, VaultWindow::kDragKindVault, 5, 1, 0, 0);
    Press(3);
    // Nothing is posted yet: the drop waits for the amount.
    EXPECT_TRUE(DrainedEvents(queue).empty());
    EXPECT_TRUE(manager->IsWindowShown(kWindowValueChooser));
    EXPECT_FALSE(manager->IsDragging()) << "the drag ends while the chooser is open";
    EXPECT_EQ(Dragged().index, 5) << "the dragged item stays chosen for the move";
    EXPECT_EQ(Number("value_chooser_event_panel"), 57.0f);
    EXPECT_EQ(Number("value_chooser_max_qty"), 12.0f);
    // The chooser starts at the full stack, so accepting at once would move all 12.
    EXPECT_EQ(Number("value_chooser_qty"), 12.0f);
    EXPECT_EQ(manager->GetDataStore()->FindText("value_item_title")->text, "12 Arrows");
    int32_t iX = 0;
    int32_t iY = 0;
    manager->GetLayer(kWindowValueChooser)->GetPosition(iX, iY);
    EXPECT_EQ(iX, kTarget.x);
    EXPECT_EQ(iY, kTarget.y);

    // Two fewer, then accept: the amount goes to the chosen slot.
    PostUIEvent(0, 0, UI_EVENT_VALUE_CHOOSER_DECREASE, 0, 0);
    PostUIEvent(0, 0, UI_EVENT_VALUE_CHOOSER_DECREASE, 0, 0);
    PostUIEvent(0, 0, UI_EVENT_VALUE_CHOOSER_ACCEPT, 0, 0);
    const std::vector<UIEvent> kEvents = DrainedEvents(queue);
    ASSERT_EQ(kEvents.size(), 1u);
    EXPECT_EQ(kEvents[0].eventId, VaultWindow::kDropEvent);
    EXPECT_EQ(kEvents[0].param1, 10);
    EXPECT_EQ(kEvents[0].param2, 3);
    EXPECT_FALSE(manager->IsWindowShown(kWindowValueChooser));

    // Without the amount choice the stack goes whole.
    window->SetAmountChoice(false);
    manager->BeginDrag(132, VaultWindow::kDragKindVault, 5, 1, 0, 0);
    Press(7);
    const std::vector<UIEvent> kWhole = DrainedEvents(queue);
    ASSERT_EQ(kWhole.size(), 1u);
    EXPECT_EQ(kWhole[0].param2, 7);
    EXPECT_FALSE(manager->IsWindowShown(kWindowValueChooser));
}

TEST_F(VaultWindowTest, RightClicksReportTheSlotAndHidingReportsTheCloseOnce)
{
    Fill(VaultRecords(40));
    window->SetPaged(true);
    Page(1);
    Press(3, true);
    std::vector<UIEvent> kEvents = DrainedEvents(queue);
    ASSERT_EQ(kEvents.size(), 1u);
    EXPECT_EQ(kEvents[0].eventId, VaultWindow::kSlotRightClickEvent);
    // The second page starts at slot 20, so row 3 is slot 23.
    EXPECT_EQ(kEvents[0].param2, 23);

    manager->ShowWindow(kWindowVault, false);
    manager->ShowWindow(kWindowVault, false);
    kEvents = DrainedEvents(queue);
    ASSERT_EQ(kEvents.size(), 1u) << "a hidden window is not closed again";
    EXPECT_EQ(kEvents[0].eventId, VaultWindow::kClosedEvent);
    EXPECT_EQ(kEvents[0].controlId, 0);

    // The close button hides the window; its layer follows and reports it.
    manager->ShowWindow(kWindowVault, true);
    // This hides the window without going through the manager, so the close is not reported until
    // the layer is updated and notices it.
    window->SetVisible(false);
    manager->GetLayer(kWindowVault)->Update();
    kEvents = DrainedEvents(queue);
    ASSERT_EQ(kEvents.size(), 1u);
    EXPECT_EQ(kEvents[0].eventId, VaultWindow::kClosedEvent);
}

TEST_F(VaultWindowTest, TheWheelScrollsTheListWhileItsTopStaysOnTheList)
{
    Fill(VaultRecords(100));
    // Found before scrolling: with the list at 5, row 2 is out of view and has no label to aim at.
    const UIPoint kOnList = RowPoint(2);
    list->ScrollTo(5);
    // Positive steps scroll up, from 5 to 3. Four more would end at -1, and such a turn is dropped
    // whole, not cut to 0. Four steps down then give 7.
    window->OnMouseWheel(kOnList, 2);
    EXPECT_EQ(list->GetTop(), 3);
    window->OnMouseWheel(kOnList, 4);
    EXPECT_EQ(list->GetTop(), 3) << "above the first row";
    window->OnMouseWheel(kOnList, -4);
    EXPECT_EQ(list->GetTop(), 7);
    window->OnMouseWheel(window->GetScreenPosition() + UIPoint{2, 2}, 1);
    EXPECT_EQ(list->GetTop(), 7) << "the point is not on the list";
}

TEST_F(VaultWindowTest, SlotValuesAndTextsComeFromTheWholeList)
{
    VaultRecords kRecords(45);
    kRecords.Put(30, "25 Bolts", 132, 25);
    kRecords.Empty(31);
    Fill(kRecords);
    window->SetPaged(true);
    // Slots count through the whole vault, so slot 30 is found although the first page is shown.
    // An empty slot has value 0 and a single space as text. Slots outside the 45 records give 0
    // and no text, marked by "" in the table.
    const struct {
        int slot;
        int value;
        const char* text;
    } kCases[] = {{30, 25, "25 Bolts"}, {31, 0, " "}, {44, 0, "Item 44"}, {45, 0, ""}, {-1, 0, ""}, {100, 0, ""}};
    for (const auto& kCase : kCases) {
        SCOPED_TRACE(kCase.slot);
        EXPECT_EQ(window->GetSlotValue(kCase.slot), kCase.value);
        char acText[16] = "unchanged";
        char* pcEnd = window->GetSlotText(kCase.slot, acText, sizeof acText);
        if (*kCase.text == '\0') {
            // Nothing was written: the returned pointer is the start of the buffer, and the old
            // content is intact.
            EXPECT_EQ(pcEnd, acText);
            EXPECT_STREQ(acText, "unchanged");
        } else {
            EXPECT_STREQ(acText, kCase.text);
            // The pointer returned is one past the terminating null: for "25 Bolts", 8 characters,
            // it is acText + 9.
            EXPECT_EQ(pcEnd, acText + std::strlen(kCase.text) + 1);
        }
    }
    char acShort[4];
    // Four bytes hold three characters and the null, so the end is still within what the size
    // allows.
    EXPECT_EQ(window->GetSlotText(30, acShort, sizeof acShort), acShort + 4);
    EXPECT_STREQ(acShort, "25 ") << "cut to the buffer";
    EXPECT_EQ(manager->GetDataStore()->vaultPageCount, 2);
}

TEST_F(VaultWindowTest, AWindowWithoutItsListIgnoresClicksAndPaging)
{
    const WindowDef* pkDef = manager->GetTemplateStore()->FindWindowTemplate("mino_relic");
    ASSERT_NE(pkDef, nullptr);
    // Built from another window's template, so the vault's list is absent. It shares the data
    // store with the real window, whose controls are borrowed below for the clicks.
    VaultWindow kBare(*pkDef, *manager->GetTemplateStore(), manager->GetDataStore());
    Fill(VaultRecords(40));
    kBare.SetPaged(true);
    for (int iControl : {VaultWindow::kNextPage, VaultWindow::kPreviousPage, VaultWindow::kListControl})
        if (UIControl* pkControl = window->FindControlById(iControl))
            kBare.OnControlClick(pkControl);
    EXPECT_EQ(kBare.GetPage(), 0);
    EXPECT_TRUE(DrainedEvents(queue).empty());
    EXPECT_FALSE(manager->IsDragging());
}

}  // namespace
