#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/scene/ni_node.h"
#include "game/environment/trees/tree_batch_roots.h"
#include "game/environment/trees/tree_switches.h"
#include "game/environment/trees/trees_zone.h"
#include "game/play/setup/play_start.h"
#include "game/state/settings/menu_options.h"
#include "game/state/table/game_object_table.h"
#include "game/world/zones/zone_set.h"
#include "tests/game/environment/trees/tree_install.h"
#include "tests/support/object_stream_bytes.h"
#include "tests/support/whole_world_zone.h"

// A zone with flat ground at height 0 holding every point, the object table,
// batch roots under a world node, and a tree install of three trees:
// "oak.nif" (seeds 11, 0, 13), "palm.nif" (SpeedTree-only) and "ash.nif"
// (its only model does not load), with the clusters "grove.nif" (oak, three
// trees), "copse.nif" (oak, three other trees), "wood.nif" (oak, ten trees)
// and "palms.nif" (palm, two trees). The oak's classic NIF is a node.
class TreePlacementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitGameObjectTable();
        PlaceWholeWorldZone();
        m_kInstall.Model("oak", SmallTreeModel());
        m_kInstall.Model("palm", SmallTreeModel());
        m_kInstall.Archive("Zones/Trees/ash.npk", {{"ash.nif", ZoneInstall::Text("not a tree")}});
        m_kInstall.TreeMap(
            "oak.nif,oak.spt,,,0,100,11,0,13\n"
            "palm.nif,palm.spt,,,0,100,21,22,0,0,100,100,0,100,100,0,2\n"
            "ash.nif,ash.spt,,,0,100,31\n");
        m_kInstall.Clusters(
            "grove.nif,oak.nif,100,0,0,0,100,0,-100,0,0\n"
            "copse.nif,oak.nif,50,50,0,-50,50,0,0,-300,0\n"
            "wood.nif,oak.nif,1,1,1,2,2,2,3,3,3,4,4,4,5,5,5,6,6,6,7,7,7,8,8,8,9,9,9,10,10,10\n"
            "palms.nif,palm.nif,300,0,0,0,300,0\n");
        ObjectRef<NiNode> spClassic = new NiNode;
        spClassic->SetName("oak classic");
        const std::string kNif = SaveToBytes(spClassic.Get());
        m_kInstall.Archive("zones/nifs/oak.npk", {{"oak.nif", ZoneInstall::Text(kNif)}});
        m_spWorld = new NiNode;
    }
    void TearDown() override
    {
        TreesZoneExit();
        DestroyTreeBatchRoots();
        TreeModes() = TreeSwitches{};
        MenuOptions().tree = 1;
        ResetZoneWorld(0);
        FreeGameObjectTable();
    }

    // Zone entry with the trees choice and shader mode given.
    void Enter(int iTreeFlag, bool bShaderMode)
    {
        MenuOptions().tree = iTreeFlag;
        TreesZoneEnter(false);
        TreeModes().bShaderMode = bShaderMode;
        CreateTreeBatchRoots(m_spWorld);
    }

    TreeInstall m_kInstall;
    ObjectRef<NiNode> m_spWorld;
};
