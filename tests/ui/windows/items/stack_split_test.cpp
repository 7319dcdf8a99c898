// The character panel's inventory page over the demo installation: the
// icons and names it draws, and a dragged stack put on an empty backpack
// slot, which asks through the quantity chooser how many of it go there.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/game_interface.h"
#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/manager/calls/ifm_items.h"
#include "ui/manager/core/managed_amount_chooser.h"
#include "ui/manager/data/item_list_writers.h"
#include "ui/manager/mouse/mouse_codes.h"
#include "ui/manager/records/record_layouts.h"
#include "ui/manager/calls/ifm_commands.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/factory/control_factory.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/lists/list_box.h"
#include "ui/manager/windows/vault_window.h"
#include "ui/windows/character/stats_window.h"
#include "ui/windows/dispatch/window_actions.h"
#include "ui/windows/small/quantity_chooser_window.h"
#include "ui/windows/trade/interface_selection_effects.h"

namespace {

// The move requests the selection actions sent: (to, from, count).
std::vector<WindowRequestValues> g_moves;

constexpr const char* kFontFile = "data/uifontnerewyn.dat";
// Where SetUp puts the panel on the screen. Presses take screen coordinates, so they add this
// origin; the pixel checks work in the panel's own coordinates and don't.
constexpr int kPanelX = 700;
constexpr int kPanelY = 100;

// A backpack of 70 records with a named item of an icon and a count in
// some slots.
struct Backpack {
    // One flat block of bytes: the record of a row starts at row * kItemRecordSize, the layout
    // that the panel and the vault writer are handed.
    std::array<std::uint8_t, StatsWindow::kBackpackRecords * kItemRecordSize> records{};

    // An empty row is marked by icon -1. Zeroed bytes alone would leave icon 0 in each record, so
    // every row is written once here.
    Backpack()
    {
        for (int row = 0; row < StatsWindow::kBackpackRecords; ++row)
            Put(row, "", -1, 0);
    }
    // The record is cleared first, and at most kItemNameSize - 1 characters are copied over it, so
    // the last byte of the name field stays zero and ends even a cut name. The numbers go in with
    // memcpy because their offsets in a byte array need not be aligned.
    void Put(int row, const char* name, std::int32_t icon, std::uint16_t count)
    {
        std::uint8_t* record = records.data() + row * kItemRecordSize;
        std::memset(record, 0, kItemRecordSize);
        std::strncpy(reinterpret_cast<char*>(record), name, kItemNameSize - 1);
        std::memcpy(record + kItemId, &icon, sizeof icon);
        std::memcpy(record + kItemCount, &count, sizeof count);
    }
};

// Starts each test with the inventory page shown and drawn, holding bread in slot 40 and five
// arrows in slot 42. Backpack row r is inventory slot 40 + r throughout these tests.
class InventoryPage : public DemoInstallationTest {
protected:
    void SetUp() override
    {
        DemoInstallationTest::SetUp();
        // The skin's pixel fonts: two drawn with the system's font.
        std::ofstream fonts(kFontFile);
        for (int slot : {0, 1})
            fonts << "[font0" << slot << "]\ntype=gdi\nheight=11\n";
        // Closing flushes the text to disk, so the font file is complete before the interface is
        // made.
        fonts.close();
        manager = MakeGameInterface();
        stats = dynamic_cast<StatsWindow*>(manager->GetWindowByIndex(kWindowStats));
        chooser = dynamic_cast<ManagedAmountChooser*>(manager->GetWindowByIndex(kWindowAmountChooser));
        ASSERT_NE(stats, nullptr);
        ASSERT_NE(chooser, nullptr);
        manager->ShowWindow(kWindowStats, true);
        manager->GetLayer(kWindowStats)->SetPosition(kPanelX, kPanelY);
        stats->SetPage(StatsWindow::kPageInventory);
        Backpack backpack;
        // The bread's count of 0 and the arrows' count of 5 decide which drops ask for an amount;
        // the tests below depend on both.
        backpack.Put(0, "Bread", 130, 0);
        backpack.Put(2, "5 Arrows", 131, 5);
        stats->SetBackpackRecords(backpack.records.data());
        // The tests read pixels straight from the panel's picture, so it must be drawn once with
        // these records.
        stats->Draw();
    }

    // A press on backpack slot 40 + row's icon cell of the panel.
    bool PressRow(int row) { return stats->OnPress(kPanelX + 20, kPanelY + 278 + 17 * row + 8); }

