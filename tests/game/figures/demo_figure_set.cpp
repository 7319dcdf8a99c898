/*
 * Gives each test suite a private copy of the demo installation and runs its tests with that copy
 * as the working directory. The suite set-up builds the shared set and copies it, and keeps only a
 * success flag that each test's set-up then asserts. Set-up loads the bone list and animation
 * templates; teardown releases figures, templates and tables and restores the directory.
 */
#include "tests/game/figures/demo_figure_set.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "game/figures/animation/anim_node_list.h"
#include "game/figures/animation/animation_templates.h"
#include "game/figures/catalogue/figure_catalogue_tables.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/templates/figure_template.h"
#include "game/state/settings/character_versions.h"
#include "util/folders/data_folders.h"

std::unique_ptr<TempFolder> DemoFigureSet::folder_;
bool DemoFigureSet::built_ = false;

namespace {

// The set is built once into the build tree (the pipeline rebuilds it only
// when its sources change) under a lock that test programs running side by
// side share, and each program works in its own copy.
bool BuildSharedSet(const std::string& kCopy)
{
    const std::filesystem::path kShared = std::filesystem::path(GAME_BINARY_DIR) / "tests" / "demo_figure_set";
    std::filesystem::create_directories(kShared);
    // The lock file lies beside the install folder, not in it, so it is not copied along. LOCK_EX
    // waits until any other program holding the lock is done.
    const int iLock = open((kShared / "lock").c_str(), O_CREAT | O_RDWR, 0644);
    if (iLock < 0 || flock(iLock, LOCK_EX) != 0)
        return false;
    const std::string kCommand = std::string(GAME_TEST_PYTHON) + " " + GAME_SOURCE_DIR + "/tools/content --out " +
                                 (kShared / "install").string() + " --tools " + GAME_BINARY_DIR + "/tools " +
                                 GAME_SOURCE_DIR + "/tools/content/areas/figures.toml " + GAME_SOURCE_DIR +
                                 "/tools/content/areas/gamedata.toml > /dev/null";
    bool bBuilt = std::system(kCommand.c_str()) == 0;
    std::error_code kError;
    // The copy is made while the lock is still held, so no other test program can rebuild the set
    // halfway through it.
    if (bBuilt)
        std::filesystem::copy(kShared / "install", kCopy, std::filesystem::copy_options::recursive, kError);
    // Closing the descriptor also releases the lock.
    close(iLock);
    return bBuilt && !kError;
}

}  // namespace

void DemoFigureSet::SetUpTestSuite()
{
    folder_ = std::make_unique<TempFolder>();
    built_ = BuildSharedSet(*folder_ / "install");
}

void DemoFigureSet::TearDownTestSuite()
{
    folder_.reset();
}

void DemoFigureSet::SetUp()
{
    ASSERT_TRUE(built_) << "the content pipeline could not build the figure set";
    previous_ = std::filesystem::current_path();
    // The working directory belongs to the whole process; relative names such as gamedata.mpk now
    // resolve inside the copy.
    std::filesystem::current_path(*folder_ / "install");
    SetSkellmoorFigures(1);
    // The bone list is read by the data name the client gives it.
    ASSERT_GT(LoadAnimNodes(GetFolderPath(4, "animnode.dat")), 0);
    LoadAnimationTemplates("gamedata.mpk");
}

void DemoFigureSet::TearDown()
{
    // Figure numbers start at 1, as 0 means that no figure was made. Figures go before the
    // templates they were created from.
    for (int i = 1; i < kFigureSlots; ++i)
        DestroyFigure(i);
    FreeFigureTemplates();
    FreeAnimationTemplates();
    ClearFigureCatalogueTables();
    SetSkellmoorFigures(0);
    // Leaves the copy before the suite's teardown lets go of its folder.
    std::filesystem::current_path(previous_);
}

void OneDemoFigure::SetUp()
{
    DemoFigureSet::SetUp();
    ASSERT_EQ(RegisterFigureTemplate(kDemoFigureTemplate, 0, "Figures", "demo", false, 0, 0, 0), 1);
    figure_ = CreateFigure(kDemoFigureTemplate, 1.0f, false, 0, 0);
    ASSERT_NE(figure_, 0);
}
