// The demo installation's creature tables against the creation screen: every
// model the screen can show for a race of a realm (either gender, any face)
// has a creature row whose figure loads, so that the screen's preview
// figure is built.

#include <gtest/gtest.h>

#include "engine/start/ni_engine_start.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/templates/figure_template.h"
#include "game/figures/templates/monster_models.h"
#include "game/state/records/game_records.h"
#include "game/world/tables/creature_tables.h"
#include "tests/game/figures/demo_figure_set.h"
#include "ui/pregame/creation/class_catalog.h"
#include "ui/pregame/figures/race_model_tables.h"

namespace {

class DemoCreationFigures : public DemoFigureSet {
protected:
    static void SetUpTestSuite() {
        NiStartEngine();
        DemoFigureSet::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        DemoFigureSet::TearDownTestSuite();
        NiStopEngine();
    }
    void SetUp() override {
        DemoFigureSet::SetUp();
        ClearGameRecords();
    }
    void TearDown() override {
        ClearGameRecords();
        DemoFigureSet::TearDown();
    }
};

TEST_F(DemoCreationFigures, EveryRaceModelOfEveryRealmHasAFigure) {
    ASSERT_TRUE(LoadCreatureTables(false));
    int models = 0;
    for (int realm = 1; realm <= 3; ++realm) {
        ClassCatalog catalog;
        catalog.Build(realm);
        ASSERT_FALSE(catalog.races.empty()) << "realm " << realm;
        for (const auto& race : catalog.races) {
            for (int gender = 1; gender <= 2; ++gender) {
                for (int row = 1; row <= kModelsPerRace; ++row) {
                    const int model = ModelFromRow(race->id, row, gender);
                    if (model == 0) continue;
                    ++models;
                    for (const bool baseOnly : {true, false}) {
                        const int figure = GetMonsterNif(model, baseOnly);
                        ASSERT_NE(figure, 0) << race->name << " gender " << gender << " row " << row << " model "
                                             << model;
                        EXPECT_TRUE(IsFigureTemplateUsable(figure)) << race->name << " model " << model;
                    }
                }
            }
            // The default face of the race builds.
            const int model = ModelFromRow(race->id, 1, 1);
            EXPECT_NE(CreateFigure(GetMonsterNif(model, true), GetMonsterModelScale(model, true) * 0.01f, false, 0, 0),
                      0)
                << race->name;
        }
    }
    EXPECT_GT(models, 3 * 12);
}

}  // namespace
