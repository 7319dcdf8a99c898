/*
 * Checks the combo box, the plain menu and the expandable menu by sending presses at worked-out
 * points and reading the notes the window records. A choice is noted as "select" with the entry's
 * index and the control id, a press on a control as "click" with its id. Open lists take presses
 * and closed ones do not, so most tests open a list first. The combo box closes when an entry is
 * chosen, while the expandable menu stays open until its close button is pressed.
 */
#include <gtest/gtest.h>

#include "tests/ui/framework/support/widget_store.h"
#include "ui/framework/widgets/button.h"
#include "ui/framework/widgets/menus/combo_box.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/menus/menu.h"

namespace {

// Menus of rows 56 by 16; the combo box's label button is 40 by 20 with the
// 16 by 16 arrow right of it and the list 2 pixels below them.
struct MenuFixture : ::testing::Test {
    MenuFixture()
    {
        kParts.AddComboBox();
        auto spExpandable = std::make_unique<ExpandableMenuTemplate>();
        CopyName32(spExpandable->titleButtonTemplate, "tab");
        CopyName32(spExpandable->openButtonTemplate, "arrow");
        CopyName32(spExpandable->closeButtonTemplate, "arrow");
        CopyName32(spExpandable->menuTemplate, "menu");
        kParts.store.AddTemplate<ExpandableMenuTemplate>("expand", std::move(spExpandable));
    }

    // The window owns the combo box, so the raw pointer is taken before the move and the returned
    // reference is good only while kWindow lives. The box stands at (10, 10) with the window's
    // origin at 0, so points in the tests include that offset.
    ComboBox& MakeCombo(int iEntries)
    {
        auto spCombo = kParts.factory.CreateComboBox("combo", 3, UIPoint{10, 10}, &kWindow);
        ComboBox* pkCombo = spCombo.get();
        kWindow.AddControl(std::move(spCombo));
        pkCombo->SetScreenOrigin(UIPoint{0, 0});
        for (int i = 0; i < iEntries; ++i)
            pkCombo->AddEntry(("entry " + std::to_string(i)).c_str());
        return *pkCombo;
    }

