// The demo installation's creature tables against its figure set: every
// creature the demo service can show has a model whose figure loads.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/object_entry.h"
#include "game/figures/templates/figure_template.h"
#include "game/figures/templates/monster_models.h"
#include "game/play/setup/play_start.h"
#include "game/state/records/game_records.h"
#include "game/state/records/record_accessors.h"
#include "game/state/table/game_object_table.h"
#include "game/world/tables/creature_tables.h"
#include "tests/game/figures/demo_figure_set.h"

namespace {

// The vertices a figure draws: those of its meshes not hidden on the way down.
int DrawnVertices(NiAVObject* pkObject)
{
    if (pkObject == nullptr || pkObject->GetAppCulled())
        return 0;
    if (const auto* pkMesh = NiDynamicCast<NiGeometry>(pkObject))
        return pkMesh->GetModelData() ? pkMesh->GetModelData()->GetVertexCount() : 0;
    int iCount = 0;
    if (auto* pkNode = NiDynamicCast<NiNode>(pkObject)) {
        for (uint32_t i = 0; i < pkNode->GetArrayCount(); ++i)
            iCount += DrawnVertices(pkNode->GetChildAt(i));
    }
    return iCount;
}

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

// A creature's figure shows the parts its monster row picks: every creature,
// the demo character's row among them, keeps a visible body however many
// figures of the model were built before it.
TEST_F(DemoCreatureModels, EveryCreatureFigureShowsItsBody)
{
    ASSERT_TRUE(LoadCreatureTables(false));
    InitGameObjectTable();
    int iFigures = 0;
    for (int iRound = 0; iRound < 2; ++iRound) {
        for (int iMonster = 1; iMonster < kMonsterRecords; ++iMonster) {
            const std::string kName = MonsterRecordTable()[static_cast<std::size_t>(iMonster)].name;
            if (kName.empty())
                continue;
            const std::int32_t id = CreateGameObject(kCreatureKind);
            MarkGameObjectInUse(id);
            GetGameObject(id).monsterId = iMonster;
            GetGameObject(id).nifModel = GetMonsterNif(iMonster, true);
            const int iFigure = BuildGameObjectFigure(id);
            ASSERT_NE(iFigure, 0) << kName;
            EXPECT_GT(DrawnVertices(GetFigureRoot(iFigure)), 0) << kName << " in round " << iRound;
            ++iFigures;
        }
    }
    EXPECT_GE(iFigures, 8);
    FreeGameObjectTable();
}

}  // namespace
