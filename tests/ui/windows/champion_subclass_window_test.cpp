/*
 * Tests the champion ability tree in two layers: ChampionGrid, which works out positions,
 * brightness, connectors and size from a line set, and ChampionSubclassWindow, which shows such a
 * grid and keeps a selection. Tree builds the line sets, and Laid loads one and lays it out with
 * fixed geometry. The window instead gets its geometry from placeholder labels in the template.
 * Grid cells count from 0, while the window's selection counts from 1 so that 0 can mean nothing
 * selected.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/windows/window_fixture.h"
#include "ui/framework/widgets/icons/icon.h"
#include "ui/manager/records/champion_lines.h"
#include "ui/windows/options/champion_grid.h"
#include "ui/windows/options/champion_subclass_window.h"

namespace {

// Geometry: origin (20, 30), steps 40 across and 48 down.
constexpr const char* kChampionTemplate = R"(
  <IconTemplate><Name>plain_icon_large</Name><Size><X>32</X><Y>32</Y></Size><IconSize>1</IconSize></IconTemplate>
  <WindowTemplate><Name>vesk_subclass</Name><Width>300</Width><Height>300</Height>
    <LabelDef><Controlid>2011</Controlid><Position><X>20</X><Y>30</Y></Position><Width>4</Width><Height>4</Height></LabelDef>
    <LabelDef><Controlid>2012</Controlid><Position><X>60</X><Y>30</Y></Position><Width>4</Width><Height>4</Height></LabelDef>
    <LabelDef><Controlid>2021</Controlid><Position><X>20</X><Y>78</Y></Position><Width>4</Width><Height>4</Height></LabelDef>
  </WindowTemplate>)";

// A tree of the given lines in use; cells are added by Put.
struct Tree {
    // Counter 0 holds the points and counter 2 the number of lines in use. Reset comes first, so
    // cells that are never put stay empty.
    explicit Tree(int iLines, int iPoints = 3)
    {
        set.Reset();
        set.counters[0] = iPoints;
        set.counters[2] = iLines;
    }
    // Returns the tree so that calls can be chained. The status is 0 for missing prerequisites, 1
    // for purchased and 2 for ready to purchase.
    Tree& Put(int iLine, int iEntry, int iIcon, int iStatus, const char* pcName = "Ability")
    {
        ChampionLine& kLine = set.groups[static_cast<size_t>(iLine)].lines[static_cast<size_t>(iEntry)];
        kLine.id = iEntry;
        kLine.value = static_cast<std::int16_t>(iIcon);
        kLine.flag = static_cast<std::uint8_t>(iStatus);
        kLine.text = pcName;
        int& iCount = set.groups[static_cast<size_t>(iLine)].counters[0];
        // The line's count reaches up to its highest entry, whatever the order of the calls.
        // Put(1, 2, ...) alone gives a count of 3, with entries 0 and 1 left empty.
        iCount = std::max(iCount, iEntry + 1);
        return *this;
    }
    Tree& Narrow(int iLine)
    {
        set.groups[static_cast<size_t>(iLine)].counters[1] = 1;
        return *this;
    }
    ChampionLineSet set;
};

// Load has to come before Layout, which places the loaded lines.
ChampionGrid Laid(const Tree& kTree)
{
    ChampionGrid kGrid;
    kGrid.Load(kTree.set);
    kGrid.Layout(ChampionGeometry{{20, 30}, 40, 48});
    return kGrid;
}

TEST(ChampionGrid, NarrowLinesSitHalfAStepOver)
{
    // Line 1 is narrow: it and the line after it advance half a step.
    const ChampionGrid kGrid = Laid(Tree(4).Put(0, 0, 5, 1).Put(1, 0, 6, 1).Put(2, 0, 7, 2).Put(3, 0, 8, 0).Narrow(1));
    const int aiX[] = {20, 40, 60, 100};
    for (int l = 0; l < 4; ++l)
        EXPECT_EQ(kGrid.Icon(l, 0).position, (UIPoint{aiX[l], 30})) << l;
    // Entry 2 of this line holds no ability but still has its place, at 30 + 96 = 126.
    EXPECT_EQ(kGrid.Icon(0, 2).position.y, 30 + 2 * 48);
    // Purchased and purchasable abilities are drawn at full brightness; only status 0 is dimmed.
    EXPECT_FLOAT_EQ(kGrid.Icon(0, 0).brightness, 1.0f);
    EXPECT_FLOAT_EQ(kGrid.Icon(2, 0).brightness, 1.0f);
    EXPECT_FLOAT_EQ(kGrid.Icon(3, 0).brightness, 0.4f);
    EXPECT_FALSE(kGrid.Icon(4, 0).shown) << "an empty line shows nothing";
}

TEST(ChampionGrid, ConnectorsBetweenAbilitiesThatLeadOn)
{
    const ChampionGrid kGrid = Laid(Tree(3)
                                        .Put(0, 0, 1, 1)
                                        .Put(0, 1, 2, 2)
                                        .Put(0, 2, 3, 0)
                                        .Put(1, 1, 4, 1)
                                        .Put(2, 2, 5, 1)
                                        .Narrow(2));
    EXPECT_TRUE(kGrid.Connector(0, 0).visible);
    EXPECT_TRUE(kGrid.Connector(0, 0).lit);
    EXPECT_TRUE(kGrid.Connector(0, 1).visible);
    EXPECT_FALSE(kGrid.Connector(0, 1).lit) << "the next ability is still out of reach";
    // (1, 1) leads diagonally into the narrow line 2's next entry.
    EXPECT_TRUE(kGrid.Connector(1, 1).visible);
    EXPECT_EQ(kGrid.Connector(1, 1).kind, 2);
    EXPECT_FALSE(kGrid.Connector(0, 2).visible);
}

// Three lines give a width of 3 * 40 + 40 = 160. The longest line counts four entries, as its
// highest is 3, which gives a height of 4 * 48 + 150 = 342. The three cases cover the three status
// texts.
TEST(ChampionGrid, WindowSizeAndTooltips)
{
    const ChampionGrid kGrid = Laid(Tree(3).Put(0, 0, 1, 0, "Heal").Put(0, 1, 1, 1).Put(2, 3, 1, 2, "Ward"));
    EXPECT_EQ(kGrid.GetWindowSize(), (UISize{3 * 40 + 40, 48 * 4 + 150}));
    const struct {
        int line;
        int entry;
        const char* text;
    } akCases[] = {{0, 0, "Heal\nYou do not meet the prereqs\nto purchase this ability."},
                   {0, 1, "Ability\nYou have already purchased\nthis ability."},
                   {2, 3, "Ward\nYou have all the prereqs\nto purchase this ability."}};
    for (const auto& kCase : akCases)
        EXPECT_EQ(ChampionAbilityTooltip(kGrid.Cell(kCase.line, kCase.entry)), kCase.text);
}

TEST(ChampionWindow, SelectionTooltipsAndSubclassChange)
{
    WindowFixture kFixture(kChampionTemplate);
    ChampionSubclassWindow kWindow(kFixture.Def("vesk_subclass"), kFixture.store);
    Tree kTree(2, 7);
    kTree.Put(1, 2, 9, 2, "Ward");
    kWindow.SetChampionData(kTree.set);
    ASSERT_NE(kWindow.FindControlById(2021), nullptr);
    // The labels only mark positions and are hidden once data is set.
    EXPECT_FALSE(kWindow.FindControlById(2021)->IsVisible());
    // Cell (line 1, entry 2) has the id of the vertical placeholder.
    const int iIcon = ChampionSubclassWindow::kFirstIcon + 10 * 2 + 1;
    // Fetched by cell, because a lookup by id 2021 returns the hidden placeholder, which shares
    // the icon's id.
    const UIControl* pkIcon = kWindow.GetIconControl(1, 2);
    ASSERT_NE(pkIcon, nullptr);
    EXPECT_EQ(pkIcon->GetControlId(), iIcon);
    EXPECT_TRUE(pkIcon->IsVisible());
    EXPECT_EQ(pkIcon->GetPosition(), (UIPoint{60, 30 + 2 * 48}));
    EXPECT_FALSE(kWindow.GetIconControl(0, 0)->IsVisible());

    kWindow.ClickIcon(iIcon);
    EXPECT_EQ(kWindow.GetSelectedLine(), 2);
    EXPECT_EQ(kWindow.GetSelectedEntry(), 3);
    kWindow.ClickIcon(iIcon);
    EXPECT_EQ(kWindow.GetSelectedLine(), 0) << "a second click clears the selection";
    // The first icon is cell (0, 0), which holds no ability in this tree.
    kWindow.ClickIcon(ChampionSubclassWindow::kFirstIcon);
    EXPECT_EQ(kWindow.GetSelectedLine(), 0) << "empty cells are not selected";

    EXPECT_EQ(kWindow.GetAbilityTooltip(3, 2), "Ward\nYou have all the prereqs\nto purchase this ability.");
    EXPECT_EQ(kWindow.GetAbilityTooltip(0, 2), "");
    EXPECT_EQ(kWindow.GetAbilityTooltip(3, 11), "");

    // Selects again, since the second click above cleared the selection.
    kWindow.ClickIcon(iIcon);
    kWindow.SetChampionData(kTree.set);
    EXPECT_EQ(kWindow.GetSelectedLine(), 2) << "the same subclass keeps the selection";
    // Counter 3 tells one subclass from another; once it changes, the old selection no longer
    // applies and is dropped.
    kTree.set.counters[3] = 4;
    kWindow.SetChampionData(kTree.set);
    EXPECT_EQ(kWindow.GetSelectedLine(), 0);
}

}  // namespace