    // Pixels of a box of the panel that differ from its skin picture.
    int Ink(int left, int top, int right, int bottom) const
    {
        // Compares the first three bytes of each pixel, so a difference in a fourth byte alone
        // isn't counted. The right and bottom edges are exclusive: a box from 278 to 294 covers 16
        // rows.
        int ink = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                ink += std::memcmp(stats->picture->PixelAt(x, y), stats->source->PixelAt(x, y), 3) != 0;
        return ink;
    }

    void TearDown() override
    {
        manager.reset();
        std::filesystem::remove(kFontFile);
    }

    bool ChooserShown() const { return manager->GetLayer(kWindowAmountChooser)->IsShown(); }

    // A click on a control of the shown chooser.
    bool ClickChooser(int control)
    {
        // The regions are relative to the chooser's origin. The click lands one pixel inside the
        // region's top left corner, and the result is false if no region has this control.
        for (const auto& region : chooser->regions)
            if (region->cellId == control)
                return manager->OnAmountChooserClick(chooser->originX + region->x0 + 1,
                                                     chooser->originY + region->y0 + 1);
        return false;
    }

    // Owns the windows; the two pointers below only borrow them and must not be used after the
    // manager is reset.
    std::unique_ptr<InterfaceManager> manager;
    StatsWindow* stats = nullptr;
    ManagedAmountChooser* chooser = nullptr;
};

TEST_F(InventoryPage, BackpackRowsShowIconsAndNames)
{
    EXPECT_GT(Ink(12, 278, 28, 294), 100) << "the bread's small icon";
    EXPECT_GT(Ink(29, 278, 149, 294), 10) << "the bread's name";
    // Rows are 17 pixels apart and the boxes 16 high: row 0 starts at 278, the empty row 1 at 295
    // and the arrows' row 2 at 312.
    EXPECT_EQ(Ink(12, 295, 149, 311), 0) << "an empty row draws nothing";
    EXPECT_GT(Ink(29, 312, 149, 328), 10) << "the arrows' name";
    EXPECT_GT(Ink(44, 216, 120, 230), 10) << "the encumbrance";

    // Another page shows the skin picture alone.
    stats->SetPage(StatsWindow::kPageSkills);
    stats->Draw();
    EXPECT_EQ(Ink(0, 0, stats->width, stats->height), 0);
}

TEST_F(InventoryPage, ActiveWeaponsAndTheShownBackpackPageAreMarked)
{
    // The frame round weapon square w (2 pixels wide) and the strip at
    // backpack page p's button.
    const auto frame = [this](int w) {
        // Squares are 44 pixels apart and 40 wide. The top edge gives 40 * 2 = 80 pixels and the
        // left edge 2 * 38 = 76, so a marked square counts 156, with the 2 by 2 corner counted in
        // both.
        const int x = 10 + 44 * w;
        return Ink(x, 232, x + 40, 234) + Ink(x, 232, x + 2, 270);
    };
    const auto strip = [this](int p) {
        const int top[] = {287, 313, 339, 364, 389};
        return Ink(172, top[p], 188, top[p] + 14);
    };
    std::array<std::uint8_t, StatsWindow::kWeaponRecords * kItemRecordSize> weapons{};
    const struct {
        std::int32_t active[StatsWindow::kWeaponRecords];
        int page;
    } cases[] = {{{0, 0, 0, 0}, 0}, {{0, 1, 0, 0}, 2}, {{1, 0, 0, 1}, 4}};
    // The cases share one panel, so each also shows that the marks of the case before are gone
    // after the next draw.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        stats->SetWeaponRecords(weapons.data(), c.active);
        stats->SetBackpackPage(c.page);
        stats->Draw();
        for (int w = 0; w < StatsWindow::kWeaponRecords; ++w) {
            if (c.active[w] != 0)
                EXPECT_EQ(frame(w), 40 * 2 + 2 * 38) << "weapon " << w;
            else
                EXPECT_EQ(frame(w), 0) << "weapon " << w;
        }
        // The shown page's strip must differ from the skin in every pixel, 16 * 14 = 224, and the
        // other four in none.
        for (int p = 0; p < 5; ++p)
            EXPECT_EQ(strip(p), p == c.page ? 16 * 14 : 0) << "page " << p;
    }
}

