// The zone-jump quads of the indoor world kinds: a hidden root for zone slot
// 0 under the world node, at the slot's origin, that goes with the world.

#include <gtest/gtest.h>

#include "engine/core/scene/ni_node.h"
#include "game/world/kinds/indoor_worlds.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/terrain/terrain_lights.h"
#include "game/world/terrain/terrain_world.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_set.h"

namespace {

constexpr const char* kNoZoneFolder = "zones/zone999";

struct IndoorKind {
    const char* name;
    // Plain function pointers are enough here: the lambdas in the table capture nothing, so they
    // convert to this type and hide the differing arguments of the create calls.
    void (*create)();
    void (*destroy)();
};

const IndoorKind kKinds[] = {
    {"city", [] { WldCreateCityWorld(kNoZoneFolder, nullptr); }, WldDestroyCityWorld},
    {"dungeon", [] { WldCreateDungeonWorld(kNoZoneFolder, nullptr, true); }, WldDestroyDungeonWorld},
    {"sky city", [] { WldCreateSkyCityWorld(kNoZoneFolder, nullptr, false); }, WldDestroySkyCityWorld},
};

ZoneJump Jump(int number, int x) {
    ZoneJump jump;
    // The quad is upright and has no depth in y: Jump(7, 10) spans x 10 to 110 and z 0 to 200 at y
    // 0.
    jump.x1 = x;
    jump.x2 = x + 100;
    jump.y1 = 0;
    jump.y2 = 0;
    jump.z1 = 0;
    jump.z2 = 200;
    jump.number = number;
    return jump;
}

}  // namespace

TEST(IndoorJumpPoints, EachIndoorKindHangsSlotZerosJumpsUnderItsWorldNodeUntilItGoes) {
    for (const IndoorKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        ClearZoneCells();
        ZoneSlot slot;
        slot.originX = 8192.0f;
        slot.originY = 16384.0f;
        // The slot's origin and jumps are set before the world is created, since creation is what
        // builds the root and the quads from them.
        SetZoneSlot(0, slot);
        SetZoneFeatures(0, {}, {}, {Jump(7, 10), Jump(12, 500)});

        kind.create();
        NiNode* root = GetJumpPointRoot(0);
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(root->GetAppCulled()) << "the quads only collide";
        const NiVec3 at = root->GetLocalTransform().m_kTranslate;
        EXPECT_EQ(at.x, 8192.0f);
        EXPECT_EQ(at.y, 16384.0f);
        EXPECT_EQ(at.z, 0.0f);
        ASSERT_NE(root->GetParent(), nullptr);
        // One node lies between the jump root and gspWorld, hence the two steps up.
        EXPECT_EQ(root->GetParent()->GetParent(), gspWorld.Get()) << "under the world node";
        ASSERT_NE(GetZoneJumpQuad(0, 1), nullptr);
        // The quad is looked up by its place in the list, while its name carries the jump's number
        // padded to three digits.
        EXPECT_STREQ(GetZoneJumpQuad(0, 0)->GetName(), "jump007");
        EXPECT_STREQ(GetZoneJumpQuad(0, 1)->GetName(), "jump012");
        EXPECT_EQ(GetJumpPointRoot(1), nullptr) << "only slot 0 has a root indoors";

        // This reference keeps the root alive through the destroy call, so that its parent can
        // still be read afterwards.
        ObjectRef<NiNode> held = root;
        kind.destroy();
        EXPECT_EQ(GetJumpPointRoot(0), nullptr);
        EXPECT_EQ(held->GetParent(), nullptr);
    }
    ClearZoneCells();
}
