/*
 * Runs the content tool in a shell, then loads what it wrote through the game's own tree code.
 * Control goes from the tree map to one tree type, an instance of it and at last the clusters,
 * which refer to trees by their index in the map. The working folder, the tree switches and the
 * tree world are shared by the whole process, so the test sets them up itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/environment/trees/cluster_fixtures.h"
#include "game/environment/trees/speed_tree_object.h"
#include "game/environment/trees/tree_cluster_file.h"
#include "game/environment/trees/tree_cluster_manager.h"
#include "game/environment/trees/tree_instances.h"
#include "game/environment/trees/tree_kit.h"
#include "game/environment/trees/tree_map.h"
#include "game/environment/trees/tree_switches.h"
#include "game/environment/trees/tree_world.h"
#include "tests/util/testing/temp_folder.h"

namespace {

// The demo trees as the content pipeline writes them (its own model writer)
// load in the game: every seed of every tree grows, and the clusters name
// their trees.
TEST(DemoTreesTest, TheContentPipelinesTreesLoadAndGrow)
{
    const TempFolder kFolder;
    const std::string kInstall = kFolder.Path() + "/install";
    const std::string kCommand = std::string(GAME_TEST_PYTHON) + " " + GAME_SOURCE_DIR + "/tools/content --out " +
                                 kInstall + " " + GAME_SOURCE_DIR + "/tools/content/areas/trees.toml > /dev/null";
    // Without the tool's output nothing below can load, so a failed run ends the test here, before
    // the working folder changes.
    ASSERT_EQ(std::system(kCommand.c_str()), 0);
    const std::filesystem::path kPrevious = std::filesystem::current_path();
    // The loaders below are given no path, so the install folder becomes the working folder first.
    std::filesystem::current_path(kInstall);
    TreeModes() = TreeSwitches{};

    LoadTreeMap();
    const int iOak = FindTreeByName("demo_tree.nif");
    const int iPine = FindTreeByName("demo_pine.nif");
    ASSERT_EQ(iOak, 2);
    ASSERT_EQ(iPine, 3);
    EXPECT_EQ(Trees().kMap[size_t(iPine)].iKind, kTreeSpeedTreeOnlyKind);
    LoadTreeType(iOak);
    for (int v = 0; v < 3; ++v) {
        const SpeedTreeObject* pkVariant = Trees().kTypes[size_t(iOak)].kVariants[size_t(v)].get();
        ASSERT_NE(pkVariant, nullptr) << v;
        EXPECT_TRUE(pkVariant->IsLoaded()) << v;
        // Near 520 units tall, varied by the seed of the content build.
        EXPECT_GT(pkVariant->GetBoundingBox()[5], 400.0f);
    }
    // Slot 0 means that no instance was made. The type is loaded before this call and released
    // only after the slot is freed.
    const int iSlot = CreateTreeInstance(nullptr, "oak", iOak, 1.0f, 0.0f, 0.0f, 0.0f, 2, false);
    EXPECT_NE(iSlot, 0);
    FreeTreeInstance(iSlot);
    ReleaseTreeType(iOak);

    Trees().pkClusters = std::make_unique<TreeClusterManager>();
    Trees().pkClusters->Reset();
    LoadTreeClusters(*Trees().pkClusters);
    const int iForest = FindClusterByName("demo_forest.nif");
    TreeClusterRecord kRecord;
    ASSERT_TRUE(Trees().pkClusters->GetCluster(iForest, kRecord));
    EXPECT_EQ(kRecord.kPositions.size(), 8u);
    EXPECT_EQ(kRecord.iTreeIndex, iOak);
    // There are three variants, so the fourth position starts over with the first.
    EXPECT_EQ(kRecord.kSeeds[3], 11);  // position 3 takes variant 0's seed
    Trees().pkClusters->AddTemplateUse(iForest);
    EXPECT_EQ(Trees().pkClusters->GetTemplateCount(), 1u);
    // The manager hangs on the shared tree world, so it is dropped before the test ends.
    Trees().pkClusters.reset();
    std::filesystem::current_path(kPrevious);
}

}  // namespace
