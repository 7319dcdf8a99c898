/*
 * Checks that marker models are hung on the numbered hook nodes of an object node and taken off
 * again. The fixture builds a fresh object node for each test, with hooks 1, 2 and 4 under one
 * container, and results are read back from the scene graph by hook name. Markers are copies of a
 * catalogue model, so a test has to write that model with InstallMarkerModel and then call
 * WldLoadItemNifs before it can expect one.
 */
#include "game/figures/equipment/object_node_hooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/figures/scene/figure_node_search.h"
#include "game/world/items/item_catalogue.h"
#include "game/world/scene/node_names.h"
#include "game/world/scene/scene_helpers.h"
#include "tests/game/world/zone_install.h"

namespace {

// A node made without a parent has no owner yet, so the caller must hold it in an ObjectRef. With
// a parent, the returned raw pointer is good for as long as the parent keeps the child.
NiNode* Named(const char* pcName, NiNode* pkParent)
{
    auto* pkNode = new NiNode;
    pkNode->SetName(pcName);
    if (pkParent)
        pkParent->AddChild(pkNode);
    return pkNode;
}

// The marker model the catalogue lists as item 544: a node with one
// triangle.
void InstallMarkerModel(const ZoneInstall& kInstall)
{
    std::string kRow = std::to_string(kHookMarkerModel) + ",x,marker,1,1";
    for (int i = 0; i < 10; ++i)
        kRow += ",0";
    kRow += ",0,0,0,u,0,0,0,0,0,0,100\n";
    kInstall.Archive("gamedata.mpk", {{"items.csv", ZoneInstall::Text("h1\nh2\n" + kRow)}});
    ObjectRef<NiNode> spMarker = Named("marker", nullptr);
    const NiVec3 akCorners[3] = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};
    const std::uint16_t ausTriangle[3] = {0, 1, 2};
    spMarker->AddChild(CreateTriShape(3, akCorners, nullptr, nullptr, nullptr, 1, ausTriangle));
    // The path is relative, so the model lands below the current directory, and the folder must
    // exist before the stream can create the file.
    std::filesystem::create_directories("Items");
    NiObjectStream kStream;
    kStream.InsertTopObject(spMarker);
    ASSERT_TRUE(kStream.SaveFile("Items/marker.nif"));
}

// An object node whose "hooks" container holds Hook01, Hook02 and Hook04.
class ObjectNodeHooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ObjectRef<NiNode> spModel = Named("tower", nullptr);
        NiNode* pkContainer = Named("hooks", spModel);
        for (const char* pcHook : {"Hook01", "Hook02", "Hook04"})
            Named(pcHook, pkContainer);
        index_ = CreateItemNodeFromModel(spModel, 1.0f, 100.0f, 100.0f, 0.0f, 0, 0.0f, false, 0.0f);
        ASSERT_NE(index_, 0);
    }
    void TearDown() override
    {
        ObjectNodeRemove(index_);
        // The catalogue is global. Left loaded, it would supply a marker to the check that expects
        // 0 while no catalogue is present.
        FreeItemCatalog();
    }
    NiNode* Hook(const char* pcName) const { return FindNodeNoCase(GetObjectNodeModel(index_), pcName); }

    ZoneInstall install_;
    int index_ = 0;
};

TEST_F(ObjectNodeHooks, MarkersGoOnTheHooksUpToTheFirstGap)
{
    InstallMarkerModel(install_);
    ASSERT_TRUE(WldLoadItemNifs());
    constexpr int kOwner = 7;
    // The count is an exclusive end: 5 asks for hooks 1 to 4. The missing third hook makes the
    // result 0, but markers already placed on hooks 1 and 2 are not taken back.
    EXPECT_EQ(ObjectNodeSetupHookPoints(index_, true, "Hook", "hooks", 5, kOwner, kSiegeHookKind), 0)
        << "Hook03 is missing";
    struct Case {
        const char* pcHook;
        const char* pcMarker;
    };
    // number * 256, kind 2 and owner 7 * 65536.
    for (const Case& kCase : {Case{"Hook01", "OHookPoint00459010"}, Case{"Hook02", "OHookPoint00459266"}}) {
        // Hook01 gives 1 * 256 + 2 + 7 * 65536 = 459010 and Hook02 gives 459266; the name pads the
        // number to eight digits.
        NiNode* pkHook = Hook(kCase.pcHook);
        ASSERT_EQ(pkHook->GetChildCount(), 1u) << kCase.pcHook;
        const NiAVObject* pkMarker = pkHook->GetChildAt(0);
        EXPECT_STREQ(pkMarker->GetName(), kCase.pcMarker);
        EXPECT_EQ(pkMarker->m_localTranslate, NiVec3(0.0f, 0.0f, 2.0f)) << kCase.pcHook;
        const auto* pkShape = NiDynamicCast<NiTriShape>(FindFirstTriShape(pkHook));
        ASSERT_NE(pkShape, nullptr) << "a copy of the marker model";
        EXPECT_EQ(pkShape->GetShaderParameter(), 0xFF00FF00u) << "siege hooks are tinted green";
        EXPECT_EQ(GetCollisionMode(pkHook), kCollideTriangles) << kCase.pcHook;
    }
    EXPECT_EQ(Hook("Hook04")->GetChildCount(), 0u) << "past the gap";

    // Passing false removes the markers and the collision mode with them. Success returns the end
    // that was passed in, here 3.
    EXPECT_EQ(ObjectNodeSetupHookPoints(index_, false, "Hook", "hooks", 3, kOwner, kSiegeHookKind), 3);
    for (const char* pcHook : {"Hook01", "Hook02"}) {
        EXPECT_EQ(Hook(pcHook)->GetChildCount(), 0u) << pcHook;
        EXPECT_EQ(GetCollisionMode(Hook(pcHook)), kCollideNone) << pcHook;
    }
    EXPECT_EQ(ObjectNodeSetupHookPoints(index_, true, "Hook", "hooks", 3, 1, 1), 3) << "hooks 1 and 2 exist";
    // 2 * 256 for the hook, 1 for the kind and 1 * 65536 for the owner make 66049.
    EXPECT_STREQ(Hook("Hook02")->GetChildAt(0)->GetName(), "OHookPoint00066049");
}

TEST_F(ObjectNodeHooks, MissingPiecesGiveZeroAndAnEmptySlotItsIndex)
{
    EXPECT_EQ(ObjectNodeSetupHookPoints(index_, true, "Hook", "hooks", 3, 1, 1), 0) << "no catalogue, no marker";
    EXPECT_EQ(Hook("Hook01")->GetChildCount(), 0u);
    InstallMarkerModel(install_);
    ASSERT_TRUE(WldLoadItemNifs());
    EXPECT_EQ(ObjectNodeSetupHookPoints(index_, true, "Hook", "no container", 3, 1, 1), 0);
    EXPECT_EQ(ObjectNodeSetupHookPoints(index_, true, "Peg", "hooks", 3, 1, 1), 0);
    EXPECT_EQ(ObjectNodeSetupHookPoints(index_, true, "Hook", "hooks", 1, 1, 1), 1) << "no hook asked for";
    // The fixture fills a single slot, so the last one is empty; its index comes back instead of 0
    // or the count.
    EXPECT_EQ(ObjectNodeSetupHookPoints(kObjectNodeTableSize - 1, true, "Hook", "hooks", 3, 1, 1),
              kObjectNodeTableSize - 1);
}

}  // namespace
