/*
 * Writes small dungeon zones into a test installation, loads them and checks rooms, portals,
 * collision, water, props, fading, lights, shadows and the view. The first tests own a cDungeon
 * and ask it directly with scene points, where up is towards smaller z. The later ones create the
 * process-wide dungeon world and go through its free functions, so they have to destroy it again
 * at their end. Templates and zone files must be written before the load that reads them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/light/ni_point_light.h"
#include "engine/core/portal/ni_portal.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "game/render/setup/render_setup.h"
#include "game/state/player/player_session.h"
#include "game/world/doors/door_table.h"
#include "game/world/dungeon/dungeon_world.h"
#include "game/world/fade/distance_fade.h"
#include "game/world/kinds/area_update.h"
#include "game/world/kinds/dungeon_world_kind.h"
#include "game/world/kinds/indoor_worlds.h"
#include "game/world/log_hooks.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/zones/zone_cell_queries.h"
#include "game/world/scene/node_names.h"
#include "game/world/zones/shadow_nodes.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_features.h"
#include "tests/game/world/dungeon/dungeon_install.h"
#include "tests/support/zone_lights.h"

namespace {

// The portal loader passes over the first line, so this header alone is a valid list without
// portals, whereas an empty portals.csv makes the whole load fail.
constexpr const char* kHeader = "from,portal,to\n";

// Rooms 0 to 3 side by side: room d placed at (-2000 d, 0, 0).
std::string Rooms(int count, const char* extra = "") {
    std::string text;
    // The fields are template 0, position, angle 0 and axis (0, 0, 1); the extra text continues
    // the line with further fields. Room 2 gives "0,-4000,0,0,0,0,0,1". As the room's frame
    // negates x, it covers scene x from 35000 to 36000, and In(2) lies at 35500.
    for (int d = 0; d < count; ++d) text += "0," + std::to_string(-2000 * d) + ",0,0,0,0,0,1" + extra + "\n";
    return text;
}

// A scene point 100 units above room d's floor, near its middle.
NiVec3 In(int d) { return NiVec3(31500.0f + 2000.0f * d, 32500.0f, -16100.0f); }

// Compares the raw bytes, because the tests must tell two half turns apart that differ only in how
// many digits of pi they use.
bool SameRotation(const NiMat3x3& a, const NiMat3x3& b) {
    return std::memcmp(a.m_afEntry, b.m_afEntry, sizeof a.m_afEntry) == 0;
}

// Holds the dungeon together with the root it is loaded under. The dungeon is deleted with this
// struct, so the scope of a Loaded decides when the zone is unloaded.
struct Loaded {
    std::unique_ptr<cDungeon> dungeon = std::make_unique<cDungeon>();
    ObjectRef<NiNode> root = Named("dungeon root");
    bool result = false;
};

// Loads with the origin at (0, 0), so query points equal scene points. The result is stored, not
// asserted, because some tests expect the load to fail.
Loaded LoadZone() {
    Loaded loaded;
    loaded.result = loaded.dungeon->Load(DungeonInstall::kZoneFolder, loaded.root, true, 0.0f, 0.0f);
    return loaded;
}

}  // namespace

class DungeonWorldTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so each one begins with its own
    // installation.
    DungeonInstall install;
};

TEST_F(DungeonWorldTest, RoomsPortalsAndLinks) {
    // The portal lines by index: 0 leads from room 1 to 2, 1 from room 2 to 3, 2 from room 1 to 3
    // by a portal05 that the hall does not have, and 3 and 4 both from room 0 to 1, the first of
    // them by the door portal.
    install.Template("hall.nif", Hall());
    install.Zone({{"dungeon.chunk", "hall.nif\n"},
                  {"dungeon.place", Rooms(4)},
                  {"portals.csv", std::string(kHeader) + "1,1,2\n2,1,3\n1,5,3\n0,3,1\n0,2,1\n"}});
    Loaded zone = LoadZone();
    ASSERT_TRUE(zone.result) << zone.dungeon->LastError();
    cDungeon& dungeon = *zone.dungeon;
    for (int d = 0; d < 4; ++d) {
        EXPECT_EQ(dungeon.GetRoomAt(In(d).x, In(d).y, In(d).z), d);
    }
    EXPECT_EQ(dungeon.GetRoomAt(0.0f, 0.0f, -16100.0f), -1);
    EXPECT_STREQ(dungeon.GetRoomNodeAt(In(2).x, In(2).y, In(2).z)->GetName(), "cloned_fixture_002");
    EXPECT_STREQ(dungeon.GetFixturesNode(1)->GetName(), "Fixtures");
    EXPECT_STREQ(dungeon.GetObjectsNode(1)->GetName(), "Objects");
    EXPECT_EQ(dungeon.GetRoomNode(4), nullptr);
    EXPECT_EQ(dungeon.GetRoomNode(-1), nullptr);

    // Links run from the first room of a portal to the second.
    const std::vector<std::vector<int>> near = {{0, 1, 2, 3}, {1, 2, 3}, {2, 3}, {3}};
    // A list starts with the room itself and follows links onward: room 0 has portals only to room
    // 1 but also lists 2 and 3. Two portals to the same room list it once. Links are one-way, so
    // room 3 has only itself. The list ends at -1 or when its slots are full.
    for (int d = 0; d < 4; ++d) {
        const std::int16_t* rooms = dungeon.GetNearRooms(d);
        ASSERT_NE(rooms, nullptr);
        std::vector<int> got;
        for (int i = 0; i < kRoomNearRooms && rooms[i] != -1; ++i) got.push_back(rooms[i]);
        EXPECT_EQ(got, near[d]) << "room " << d;
    }

    const DungeonLists& lists = dungeon.Lists();
    ASSERT_NE(lists.portals[0].portal, nullptr);
    EXPECT_EQ(lists.portals[0].portal->GetVertexCount(), 4);
    EXPECT_EQ(lists.portals[0].portal->GetAdjoiner(), dungeon.GetRoomNode(2));
    EXPECT_EQ(lists.portals[2].portal, nullptr) << "room 1 has no portal05";
    EXPECT_EQ(lists.portals[4].portal->GetVertexCount(), 4) << "the twice-listed vertex counts once";
    EXPECT_TRUE(lists.portals[3].door);
    // Portal 0 is the one exit, as the line to room 3 has no portal object; the two portals from
    // room 0 are the entries.
    EXPECT_EQ(dungeon.GetRoomNode(1)->GetExitPortalCount(), 1u);
    EXPECT_EQ(dungeon.GetRoomNode(1)->GetEntryPortalCount(), 2u);

    EXPECT_EQ(dungeon.FindPortal(0, 1), 3);
    EXPECT_EQ(dungeon.FindPortal(4, 1), -1);
    // The result is 1 for opened, 0 for closed and -1 when nothing was changed. The last argument
    // lets a portal that is not a door be switched too, but it cannot help where the portal object
    // is missing.
    EXPECT_EQ(dungeon.SetPortalOpen(1, 2, false, false), -1) << "not a door portal";
    EXPECT_TRUE(lists.portals[0].portal->GetActive());
    EXPECT_EQ(dungeon.SetPortalOpen(1, 2, false, true), 0);
    EXPECT_EQ(dungeon.SetPortalOpen(0, 1, false, false), 0);
    EXPECT_EQ(dungeon.SetPortalOpen(0, 1, true, false), 1);
    EXPECT_EQ(dungeon.SetPortalOpen(1, 3, true, true), -1) << "the portal object was missing";

    // Room 1 collides with its own collidee and door and with those of rooms
    // 2 and 3; room 3 only with its own.
    const NiVec3 p1 = In(1);
    // The collision group follows the near rooms above: three rooms with one collidee and one door
    // each make 6, while room 3 alone makes 2.
    EXPECT_EQ(dungeon.GetCollisionGroup(p1.x, p1.y, p1.z)->GetCollideeCount(), 6u);
    EXPECT_EQ(dungeon.GetCameraCollisionGroup(In(3).x, In(3).y, In(3).z)->GetCollideeCount(), 2u);
    EXPECT_EQ(dungeon.GetCollisionGroup(10.0f, 20.0f, 30.0f), nullptr);
    EXPECT_STREQ(dungeon.LastError(), "GetCollisionGroup - No room found at (  10.000,   20.000,   30.000)");
    // The failed collision query is the only error counted; the earlier room lookup that found
    // nothing and the missing portal05 added none.
    EXPECT_EQ(dungeon.ErrorCount(), 1);

    // The frame's rounded half turn tilts the rooms a little.
    EXPECT_NEAR(dungeon.GetCeilingDistance(p1.x, p1.y, p1.z), 200.0f, 0.01f);
    int inWater = -1;
    EXPECT_NEAR(dungeon.GetFloorDistance(p1.x, p1.y, p1.z, &inWater), 100.0f, 0.01f);
    EXPECT_EQ(inWater, 0);
    const NiVec3 normal = dungeon.GetFloorNormal(p1.x, p1.y, p1.z);
    // The floor quad has triangles facing both ways, so only the size of the normal's z is
    // checked, not its sign.
    EXPECT_FLOAT_EQ(std::fabs(normal.z), 1.0f);
    // Outside the rooms the answer is a fixed unit vector along z.
    EXPECT_EQ(dungeon.GetFloorNormal(0.0f, 0.0f, 0.0f), NiVec3(0.0f, 0.0f, 1.0f));
}

TEST_F(DungeonWorldTest, RoomFramesNamesAndOrigin) {
    install.Template("hall.nif", Hall());
    install.Zone({{"dungeon.chunk", "hall.nif\n"}, {"dungeon.place", Rooms(2)}, {"portals.csv", kHeader}});
    Loaded zone;
    ASSERT_TRUE(zone.dungeon->Load(DungeonInstall::kZoneFolder, zone.root, true, 8192.0f, -8192.0f));
    cDungeon& dungeon = *zone.dungeon;
    // The zone is loaded with the origin (8192, -8192), which is added to the query point here and
    // taken off again inside. The frame's own translation, checked below, does not include it.
    EXPECT_EQ(dungeon.GetRoomAt(In(1).x + 8192.0f, In(1).y - 8192.0f, In(1).z), 1) << "queries remove the origin";
    // The room frame turns by 3.14159 and the water attach node by pi to double precision. The two
    // matrices differ in their last bits, and both checks are exact, so neither constant can be
    // swapped for the other unnoticed.
    NiMat3x3 rounded;
    rounded.SetAxisAngle(3.14159f, 0.0f, 1.0f, 0.0f);
    EXPECT_TRUE(SameRotation(dungeon.GetFrameNode(1)->m_localRotate, rounded));
    EXPECT_EQ(dungeon.GetFrameNode(1)->m_localTranslate, NiVec3(32000.0f, 32000.0f, -16000.0f));
    EXPECT_STREQ(dungeon.GetFrameNode(1)->GetName(), "fixture_template 000");
    // Cloned nodes are renamed with the template index and the room index, here template 0 and
    // room 1, which keeps the names of rooms from one template apart.
    EXPECT_NE(FindObjectByName(dungeon.GetFrameNode(1), "dungswitch00000 00001"), nullptr);
    EXPECT_NE(FindObjectByName(dungeon.GetFrameNode(1), "Bounding - 1"), nullptr);
    EXPECT_NE(FindObjectByName(dungeon.GetFrameNode(1), "cDungeon::m_Fixtures[1]::water_root"), nullptr);
    NiAVObject* attach = FindObjectByName(dungeon.GetFrameNode(1), "cDungeon::m_Fixtures[1] waterAttach");
    ASSERT_NE(attach, nullptr);
    NiMat3x3 exact;
    exact.SetAxisAngle(3.14159265358979f, 0.0f, 1.0f, 0.0f);
    EXPECT_TRUE(SameRotation(attach->m_localRotate, exact));
    EXPECT_FALSE(SameRotation(attach->m_localRotate, rounded));
    // Culling keeps the collision geometry from being drawn.
    EXPECT_TRUE(FindObjectByName(dungeon.GetFrameNode(1), "Collidee")->GetAppCulled());
}

TEST_F(DungeonWorldTest, FloorDistanceOverWater) {
    struct Case {
        const char* nif;
        HallOptions options;
        float distance;
        int inWater;
    };
    // The surface is at 0 and the point 100 above it. A floor at -30 is returned as it is: 100 +
    // 30 = 130, not in water. A floor at -50 would give 150, but the answer stops 40 below the
    // surface, at 140, and reports water. The last case moves the floor away in x, so nothing lies
    // below the point, and gives the same 140.
    const Case cases[] = {
        {"shallow.nif", {.pickeeZ = -30.0f, .collidee = false, .waterProxy = true, .portals = false}, 130.0f, 0},
        {"deep.nif", {.pickeeZ = -50.0f, .collidee = false, .waterProxy = true, .portals = false}, 140.0f, 1},
        {"bottomless.nif", {.pickeeX = 5000.0f, .collidee = false, .waterProxy = true, .portals = false}, 140.0f, 1},
    };
    for (const Case& c : cases) {
        DungeonInstall local;
        local.Template(c.nif, Hall(c.options));
        local.Zone({{"dungeon.chunk", std::string(c.nif) + "\n"}, {"dungeon.place", Rooms(1)}, {"portals.csv", kHeader}});
        Loaded zone = LoadZone();
        ASSERT_TRUE(zone.result) << c.nif;
        int inWater = -1;
        EXPECT_NEAR(zone.dungeon->GetFloorDistance(In(0).x, In(0).y, In(0).z, &inWater), c.distance, 0.01f) << c.nif;
        EXPECT_EQ(inWater, c.inWater) << c.nif;
    }
}

TEST_F(DungeonWorldTest, LoadFailures) {
    install.Template("hall.nif", Hall());
    struct Case {
        const char* chunk;
        const char* portals;
        const char* error;
    };
    // In the first case portals.csv is empty, in the second slot 0, which the room uses, holds no
    // template. Both fail without an error text, so the result and the error count tell a failure,
    // not the text.
    const Case cases[] = {
        {"hall.nif\n", "", ""},
        {"\nhall.nif\n", kHeader, ""},
        {"", kHeader, "_LoadTemplateFile (stream) - stream is not good!"},
    };
    for (const Case& c : cases) {
        install.Zone({{"dungeon.chunk", c.chunk}, {"dungeon.place", Rooms(1)}, {"portals.csv", c.portals}});
        Loaded zone = LoadZone();
        EXPECT_FALSE(zone.result) << c.chunk << "|" << c.portals;
        EXPECT_STREQ(zone.dungeon->LastError(), c.error);
        EXPECT_EQ(zone.dungeon->ErrorCount(), 1) << c.chunk << "|" << c.portals;
    }
    // Two different stages fail: the first pack opens but has no entry of the wanted name, the
    // second has the entry but its content is not a model.
    install.Archive("Zones/DNIFs/other.npk", {{"else.nif", ZoneInstall::Text("x")}});
    install.Archive("Zones/DNIFs/broken.npk", {{"broken.nif", ZoneInstall::Text("not a nif")}});
    const std::pair<const char*, const char*> broken[] = {
        {"other.nif\n", "_LoadFixtureTemplates (stream) - Couldn't load \"other.nif\" from packfile!"},
        {"broken.nif\n", "_LoadFixtureTemplates (stream) - Load for \"broken.nif\" failed!"},
    };
    for (const auto& [chunk, error] : broken) {
        install.Zone({{"dungeon.chunk", chunk}, {"dungeon.place", Rooms(1)}, {"portals.csv", kHeader}});
        Loaded zone = LoadZone();
        EXPECT_FALSE(zone.result);
        EXPECT_STREQ(zone.dungeon->LastError(), error);
        EXPECT_EQ(zone.dungeon->ErrorCount(), 1) << chunk;
    }
}

TEST_F(DungeonWorldTest, BadIndicesLeaveOutTheirRoomsAndProps) {
    install.Template("hall.nif", Hall());
    // Only template 0 exists, so the rooms asking for templates 7 and -1 are left out. The props
    // fail in turn on room 99, template 5 and room 1, which is itself left out. The portals each
    // name a left-out or out-of-range room. The load as a whole still succeeds.
    install.Zone({{"dungeon.chunk", "hall.nif\n"},
                  {"dungeon.place", "0,0,0,0\n7,-2000,0,0\n-1,-4000,0,0\n"},
                  {"dungeon.prop", "0,0,0,0,0,0,0,1,0,99,1\n5,0,0,0,0,0,0,1,0,0,1\n0,0,0,0,0,0,0,1,0,1,1\n"},
                  {"portals.csv", std::string(kHeader) + "0,1,1\n1,1,0\n0,1,4096\n-5,1,0\n"}});
    Loaded zone = LoadZone();
    ASSERT_TRUE(zone.result);
    EXPECT_NE(zone.dungeon->GetRoomNode(0), nullptr);
    EXPECT_EQ(zone.dungeon->GetRoomNode(1), nullptr);
    EXPECT_EQ(zone.dungeon->GetRoomNode(2), nullptr);
    const DungeonLists& lists = zone.dungeon->Lists();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(lists.props[k].propNode, nullptr) << k;
    for (int p = 0; p < 4; ++p) EXPECT_EQ(lists.portals[p].portal, nullptr) << p;
    EXPECT_EQ(zone.dungeon->GetNearRooms(0)[1], -1);
}

TEST_F(DungeonWorldTest, PropsJoinTheirRoomAndFullDoorSlotsStillCollide) {
    install.Template("hall.nif", Hall({.doors = 9, .portals = false}));
    install.Template("crate.nif", Crate(2));
    install.Zone({{"dungeon.chunk", "hall.nif\ncrate.nif\n"},
                  {"dungeon.place", Rooms(1)},
                  {"dungeon.prop", "1,100,200,0,0,0,0,1,0,0,-2\n"},
                  {"portals.csv", kHeader}});
    Loaded zone = LoadZone();
    ASSERT_TRUE(zone.result);
    const DungeonLists& lists = zone.dungeon->Lists();
    const DungeonPlacement& room = lists.rooms[0];
    ASSERT_NE(lists.props[0].propNode, nullptr);
    EXPECT_STREQ(lists.props[0].propNode->GetName(), "fixture_template 001 000");
    EXPECT_EQ(lists.props[0].propNode->GetParent(), room.placementNode);
    // The last field of the prop line is -2, and the scale is taken without its sign.
    EXPECT_EQ(lists.props[0].propNode->m_fLocalScale, 2.0f);
    // Slots are numbered like the nodes door001 onwards, so the check starts at 1.
    for (int j = 1; j < kRoomDoorSlots; ++j) EXPECT_EQ(room.doors[j]->GetParent()->GetName(),
                                                       std::string("dungswitch00000 00000")) << j;
    // One hall collidee, nine doors, one crate collidee and two crate doors make 13. Doors beyond
    // the slots are counted too.
    EXPECT_EQ(room.collisionGroup->GetCollideeCount(), 1u + 9u + 1u + 2u);
    EXPECT_NE(FindObjectByName(lists.props[0].propNode, "collisionswitch00001 00000"), nullptr);
}

TEST_F(DungeonWorldTest, WaterPlanesShowInTheirRoom) {
    install.Template("hall.nif", Hall({.portals = false}));
    install.Zone({{"dungeon.chunk", "hall.nif\n"},
                  {"dungeon.place", Rooms(2)},
                  {"dungeon.water", "w,0,0,0,1024,0,0,1024,1024,0,0,1024,0,-1500,0,-50,4\n"},
                  {"dungeon.water.csv", "1,0\n"},
                  {"portals.csv", kHeader}});
    Loaded zone = LoadZone();
    ASSERT_TRUE(zone.result);
    cDungeon& dungeon = *zone.dungeon;
    const DungeonWaterPlane& plane = dungeon.Lists().waterPlanes[0];
    ASSERT_NE(plane.surface, nullptr);
    EXPECT_STREQ(plane.surface->GetName(), "waterproxy dungeon");
    // The four corners from the file become a finer mesh of 144 vertices.
    EXPECT_EQ(plane.surface->GetModelData()->GetVertexCount(), 144);
    EXPECT_FLOAT_EQ(plane.surface->GetModelData()->GetColors()[0].a, 0.85f);
    // Showing a room hangs its linked plane under that room's water root; showing room 0, which
    // has no link, culls the plane again.
    dungeon.ShowRoomWater(1);
    EXPECT_FALSE(plane.node->GetAppCulled());
    EXPECT_EQ(plane.node->GetParent(), dungeon.Lists().rooms[1].waterRoot.Get());
    // The water parent undoes the room's placement, so the plane sits at its
    // own position in the dungeon frame below the attach node.
    plane.node->RunUpdate(0.0f, false);
    // World positions are only computed by an update. The room's update runs last because it works
    // down through the water root to the plane, so the plane is placed from parents that are up to
    // date.
    dungeon.GetRoomNode(1)->RunUpdate(0.0f, false);
    EXPECT_NEAR(dungeon.GetWaterPlaneDepth(1), -plane.node->m_worldTranslate.z, 1e-3f);
    // 32000 - (-1500) is 33500: room 1's own shift of -2000 does not enter.
    EXPECT_NEAR(plane.node->m_worldTranslate.x, 32000.0f + 1500.0f, 1e-2f);
    EXPECT_EQ(dungeon.GetWaterPlaneDepth(0), 0.0f);
    dungeon.ShowRoomWater(0);
    EXPECT_TRUE(plane.node->GetAppCulled());
}

TEST_F(DungeonWorldTest, FadingTemplatesRegisterTheirRoomsUntilUnload) {
    install.Template("hall.nif", Hall({.portals = false, .fadeName = "!_distbld@100@200"}));
    install.Zone({{"dungeon.chunk", "hall.nif\n"}, {"dungeon.place", Rooms(3)}, {"portals.csv", kHeader}});
    // The register must outlive the dungeon, whose end takes the entries out again, so it is
    // declared outside the inner block and the pointer is reset before it goes away.
    DistanceFadeRegister fade;
    SetDistanceFadeRegister(&fade);
    {
        Loaded zone = LoadZone();
        ASSERT_TRUE(zone.result);
        EXPECT_TRUE(zone.dungeon->Lists().templates[0].distanceFade);
        // One template placed three times gives three entries, one per room.
        EXPECT_EQ(fade.Entries().size(), 3u);
    }
    EXPECT_TRUE(fade.Entries().empty());
    SetDistanceFadeRegister(nullptr);
}

namespace {

std::string& DebugLines() {
    static std::string lines;
    return lines;
}

void KeepDebugLine(const char* line) { DebugLines() += line; }

}  // namespace

TEST_F(DungeonWorldTest, WorldKindCreatesQueriesAndDestroysTheDungeon) {
    install.Template("hall.nif", Hall());
    install.Zone({{"dungeon.chunk", "hall.nif\n"}, {"dungeon.place", Rooms(2)}, {"portals.csv", std::string(kHeader) + "0,3,1\n"}});
    // Without a dungeon the queries answer with fixed fallbacks: no room, the general objects node
    // and a water height of -1.
    EXPECT_EQ(WldDungeonGetRoomAt(In(1).x, In(1).y, -In(1).z), -1);
    EXPECT_EQ(WldDungeonGetObjectNodeAt(0.0f, 0.0f, 0.0f), gspObjects.Get());
    EXPECT_EQ(WldDungeonGetWaterHeight(0.0f, 0.0f, 0.0f), -1.0f);

    WldCreateDungeonWorld(DungeonInstall::kZoneFolder, nullptr, true);
    ASSERT_NE(CurrentDungeon(), nullptr);
    EXPECT_TRUE(CurrentDungeon()->IsLoaded());
    EXPECT_EQ(WorldKind(), kDungeonWorld);
    EXPECT_EQ(WldDungeonGetRoomAt(In(1).x, In(1).y, -In(1).z), 1) << "game heights are negated";
    EXPECT_STREQ(WldDungeonGetObjectNodeAt(In(1).x, In(1).y, In(1).z)->GetName(), "Objects");
    float height = 0.0f;
    EXPECT_EQ(WldDungeonGetFloorDistance(In(1).x, In(1).y, -In(1).z, -In(1).z, &height), 1);
    EXPECT_NEAR(height, 100.0f, 0.01f) << "the floor lies 100 below";
    const DungeonPortal& door = CurrentDungeon()->Lists().portals[0];
    WldDungeonSetDoorState(3000001, false, false);
    EXPECT_FALSE(door.portal->GetActive()) << "door ids count modulo 1000000";
    // 3000001 modulo 1000000 is 1, so this call opens the door that was just closed.
    WldDungeonSetDoorState(1, true, false);
    EXPECT_TRUE(door.portal->GetActive());

    WldDestroyDungeonWorld();
    EXPECT_EQ(CurrentDungeon(), nullptr);
    EXPECT_EQ(WorldKind(), kNoWorld);
    EXPECT_EQ(gspWorld, nullptr);
}

// A zone light hangs under the fixtures of its room, burns from the start,
// lights the room and leaves it with the world.
TEST_F(DungeonWorldTest, TheZoneLightsBurnInTheRoomTheyStandIn) {
    install.Template("hall.nif", Hall());
    install.Zone({{"dungeon.chunk", "hall.nif\n"}, {"dungeon.place", Rooms(2)}, {"portals.csv", kHeader}});
    const NiVec3 p = In(1);
    // The light is placed before the world is created, as creating the world is what hangs it in
    // its room.
    PlaceOneZoneLight(p, 2, LightDefinition{255, 255, 255, 0, 0, 500});

    WldCreateDungeonWorld(DungeonInstall::kZoneFolder, nullptr, true);
    ASSERT_NE(CurrentDungeon(), nullptr);
    NiNode* fixtures = CurrentDungeon()->GetFixturesNode(1);
    // This reference keeps the light alive after the world is destroyed, so its list of affected
    // nodes can still be read at the end.
    ObjectRef<NiPointLight> light = LastFixtureLight(fixtures);
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(light->GetSwitch());
    EXPECT_EQ(light->GetDimmer(), 1.0f);
    ASSERT_EQ(light->GetAffectedNodeCount(), 1u);
    EXPECT_EQ(light->GetAffectedNodeAt(0), CurrentDungeon()->GetRoomNode(1));
    EXPECT_EQ(WldDungeonGetFixturesNodeAt(p.x, p.y, -p.z), fixtures);

    WldDestroyDungeonWorld();
    EXPECT_EQ(light->GetAffectedNodeCount(), 0u);
    ClearZoneCells();
}

TEST_F(DungeonWorldTest, ShadowsFallOnTheRoomAtTheFigureAndTheRoomsItsPortalsReach) {
    install.Template("hall.nif", Hall());
    install.Zone({{"dungeon.chunk", "hall.nif\n"},
                  {"dungeon.place", Rooms(4)},
                  {"portals.csv", std::string(kHeader) + "1,1,2\n2,1,3\n1,5,3\n0,3,1\n0,2,1\n"}});
    WldCreateDungeonWorld(DungeonInstall::kZoneFolder, nullptr, true);
    ASSERT_NE(CurrentDungeon(), nullptr);
    const cDungeon& dungeon = *CurrentDungeon();
    NiNode* receivers[8] = {};
    ASSERT_EQ(WldGetShadowReceivers(kDungeonWorld, In(1), receivers, 8), 3) << "room 1 once, then rooms 2 and 3";
    EXPECT_EQ(receivers[0], dungeon.GetRoomNode(1));
    EXPECT_EQ(receivers[1], dungeon.GetRoomNode(2));
    EXPECT_EQ(receivers[2], dungeon.GetRoomNode(3));
    // The result is capped together with the array, so it can be used as the number of filled
    // entries. The earlier call shows the order: the figure's own room comes first.
    EXPECT_EQ(WldGetShadowReceivers(kDungeonWorld, In(0), receivers, 2), 2) << "at most max";
    EXPECT_EQ(WldGetShadowReceivers(kDungeonWorld, NiVec3(0.0f, 0.0f, -16100.0f), receivers, 8), 0);
    EXPECT_EQ(WldGetShadowReceivers(kSkyCityWorld, In(1), receivers, 8), 0) << "no sky city";
    WldDestroyDungeonWorld();
    EXPECT_EQ(WldGetShadowReceivers(kDungeonWorld, In(1), receivers, 8), 0);
}

TEST_F(DungeonWorldTest, FailedLoadIsLoggedAndTheDungeonKept) {
    // The zone has no portals.csv and no pack for hall.nif, so the load must fail.
    install.Zone({{"dungeon.chunk", "hall.nif\n"}, {"dungeon.place", Rooms(1)}});
    SetWorldLogWriters(KeepDebugLine, nullptr);
    DebugLines().clear();
    WldCreateDungeonWorld(DungeonInstall::kZoneFolder, nullptr, true);
    // The dungeon object stays after a failed load, so a non-null CurrentDungeon does not mean a
    // loaded one, and it still has to be destroyed below.
    EXPECT_NE(CurrentDungeon(), nullptr);
    EXPECT_NE(DebugLines().find("Failed to Load Dungeon: \n"), std::string::npos) << DebugLines();
    WldDestroyDungeonWorld();
    SetWorldLogWriters(nullptr, nullptr);
}

// Walking from room to room hands the animations of the rooms near the
// player on, hangs the effect root in the room and shows the room, with the
// dungeon's sky in front of it only in an outdoor room.
TEST_F(DungeonWorldTest, ARoomChangeBringsTheNearRoomsAnimationsTheEffectRootAndTheSky) {
    ObjectRef<NiNode> hall = Hall();
    // The extra node gives each room cloned from this template an animation; it has to be added
    // before the template is written.
    Named("anim003", hall);
    install.Template("hall.nif", hall);
    // Room 0 sees room 1; room 2 stands apart and lies open to the sky.
    install.Zone({{"dungeon.chunk", "hall.nif\n"},
                  {"dungeon.place", Rooms(2) + "0,-4000,0,0,0,0,0,1,1\n"},
                  {"portals.csv", std::string(kHeader) + "0,1,1\n"}});
    WldCreateDungeonWorld(DungeonInstall::kZoneFolder, nullptr, true);
    ASSERT_NE(CurrentDungeon(), nullptr);
    const cDungeon& dungeon = *CurrentDungeon();
    Rendering().camera = new NiCamera;
    ClearDoors();
    PlayerMotion motion;
    // The session keeps a pointer to this local, so it is set back to null before the test ends.
    Session().records.motion = &motion;
    const auto standIn = [&](int room) {
        // The player stands in game coordinates: the world origin is added to x and y, and the
        // height has the opposite sign of the scene's z.
        motion.x = In(room).x + CurrentWorldOrigin().x;
        motion.y = In(room).y + CurrentWorldOrigin().y;
        motion.z = -In(room).z;
    };
    // The owners of the used entries are the room numbers. They are sorted so that the slot an
    // entry landed in does not matter.
    const auto animatedRooms = [] {
        std::vector<int> owners;
        for (const DoorEntry& entry : DoorTable())
            if (entry.inUse != 0) owners.push_back(entry.owner);
        std::sort(owners.begin(), owners.end());
        return owners;
    };
    const auto skyIn = [&](int room) {
        NiNode* node = dungeon.GetRoomNode(room);
        // A node's child array can have empty slots, so the first slot is checked for null before
        // its name is read.
        return node->GetArrayCount() > 0 && node->GetChildAt(0) != nullptr &&
               std::strcmp(node->GetChildAt(0)->GetName(), "DungeonSky") == 0;
    };

    // Room 2's children are remembered before the sky is put into its first slot, so that the test
    // can see that none was pushed out.
    std::vector<ObjectRef<NiAVObject>> roomChildren;
    for (std::uint32_t i = 0; i < dungeon.GetRoomNode(2)->GetArrayCount(); ++i)
        if (NiAVObject* child = dungeon.GetRoomNode(2)->GetChildAt(i)) roomChildren.emplace_back(child);

    // -1 means that no room has been entered yet; the update writes the room it finds back into
    // this variable.
    int last = -1;
    standIn(0);
    UpdateDungeonArea(last, 0.1f);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(animatedRooms(), (std::vector<int>{0, 1}));
    EXPECT_EQ(gspGlobalEffectRoot->GetParent(), dungeon.GetObjectsNode(0));
    EXPECT_EQ(Rendering().camera->GetScene(), dungeon.GetRoomNode(0));
    EXPECT_FALSE(skyIn(0)) << "no sky indoors";
    standIn(1);
    UpdateDungeonArea(last, 0.1f);
    // The link runs only from room 0 to room 1, so from room 1 the near rooms are room 1 alone.
    EXPECT_EQ(animatedRooms(), (std::vector<int>{1})) << "room 1 keeps its animation, room 0 left the view";
    standIn(2);
    UpdateDungeonArea(last, 0.1f);
    EXPECT_EQ(animatedRooms(), (std::vector<int>{2})) << "room 1 left the view";
    EXPECT_EQ(gspGlobalEffectRoot->GetParent(), dungeon.GetObjectsNode(2));
    EXPECT_EQ(Rendering().camera->GetScene(), dungeon.GetRoomNode(2));
    EXPECT_TRUE(skyIn(2)) << "the sky stands first in an outdoor room";
    for (const ObjectRef<NiAVObject>& child : roomChildren)
        EXPECT_EQ(child->GetParent(), dungeon.GetRoomNode(2)) << "the room keeps its own children";
    // This x lies far outside the three rooms. The last room is remembered, but the camera gets no
    // scene to draw.
    motion.x = -50000.0f;
    UpdateDungeonArea(last, 0.1f);
    EXPECT_EQ(last, 2) << "between rooms the last room stays";
    EXPECT_EQ(Rendering().camera->GetScene(), nullptr) << "between rooms no room is shown";

    Session().records.motion = nullptr;
    ClearDoors();
    WldDestroyDungeonWorld();
    // Destroying the world must hand the camera back to the scene root, since the room it showed
    // is gone.
    EXPECT_EQ(Rendering().camera->GetScene(), Rendering().scene.Get()) << "the scene root is shown again";
    Rendering().camera = nullptr;
}