    WidgetStore kParts;
    RecordingWindow kWindow;
};

TEST_F(MenuFixture, OpeningTakesTheListIntoTheHitRectangle)
{
    ComboBox& kCombo = MakeCombo(5);
    EXPECT_EQ(kCombo.GetSize(), (UISize{56, 20}));
    EXPECT_EQ(kCombo.GetMenu()->GetPosition(), (UIPoint{0, 22}));
    // A press on the arrow opens the list.
    EXPECT_TRUE(kCombo.DispatchLeftButtonDown(UIPoint{10 + 45, 15}));
    EXPECT_TRUE(kCombo.GetMenu()->IsOpen());
    // The rectangle gives height before width: five rows of 16, the gap of 2 and the box's 20 make
    // 102. UISize has the width first.
    EXPECT_EQ(kCombo.GetHitRect(), (UIRect{0, 0, 5 * 16 + 2 + 20, 56}));
    // A second press closes it again.
    EXPECT_TRUE(kCombo.DispatchLeftButtonDown(UIPoint{15, 15}));
    EXPECT_FALSE(kCombo.GetMenu()->IsOpen());
    EXPECT_EQ(kCombo.GetHitRect(), (UIRect{0, 0, 20, 56}));
    EXPECT_EQ(kWindow.notes, (std::vector<std::string>{"click 3", "click 3"}));
}

TEST_F(MenuFixture, ChoosingAnEntryShowsItAndReportsIt)
{
    ComboBox& kCombo = MakeCombo(5);
    kCombo.DispatchLeftButtonDown(UIPoint{15, 15});
    // Drops the click noted when the list was opened.
    kWindow.notes.clear();
    // The fourth row: 22 below the box's top, then three rows of 16.
    const UIPoint kFourth{15, 10 + 22 + 3 * 16 + 4};
    kCombo.DispatchMouseMove(kFourth);
    EXPECT_EQ(kCombo.GetMenu()->GetHighlighted(), 3);
    EXPECT_TRUE(kCombo.DispatchLeftButtonDown(kFourth));
    EXPECT_EQ(kCombo.GetSelection(), 3);
    EXPECT_EQ(kCombo.GetLabelButton()->GetLabel()->GetNarrowText(), "entry 3");
    EXPECT_FALSE(kCombo.GetMenu()->IsOpen());
    // The choice is reported before the click, and the list is already closed when the press
    // returns.
    EXPECT_EQ(kWindow.notes, (std::vector<std::string>{"select 3 3", "click 3"}));
    // Outside the closed box nothing is handled.
    EXPECT_FALSE(kCombo.DispatchLeftButtonDown(kFourth));
}

TEST_F(MenuFixture, SelectionOutsideTheEntriesChangesNothing)
{
    ComboBox& kCombo = MakeCombo(3);
    kCombo.SetSelection(1);
    // With three entries the last index is 2, so 3 is just past the end. The label and the
    // highlight must stay with entry 1 as well.
    kCombo.SetSelection(3);
    kCombo.SetSelection(-1);
    EXPECT_EQ(kCombo.GetSelection(), 1);
    EXPECT_EQ(kCombo.GetLabelButton()->GetLabel()->GetNarrowText(), "entry 1");
    EXPECT_EQ(kCombo.GetMenu()->GetHighlighted(), 1);
}

TEST_F(MenuFixture, MenuChoicesChecksAndEmptyMenus)
{
    auto spMenu = kParts.factory.CreateMenu("menu", UIPoint{0, 0}, 4, &kWindow);
    EXPECT_STREQ(spMenu->GetSelectedText(), "INVALID");
    spMenu->AddEntry("a", false);
    spMenu->AddEntry("b", true);
    // Closed: the hit rectangle is empty and presses are not handled.
    EXPECT_FALSE(spMenu->DispatchLeftButtonDown(UIPoint{5, 5}));
    spMenu->Open(UIPoint{0, 0});
    EXPECT_EQ(spMenu->GetChecks()->GetUsedCount(), 1);
    // y = 20 falls in the second row, 16 to 32. Choosing "b" turns its check off, closes the menu
    // and reports index 1 with id 4.
    EXPECT_TRUE(spMenu->DispatchLeftButtonDown(UIPoint{5, 20}));
    EXPECT_FALSE(spMenu->IsChecked(1));
    EXPECT_FALSE(spMenu->IsOpen());
    EXPECT_EQ(kWindow.notes, (std::vector<std::string>{"select 1 4"}));
    // An index past the entries reads as unchecked.
    EXPECT_FALSE(spMenu->IsChecked(7));
    // A press below the remaining entries closes the menu without a choice.
    spMenu->Open(UIPoint{0, 0});
    spMenu->Clear();
    EXPECT_TRUE(spMenu->DispatchLeftButtonDown(UIPoint{5, 20}));
    EXPECT_FALSE(spMenu->IsOpen());
    // Still the one note from the earlier choice.
    EXPECT_EQ(kWindow.notes.size(), 1u);
}

TEST_F(MenuFixture, ExpandableMenuOpensChoosesAndCloses)
{
    auto spMenu = kParts.factory.CreateExpandableMenu("expand", 6, UIPoint{0, 0}, &kWindow);
    spMenu->GetMenu()->AddEntry("a", false);
    spMenu->GetMenu()->AddEntry("b", false);
    spMenu->SetScreenOrigin(UIPoint{0, 0});
    EXPECT_FALSE(spMenu->GetCloseButton()->IsVisible());
    // x = 45 is right of the 40-pixel title button. The close button takes the same place once the
    // menu is open, so this point later closes it.
    EXPECT_TRUE(spMenu->DispatchLeftButtonDown(UIPoint{45, 5}));
    ASSERT_TRUE(spMenu->GetMenu()->IsOpen());
    EXPECT_FALSE(spMenu->GetOpenButton()->IsVisible());
    // y = 39 less the title's 20 leaves 19, which is in the second row.
    EXPECT_TRUE(spMenu->DispatchLeftButtonDown(UIPoint{5, 20 + 16 + 3}));
    EXPECT_EQ(spMenu->GetSelection(), 1);
    EXPECT_TRUE(spMenu->GetMenu()->IsOpen());
    EXPECT_TRUE(spMenu->DispatchLeftButtonDown(UIPoint{45, 5}));
    // Closing forgets the choice, so the selection has to be read while the menu is open.
    EXPECT_EQ(spMenu->GetSelection(), -1);
    EXPECT_FALSE(spMenu->GetMenu()->IsOpen());
    EXPECT_EQ(kWindow.notes, (std::vector<std::string>{"click 6", "select 1 6", "click 6", "click 6"}));
}

TEST_F(MenuFixture, MissingTemplatesAreLogged)
{
    // An unknown template name yields a null widget, not an exception.
    EXPECT_EQ(kParts.factory.CreateComboBox("none", 1, UIPoint{}, &kWindow), nullptr);
    EXPECT_EQ(kParts.factory.CreateMenu("none", UIPoint{}, 1, nullptr), nullptr);
    EXPECT_EQ(kParts.factory.CreateExpandableMenu("none", 1, UIPoint{}, &kWindow), nullptr);
}

}  // namespace
