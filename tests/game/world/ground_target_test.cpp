/*
 * Tests the ground target marker through the scene graph: when it is created, which cell's object
 * root it hangs under, its height and the tilt of its square. The marker needs a helmet model on
 * disk, so a test first calls InstallHelmet, then shows the marker and finds its node by name
 * below the terrain object roots. The fixture binds the terrain around one point, which decides
 * the cells the marker can move to, and its destructor deletes the model so that the next test
 * starts without it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "game/world/scene/node_names.h"
#include "game/world/terrain/ground_target.h"
#include "game/world/terrain/terrain_heights.h"
#include "game/world/terrain/terrain_nodes.h"
#include "platform/file/path_resolver.h"
#include "terrain_fixture.h"
#include "util/folders/data_folders.h"

namespace {

class GroundTarget : public ::testing::Test {
protected:
    GroundTarget() : region(0, 0) {
        helmet = ResolvePath(GetFolderPath(9, "helm1.nif"));
        TerrainRegion::BindAround(4096.0f, 4096.0f);
    }
    ~GroundTarget() override { std::remove(helmet.c_str()); }

    void InstallHelmet() {
        // The folder of the resolved path may not exist yet, and saving the stream needs it. A
        // single node named "helm" is model enough for the marker to be made.
        std::filesystem::create_directories(std::filesystem::path(helmet).parent_path());
        NiObjectStream stream;
        ObjectRef<NiNode> model = new NiNode();
        model->SetName("helm");
        stream.InsertTopObject(model);
        ASSERT_TRUE(stream.SaveFile(helmet.c_str()));
    }

    static NiAVObject* FindObjectByNameForTest() {
        NiAVObject* found = nullptr;
        // The marker changes its parent as it moves, so the search goes through the slots from 1
        // up and stops at the first hit; null means no searched slot holds one.
        for (int slot = 1; slot < kTerrainSlots && found == nullptr; ++slot) {
            found = FindObjectByName(GetTerrainObjectRoot(slot), "gspGroundTarget");
        }
        return found;
    }

    TerrainRegion region;
    std::string helmet;
};

TEST_F(GroundTarget, WithoutTheHelmetModelThereIsNoMarker) {
    std::remove(helmet.c_str());
    EXPECT_EQ(WldShowGroundTarget(0, 1000.0f, 1000.0f, 0.0f, 10.0f), 0);
    EXPECT_EQ(WldPlaceGroundTarget(0, 1000.0f, 1000.0f, 0.0f, 10.0f, true, 1.0f), 0);
    EXPECT_EQ(WldHideGroundTarget(0), 0);
}

TEST_F(GroundTarget, TheMarkerIsMadeOnceAndFollowsTheBoundCells) {
    InstallHelmet();
    ASSERT_EQ(WldShowGroundTarget(1, 1000.0f, 1000.0f, 50.0f, 10.0f), 1);
    NiAVObject* marker = FindObjectByNameForTest();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetParent(), WldGetWorldNodeAt({1000.0f, 1000.0f, 0.0f}, nullptr, kCellObjectRoot));
    // The height is the last argument less the fourth, less another 4: 10 - 50 - 4 = -44.
    EXPECT_EQ(marker->GetLocalTransform().m_kTranslate, NiVec3(1000.0f, 1000.0f, 10.0f - 50.0f - 4.0f));
    ASSERT_EQ(WldShowGroundTarget(1, 9000.0f, 1000.0f, 50.0f, 10.0f), 1);
    EXPECT_EQ(FindObjectByNameForTest(), marker);  // made once
    EXPECT_EQ(marker->GetParent(), WldGetWorldNodeAt({9000.0f, 1000.0f, 0.0f}, nullptr, kCellObjectRoot));
    // Cell (20, 0) is not bound: the marker stays where it was.
    NiNode* before = marker->GetParent();
    // The call still returns 1 although x = 163840 lies in an unbound cell, so the result alone
    // does not tell that the marker moved.
    ASSERT_EQ(WldPlaceGroundTarget(1, 20 * 8192.0f, 1000.0f, 0.0f, 0.0f, false, 0.5f), 1);
    EXPECT_EQ(marker->GetParent(), before);
    EXPECT_EQ(WldHideGroundTarget(1), 1);
    EXPECT_TRUE(marker->GetAppCulled());
}

// The square's up axis (the reverse of its third axis) follows the terrain
// normal, or the scene's up when it is not aligned: on flat ground it lies as
// it was made, face up.
TEST_F(GroundTarget, TheSquareLiesOnTheGroundFaceUp) {
    InstallHelmet();
    ASSERT_EQ(WldShowGroundTarget(0, 1000.0f, 1000.0f, 0.0f, 0.0f), 1);
    NiNode* marker = static_cast<NiNode*>(FindObjectByNameForTest());
    ASSERT_NE(marker, nullptr);
    NiAVObject* square = marker->GetChildAt(1);
    ASSERT_NE(square, nullptr);
    // The normal is unitized because a column of a rotation matrix has length 1. Each part is
    // compared with its sign turned, as the third axis points into the ground.
    NiVec3 normal = WldGetTerrainNormal(1000.0f, 1000.0f);
    normal.Unitize();
    const NiVec3 third = square->m_localRotate.GetColumn(2);
    EXPECT_NEAR(third.x, -normal.x, 1e-5f);
    EXPECT_NEAR(third.y, -normal.y, 1e-5f);
    EXPECT_NEAR(third.z, -normal.z, 1e-5f);
    ASSERT_EQ(WldPlaceGroundTarget(0, 1000.0f, 1000.0f, 0.0f, 0.0f, false, 1.0f), 1);
    EXPECT_TRUE(square->m_localRotate.Equals(NiMat3x3::IDENTITY));
    WldHideGroundTarget(0);
}

}  // namespace
