// The demo installation's creature tables against its figure set: every
// creature the demo service can show has a model whose figure loads.

#include <gtest/gtest.h>

#include <string>

#include "game/figures/instances/figure_table.h"
#include "game/figures/templates/figure_template.h"
#include "game/objects/records/record_accessors.h"
#include "game/world/tables/creature_tables.h"
#include "game/world/tables/game_records.h"
#include "tests/game/figures/demo_figure_set.h"

namespace {

class DemoCreatureModels : public DemoFigureSet {
protected:
    void SetUp() override
    {
        DemoFigureSet::SetUp();
        ClearGameRecords();
    }
    void TearDown() override
    {
        ClearGameRecords();
        DemoFigureSet::TearDown();
    }
};

TEST_F(DemoCreatureModels, EveryCreatureRowNamesAModelWhoseFigureLoadsAndIsBuilt)
{
    ASSERT_TRUE(LoadCreatureTables(false)) << "a model of monnifs.csv did not register";
    int iCreatures = 0;
    for (int iMonster = 1; iMonster < kMonsterRecords; ++iMonster) {
        const std::string kName = MonsterRecordTable()[static_cast<std::size_t>(iMonster)].name;
        if (kName.empty())
            continue;
        ++iCreatures;
        const int iModel = GetMonsterNif(iMonster, true);
        ASSERT_NE(iModel, 0) << kName << " has no model";
        EXPECT_TRUE(IsFigureTemplateUsable(iModel)) << kName;
        FigureTemplate* pkTemplate = GetFigureTemplate(iModel);
        ASSERT_NE(pkTemplate, nullptr) << kName;
        EXPECT_TRUE(pkTemplate->IsLoaded()) << kName << ": " << pkTemplate->GetPath();
        EXPECT_NE(CreateFigure(iModel, GetMonsterModelScale(iMonster, true) * 0.01f, false, 0, 0), 0) << kName;
    }
    // The demo service shows creatures 1 to 3.
    EXPECT_GE(iCreatures, 3);
    EXPECT_FALSE(FigureDataErrorSeen());
}

}  // namespace