TEST_F(InventoryPage, AStackOnAnEmptySlotAsksHowManyGo)
{
    // The first press picks up the arrows from slot 42 and the second drops them on empty slot 44.
    // The chooser opens at the whole stack, 5, and two clicks on Down bring it to 3.
    ASSERT_TRUE(PressRow(2));
    ASSERT_TRUE(manager->IsDragging());
    ASSERT_TRUE(PressRow(4));
    ASSERT_TRUE(ChooserShown());
    EXPECT_EQ(chooser->GetValue(), 5);
    EXPECT_EQ(chooser->target.index, 44);
    ASSERT_NE(dynamic_cast<QuantityChooserWindow*>(chooser), nullptr);
    EXPECT_EQ(dynamic_cast<QuantityChooserWindow*>(chooser)->GetTitle(), "5 Arrows");

    ASSERT_TRUE(ClickChooser(ManagedAmountChooser::kControlDown));
    ASSERT_TRUE(ClickChooser(ManagedAmountChooser::kControlDown));
    EXPECT_EQ(chooser->GetValue(), 3);
    ASSERT_TRUE(ClickChooser(ManagedAmountChooser::kControlOk));
    EXPECT_FALSE(ChooserShown());
    // While an amount is chosen, the drag state is that amount, here 3, and not a plain flag.
    EXPECT_EQ(IFM_GetDragState(), 3);
    EXPECT_EQ(stats->selection.kind, InterfaceManager::kDragKindItem);
    EXPECT_EQ(stats->selection.index, 44);
    EXPECT_TRUE(manager->IsDragging()) << "the stack stays on the cursor for the move";

    // The selection actions move the chosen part of the stack.
    const WindowActionHooks saved = WindowActions();
    g_moves.clear();
    // Replaces the sending of requests with a recorder that keeps just the item moves. It captures
    // nothing and writes to g_moves, which is why that list stands at file level and is emptied
    // first.
    WindowActions().sendRequest = [](WindowRequest request, const WindowRequestValues& values) {
        if (request == kRequestMoveItem) g_moves.push_back(values);
    };
    SelectionReport report;
    int kind = 0, fromBar = 0, dropped = 0;
    // The index comes back as the result and the other three values through the pointers; together
    // they form the report the selection actions work from.
    report.index = IFM_GetSelectionInfo(&kind, &fromBar, &dropped);
    report.slotKind = kind;
    report.dropped = dropped != 0;
    InterfaceSelectionEffects effects;
    LastSelection last;
    ActOnSelection(report, effects, last);
    // The hooks are put back before the next ASSERT, which would leave the test on failure and let
    // the recorder stay in place for later tests.
    WindowActions() = saved;
    ASSERT_EQ(g_moves.size(), 1u);
    EXPECT_EQ(g_moves[0].a, 44);
    // The source is slot 42, which is 40 plus the arrows' row 2; the move goes to 44 with the
    // chosen count of 3.
    EXPECT_EQ(g_moves[0].b, 42);
    EXPECT_EQ(g_moves[0].c, 3);
    EXPECT_EQ(stats->selection.index, -1) << "the acted-on drop is cleared";

    // A new drag has no chosen amount: it moves the whole.
    manager->BeginDrag(131, InterfaceManager::kDragKindItem, 42, 0, 0, 0);
    EXPECT_EQ(IFM_GetDragState(), 0);
}

