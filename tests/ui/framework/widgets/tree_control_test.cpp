/*
 * Checks the tree widget that turns a flat three-column table into an outline of groups, subgroups
 * and items. The fixture registers font and templates, appends table rows, builds a tree through
 * the factory and presses the mouse at computed pixels. The tests read back the listed entries,
 * the row widgets and the click counts of the owning window. Opening a group moves the rows below
 * it, so the order of presses matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/ui/framework/support/fixed_font.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/factory/template_widget_factory.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/check_box.h"
#include "ui/framework/widgets/icons/icon.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/lists/list_table.h"
#include "ui/framework/widgets/tree/tree_control.h"

namespace {

// Counts the notifications of the tree, so that a press that only opens a group can be told from
// one that selects an item.
class TreeWindow : public UIWindowBase {
public:
    TreeWindow() : UIWindowBase(12, 300, 300) { SetVisible(true); }
    void OnControlClick(UIControl*) override { ++clicks; }
    void OnControlRightClick(UIControl*) override { ++rightClicks; }
    int clicks = 0;
    int rightClicks = 0;
};

struct TreeFixture : ::testing::Test {
    TreeFixture() : kSource(3, 50, false)
    {
        kStore.AddFont("fixed", std::make_unique<FixedFont>(8, 10));
        auto spIcon = std::make_unique<IconTemplate>();
        spIcon->size = {16, 16};
        kStore.AddTemplate<IconTemplate>("icon", std::move(spIcon));
        auto spBox = std::make_unique<CheckBoxTemplate>();
        spBox->size = {12, 12};
        kStore.AddTemplate<CheckBoxTemplate>("box", std::move(spBox));
        auto spTree = std::make_unique<TreeControlTemplate>();
        CopyName32(spTree->checkBoxTemplate, "box");
        CopyName32(spTree->iconTemplate, "icon");
        CopyName32(spTree->fontName, "fixed");
        // A row is 18 pixels high: the 16-pixel icon plus this padding, as the 10-pixel font is
        // not taller than the icon. Box relies on that height.
        spTree->linePadding = 2;
        spTree->offsetX = 2;
        kStore.AddTemplate<TreeControlTemplate>("tree", std::move(spTree));
    }

    // One source row: icon, text and kind, value.
    void Row(int iIcon, const char* pcText, int iKind, int iValue = -1)
    {
        // Read once, because the first SetCell already adds the row and a later RowCount would put
        // columns 1 and 2 one row lower.
        const int iRow = kSource.RowCount();
        ListCellData kCell;
        kCell.row = iRow;
        kCell.column = 0;
        kCell.iconId = iIcon;
        kSource.SetCell(kCell);
        kCell.column = 1;
        kCell.text = pcText;
        kCell.value = iKind;
        kSource.SetCell(kCell);
        kCell.column = 2;
        kCell.text = "";
        kCell.value = iValue;
        kSource.SetCell(kCell);
    }

    // The tree gets plain pointers to kSource and kWindow, so it must not outlive the fixture.
    // Clearing the change marks after the first Update lets a later Update react to newly added
    // rows only.
    std::unique_ptr<TreeControl> Make(int iHeight = 180)
    {
        auto spTree =
            kFactory.CreateTreeControl("tree", 5, {0, 0}, {200, iHeight}, 0, 0, 100, 80, 40, &kSource, &kWindow);
        spTree->Update();
        kSource.ClearChanged();
        return spTree;
    }

    static std::vector<std::string> Texts(const TreeControl& kTree)
    {
        std::vector<const TreeEntry*> kEntries;
        kTree.CopyEntries(kEntries);
        std::vector<std::string> kTexts;
        for (const TreeEntry* pkEntry : kEntries)
            kTexts.push_back(pkEntry->text);
        return kTexts;
    }

    // A point on the check box of a row (a subgroup's is indented).
    static UIPoint Box(int iRow, int iIndent = 0) { return {3 + iIndent, iRow * 18 + 3}; }

    UITemplateStore kStore;
    TemplateWidgetFactory kFactory{kStore};
    ListTable kSource;
    TreeWindow kWindow;
};

TEST_F(TreeFixture, OutlineFromKindsAndOrdinals)
{
    // Kind -1 starts a group, -2 is an item in it, -3 a subgroup and -4 an item of the subgroup;
    // 99 is listed as an item too.
    Row(0, "g1", -1);
    Row(5, "i1", -2, 7);
    Row(6, "i2", -2);
    Row(0, "s1", -3);
    Row(8, "s1i", -4);
    Row(0, "g2", -1);
    Row(9, "g2i", -2);
    Row(4, "g2j", 99);
    auto spTree = Make();
    EXPECT_EQ(Texts(*spTree), (std::vector<std::string>{"g1", "g2"}));
    EXPECT_FALSE(spTree->IsScrollbarShown());

    spTree->OnLeftButtonDown(Box(0));
    EXPECT_EQ(Texts(*spTree), (std::vector<std::string>{"g1", "i1", "i2", "s1", "g2"}));
    EXPECT_FALSE(spTree->GetRow(0).box->IsChecked()) << "an open group is not checked";
    EXPECT_EQ(spTree->GetRow(3).box->GetPosition().x, 10) << "subgroups are indented";
    EXPECT_EQ(kWindow.clicks, 0) << "opening notifies nobody";
    // Opening s1 puts s1i into row 4 and pushes g2 down to row 5, where the next press has to aim.
    spTree->OnLeftButtonDown(Box(3, 8));
    spTree->OnLeftButtonDown(Box(5));
    EXPECT_EQ(Texts(*spTree), (std::vector<std::string>{"g1", "i1", "i2", "s1", "s1i", "g2", "g2i", "g2j"}));

    std::vector<const TreeEntry*> kEntries;
    spTree->CopyEntries(kEntries);
    // Pairs of entry index and expected key. Keys count the items of a group from 0 and pass over
    // the subgroup heading, so s1i gets 2; in g2 they start again.
    const std::pair<int, int> akKeys[] = {{1, 0}, {2, 1}, {4, 2}, {6, 0}, {7, 1}};
    for (const auto& [iEntry, iKey] : akKeys)
        EXPECT_EQ(kEntries[static_cast<size_t>(iEntry)]->key, iKey) << iEntry;
    EXPECT_EQ(spTree->GetRow(1).column2->GetNarrowText(), "7");
    EXPECT_EQ(spTree->GetRow(2).column2->GetNarrowText(), "");
    EXPECT_EQ(spTree->GetRow(1).icon->GetIconId(), 5);
}

TEST_F(TreeFixture, SelectingItemsAndRightClicks)
{
    Row(0, "g1", -1);
    Row(0, "no icon", -2);
    Row(3, "icon", -2);
    auto spTree = Make();
    spTree->OnLeftButtonDown(Box(0));
    EXPECT_FALSE(spTree->GetRow(1).icon->IsVisible()) << "icon 0 shows none";
    EXPECT_TRUE(spTree->GetRow(2).icon->IsVisible());

    // x 30 is right of the 16-pixel icon, so this selects the row without an icon press; x 4
    // further down hits the icon.
    EXPECT_TRUE(spTree->OnLeftButtonDown({30, 18 + 3}));
    EXPECT_EQ(spTree->GetSelected(), 1);
    EXPECT_FALSE(spTree->ClickedIcon());
    ASSERT_NE(spTree->GetSelectedEntry(), nullptr);
    EXPECT_STREQ(spTree->GetSelectedEntry()->text, "no icon");
    EXPECT_TRUE(spTree->OnLeftButtonDown({4, 36 + 3}));
    EXPECT_TRUE(spTree->ClickedIcon());
    EXPECT_EQ(kWindow.clicks, 2);

    // Empty space below the rows: no hit, selection kept.
    EXPECT_FALSE(spTree->OnRightButtonDown({30, 150}));
    EXPECT_EQ(spTree->GetSelected(), 2);
    EXPECT_TRUE(spTree->OnRightButtonDown({30, 18 + 3}));
    EXPECT_EQ(spTree->GetSelected(), 1);
    EXPECT_EQ(kWindow.rightClicks, 1);

    // A changed source closes the groups and clears the selection.
    Row(0, "g2", -1);
    spTree->Update();
    EXPECT_EQ(spTree->GetSelected(), -1);
    EXPECT_EQ(Texts(*spTree), (std::vector<std::string>{"g1", "g2"}));
}

TEST_F(TreeFixture, RowHeightAddsTheFontOnlyToAShorterIcon)
{
    // Font height and expected row height. Fonts of 12 and 16 fit beside the icon, giving 16 + 2 =
    // 18; a font of 20 is taller and is added, giving 16 + 20 + 2 = 38.
    const std::pair<int, int> akCases[] = {{12, 18}, {16, 18}, {20, 38}};
    for (const auto& [iFont, iRowHeight] : akCases) {
        kStore.AddFont("fixed", std::make_unique<FixedFont>(8, iFont));
        auto spTree = Make(190);
        EXPECT_EQ(spTree->GetRowHeight(), iRowHeight) << iFont;
        EXPECT_EQ(spTree->GetRowCount(), 190 / iRowHeight) << iFont;
    }
}

TEST_F(TreeFixture, ManyEntriesShowTheScrollbarAndMissingSourceStaysEmpty)
{
    Row(0, "g", -1);
    for (int i = 0; i < 12; ++i)
        Row(1, "item", -2);
    auto spTree = Make(90);
    spTree->OnLeftButtonDown(Box(0));
    EXPECT_EQ(spTree->GetRowCount(), 5);
    EXPECT_TRUE(spTree->IsScrollbarShown());
    // Row 4 holds an item, and only headings have a check box, so text and box must not both be
    // visible.
    EXPECT_FALSE(spTree->GetRow(4).column1->IsVisible() && spTree->GetRow(4).box->IsVisible());

    auto spEmpty = kFactory.CreateTreeControl("tree", 5, {0, 0}, {200, 90}, 0, 0, 100, 80, 40, nullptr, nullptr);
    spEmpty->Update();
    std::vector<const TreeEntry*> kEntries;
    spEmpty->CopyEntries(kEntries);
    EXPECT_TRUE(kEntries.empty());
    EXPECT_FALSE(spEmpty->OnRightButtonDown({30, 3}));
    EXPECT_EQ(kFactory.CreateTreeControl("none", 5, {0, 0}, {200, 90}, 0, 0, 100, 80, 40, nullptr, nullptr), nullptr);
}

}  // namespace
