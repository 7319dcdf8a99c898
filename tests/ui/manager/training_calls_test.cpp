/*
 * Tests the trainer lists, the recipe realm and the champion subclass data, each passed in by a
 * call and read back from the interface. Trainer rows end up in two separate tables of the data
 * store, the realm in the manager, and subclass data in a window that also keeps the player's
 * selection. That selection comes back as one packed number and lasts only as long as the subclass
 * stays the same.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "tests/support/game_interface.h"
#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/ifm_champion.h"
#include "ui/manager/calls/ifm_training.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/options/champion_subclass_window.h"
#include "util/text_table/list_model.h"

namespace {

// Values start at 1 because a row with value 0 gets no table row. Entries from iCount on keep
// their defaults, and iCount must not exceed the array size.
void FillRows(TrainerListRow (&rows)[kTrainerListEntries], const char* pcPrefix, int iCount)
{
    for (int i = 0; i < iCount; ++i) {
        std::snprintf(rows[i].name, sizeof(rows[i].name), "%s %d", pcPrefix, i);
        rows[i].value = i + 1;
    }
}

class TrainingCalls : public ::testing::Test {
protected:
    void SetUp() override { manager = MakeGameInterface(); }

    int Rows(const char* pcList) { return manager->GetDataStore()->FindList(pcList)->RowCount(); }

    std::unique_ptr<InterfaceManager> manager;
};

TEST_F(TrainingCalls, EachTrainerListFillsItsOwnTable)
{
    TrainerListRow akSkills[kTrainerListEntries];
    FillRows(akSkills, "Sword", 3);
    TrainerListRow akRealm[kTrainerListEntries];
    FillRows(akRealm, "Lore", 5);
    // Takes the cost from the fifth skill, so five filled entries give four rows.
    akRealm[4].value = 0;

    IFM_SetTrainSkills(akSkills);
    EXPECT_EQ(Rows("train_skills"), 3);
    EXPECT_EQ(Rows("train_realm"), 0) << "the realm list waits for its own call";
    IFM_SetTrainRealmSkills(akRealm);
    EXPECT_EQ(Rows("train_realm"), 4) << "a skill without a cost has no row";
    EXPECT_EQ(Rows("train_skills"), 3);

    ListCellData kCell;
    // Row 1 holds the second entry, since the skipped one comes after it.
    ASSERT_TRUE(manager->GetDataStore()->FindList("train_realm")->GetCell(kCell, 1, 0));
    EXPECT_STREQ(kCell.text, "Lore 1");
}

TEST_F(TrainingCalls, TheRecipeRealmIsKeptByTheInterface)
{
    // Each realm differs from the one before, so a call that failed to store its value would show
    // up.
    for (int iRealm : {2, 3, 1}) {
        IFM_SetRecipeRealm(iRealm);
        EXPECT_EQ(manager->recipeRealm, iRealm);
    }
}

TEST(TrainingCallsWithoutInterface, DoNothingAndGiveNeutralResults)
{
    ASSERT_EQ(InterfaceManager::Current(), nullptr);
    TrainerListRow akRows[kTrainerListEntries];
    FillRows(akRows, "Sword", 2);
    IFM_SetTrainSkills(akRows);
    IFM_SetTrainRealmSkills(akRows);
    IFM_SetRecipeRealm(2);
    // Even an empty set is passed here, and both queries below still answer -1, the same number
    // that stands for no selection.
    IFM_SetSubclassData(ChampionLineSet{});
    EXPECT_EQ(IFM_GetSubclassSelection(), -1);
    EXPECT_EQ(IFM_GetSubclassValue(), -1);
}

// The champion window is built from its template.
class SubclassCalls : public DemoManagerTest {};

// Builds two lines with one ability each. The fourth counter carries the subclass number, which
// IFM_GetSubclassValue reads back.
ChampionLineSet TwoAbilities(int iSubclass)
{
    ChampionLineSet kSet;
    kSet.counters = {3, 0, 2, iSubclass};
    for (int iLine = 0; iLine < 2; ++iLine) {
        ChampionLineGroup& kGroup = kSet.groups[static_cast<size_t>(iLine)];
        kGroup.counters[0] = 1;
        ChampionLine& kAbility = kGroup.lines[0];
        kAbility.id = iLine;
        kAbility.value = 40 + iLine;
        kAbility.flag = 2;
        kAbility.name = iLine == 0 ? "Bolt" : "Ward";
    }
    return kSet;
}

TEST_F(SubclassCalls, TheSelectionIsLineTimes256PlusAbilityAndANewSubclassClearsIt)
{
    auto* pkWindow = dynamic_cast<ChampionSubclassWindow*>(manager->GetTemplateWindow(kWindowSubclass));
    ASSERT_NE(pkWindow, nullptr);
    IFM_SetSubclassData(TwoAbilities(4));
    EXPECT_EQ(IFM_GetSubclassValue(), 4);
    EXPECT_EQ(IFM_GetSubclassSelection(), -1) << "nothing selected";

    pkWindow->ClickIcon(ChampionSubclassWindow::kFirstIcon + 1);  // line 1, ability 0
    EXPECT_EQ(IFM_GetSubclassSelection(), 2 * 256 + 1);

    IFM_SetSubclassData(TwoAbilities(4));
    EXPECT_EQ(IFM_GetSubclassSelection(), 2 * 256 + 1) << "the same subclass keeps the selection";
    // Only the subclass number differs from the previous data, so it alone causes the selection to
    // be dropped.
    IFM_SetSubclassData(TwoAbilities(5));
    EXPECT_EQ(IFM_GetSubclassValue(), 5);
    EXPECT_EQ(IFM_GetSubclassSelection(), -1);
}

}  // namespace