TEST_F(InventoryPage, AVaultStackOnAnEmptySlotAsksHowManyGo)
{
    Backpack vault;
    vault.Put(3, "6 Gems", 140, 6);
    vault.Put(5, "Ring", 141, 0);
    // Only the first 8 records are handed over, so row 30 of the last case has no vault item
    // behind it and must not ask.
    WriteVaultItems(*manager->GetDataStore(), vault.records.data(), 8);
    const struct {
        int row;
        bool asks;
        int value;
    } cases[] = {{3, true, 6}, {5, false, 0}, {30, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Hides the chooser and clears the selection, so that what a case finds was set by its own
        // drop and not by the one before.
        manager->ShowWindow(kWindowAmountChooser, false);
        stats->selection = {};
        manager->BeginDrag(140, 57, c.row, 1, 0, 0);
        ASSERT_TRUE(PressRow(4));
        EXPECT_EQ(ChooserShown(), c.asks);
        if (!c.asks) {
            EXPECT_EQ(stats->selection.index, 44) << "the drop marks the target slot";
            continue;
        }
        EXPECT_EQ(chooser->GetValue(), c.value);
        EXPECT_EQ(dynamic_cast<QuantityChooserWindow*>(chooser)->GetTitle(), "6 Gems");
        ASSERT_TRUE(ClickChooser(ManagedAmountChooser::kControlDown));
        ASSERT_TRUE(ClickChooser(ManagedAmountChooser::kControlOk));
        // One click on Down takes the six gems to 5, which becomes the dragged amount.
        EXPECT_EQ(IFM_GetDragState(), 5);
        EXPECT_EQ(stats->selection.index, 44);
    }
}

TEST_F(InventoryPage, OtherDropsMarkTheTargetSlot)
{
    const struct {
        int from;
        int to;
        const char* what;
    } cases[] = {
        {0, 4, "an item without a count"},
        {2, 0, "a stack on a filled slot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Ends the drag left from the case before, so that the first press picks an item up rather
        // than dropping one.
        manager->CancelDrag(kSelectionDrag);
        stats->selection = {};
        ASSERT_TRUE(PressRow(c.from));
        ASSERT_TRUE(PressRow(c.to));
        EXPECT_FALSE(ChooserShown());
        EXPECT_EQ(stats->selection.index, 40 + c.to);
    }
}

TEST_F(InventoryPage, CancelAndAZeroValueMoveNothing)
{
    ASSERT_TRUE(PressRow(2));
    ASSERT_TRUE(PressRow(4));
    ASSERT_TRUE(ChooserShown());
    // Cleared here so that the -1 at the end shows that neither OK at zero nor Cancel marked a
    // slot.
    stats->selection = {};
    chooser->SetRange(0, 5, 0);
    ASSERT_TRUE(ClickChooser(ManagedAmountChooser::kControlOk));
    EXPECT_TRUE(ChooserShown()) << "no amount to move";
    ASSERT_TRUE(ClickChooser(ManagedAmountChooser::kControlCancel));
    EXPECT_FALSE(ChooserShown());
    EXPECT_EQ(stats->selection.index, -1);
    EXPECT_FALSE(manager->OnAmountChooserClick(5, 5)) << "no control there";
}

TEST_F(InventoryPage, TheChooserStaysOnTheScreenAndMoneyDragsItsAmount)
{
    AmountChooserRequest request;
    // Close to the bottom right corner of a 1024 by 768 screen, where the chooser would not fit.
    // It is moved back until its right and bottom edges meet the screen's.
    request.x = 1020;
    request.y = 760;
    request.maximum = 50;
    request.value = 7;
    request.targetKind = 43;
    request.targetIndex = 30;
    request.moneyMode = 2;
    manager->OpenAmountChooser(request);
    ASSERT_TRUE(ChooserShown());
    int32_t x = 0, y = 0;
    manager->GetLayer(kWindowAmountChooser)->GetPosition(x, y);
    EXPECT_EQ(x, 1024 - chooser->width);
    EXPECT_EQ(y, 768 - chooser->height);

    ASSERT_TRUE(ClickChooser(ManagedAmountChooser::kControlOk));
    const DragIcon* drag = manager->GetDragIcon();
    EXPECT_EQ(drag->selection.kind, 43);
    // The drag keeps the kind of the request, 43, but not its index of 30: with money mode 2 it
    // carries 502. The unchanged value of 7 becomes the dragged amount.
    EXPECT_EQ(drag->selection.index, 502);
    EXPECT_EQ(IFM_GetDragState(), 7);
    EXPECT_FALSE(ChooserShown());
    manager->CancelDrag(kSelectionDrag);
    EXPECT_EQ(IFM_GetDragState(), 0) << "a cancelled drag drags no amount";
}

// The vault asks the character panel for a dragged inventory item's count.
TEST_F(InventoryPage, AnInventoryStackDroppedOnTheVaultAsksHowManyGo)
{
    auto* vault = dynamic_cast<VaultWindow*>(manager->GetTemplateWindow(kWindowVault));
    ASSERT_NE(vault, nullptr);
    ListBox* list = ControlCast::AsListBox(vault->FindControlById(VaultWindow::kListControl));
    ASSERT_NE(list, nullptr);
    Backpack stored;
    WriteVaultItems(*manager->GetDataStore(), stored.records.data(), 10);
    manager->ShowWindow(kWindowVault, true);
    list->Update();
    // Adds up nested positions, the window on the screen, the list in it and the cell's label in
    // the list, then goes two pixels in so that the press falls inside the label.
    const UIPoint point = vault->GetScreenPosition() + list->GetPosition() + list->GetCellLabel(3, 1)->GetPosition() +
                          UIPoint{2, 2};
    // Slot 42 holds the five arrows and asks; slot 40 holds the bread, whose count is 0, and
    // doesn't.
    const struct {
        int slot;
        bool asks;
    } cases[] = {{42, true}, {40, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        manager->ShowWindow(kWindowValueChooser, false);
        manager->BeginDrag(131, InterfaceManager::kDragKindItem, c.slot, 0, 0, 0);
        vault->OnLeftButtonDown(point);
        EXPECT_EQ(manager->IsWindowShown(kWindowValueChooser), c.asks);
        if (c.asks) {
            // The chooser's upper limit is the count of the dragged stack, kept in the data store
            // as a float.
            EXPECT_EQ(manager->GetDataStore()->FindNumber("value_chooser_max_qty")->value, 5.0f);
        }
    }
}

}  // namespace
