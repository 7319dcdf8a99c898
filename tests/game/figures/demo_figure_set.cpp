#include "tests/game/figures/demo_figure_set.h"

#include <cstdlib>
#include <string>

#include "game/figures/animation/anim_node_list.h"
#include "game/figures/animation/animation_templates.h"
#include "game/figures/catalogue/figure_catalogue_tables.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/templates/figure_template.h"
#include "game/objects/settings/character_versions.h"

std::unique_ptr<TempFolder> DemoFigureSet::folder_;
bool DemoFigureSet::built_ = false;

void DemoFigureSet::SetUpTestSuite()
{
    folder_ = std::make_unique<TempFolder>();
    const std::string command = std::string(GAME_TEST_PYTHON) + " " + GAME_SOURCE_DIR + "/tools/content --out " +
                                (*folder_ / "install") + " --tools " + GAME_BINARY_DIR + "/tools " +
                                GAME_SOURCE_DIR + "/tools/content/areas/figures.toml > /dev/null";
    built_ = std::system(command.c_str()) == 0;
}

void DemoFigureSet::TearDownTestSuite()
{
    folder_.reset();
}

void DemoFigureSet::SetUp()
{
    ASSERT_TRUE(built_) << "the content pipeline could not build the figure set";
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(*folder_ / "install");
    SetSkellmoorFigures(1);
    ASSERT_GT(LoadAnimNodes("Figures/animnode.dat"), 0);
    LoadAnimationTemplates("gamedata.mpk");
}

void DemoFigureSet::TearDown()
{
    for (int i = 1; i < kFigureSlots; ++i)
        DestroyFigure(i);
    FreeFigureTemplates();
    FreeAnimationTemplates();
    ClearFigureCatalogueTables();
    SetSkellmoorFigures(0);
    std::filesystem::current_path(previous_);
}
