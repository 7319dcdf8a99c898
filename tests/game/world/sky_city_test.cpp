// The sky-city world: its lists, the rooms built from template NIFs, portal
// view lists and the point queries.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/light/ni_point_light.h"
#include "game/state/player/player_session.h"
#include "game/world/doors/door_names.h"
#include "game/world/doors/door_table.h"
#include "game/world/kinds/area_update.h"
#include "game/world/kinds/indoor_worlds.h"
#include "game/world/kinds/sky_city_world_kind.h"
#include "game/world/scene/node_names.h"
#include "game/world/skycity/sky_city.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/zones/shadow_nodes.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_features.h"
#include "game/world/zones/zone_set.h"
#include "tests/game/world/city_fixture.h"
#include "tests/support/zone_lights.h"
#include "util/archive/archive_file.h"

namespace {

using city_fixture::NifBytes;
using city_fixture::Square;

constexpr const char* kZone = "zones/zone130";
const std::string kArchive = std::string(kZone) + "/DAT130.MPK";

// A room template: under "dungswitch" a bounding volume (a "bv" node over a
// 1000-unit square at model z 0) and a floor collidee at model z -100; a
// water template adds a water proxy at waterZ.
ObjectRef<NiNode> RoomScene(const char* name, bool water = false, float waterZ = 50.0f) {
    ObjectRef<NiNode> top = Named(name);
    NiNode* dungswitch = Named("dungswitch", top);
    Named("bvRoom", Named("Bounding", dungswitch))->AddChild(Square(0.0f, 0.0f, 1000.0f, 0.0f));
    Named("Collidee", dungswitch)->AddChild(Square(0.0f, 0.0f, 1000.0f, -100.0f));
    Named("Visible", dungswitch);
    if (water) {
        Named("waterproxy", top)->AddChild(Square(0.0f, 0.0f, 1000.0f, waterZ));
    }
    return top;
}

// A prop: a box-less node with its own collidee.
ObjectRef<NiNode> PropScene() {
    ObjectRef<NiNode> top = Named("crate");
    Named("collidee", top)->AddChild(Square(0.0f, 0.0f, 50.0f, -300.0f));
    return top;
}

// Room d is placed at x = d x 1000 so the rooms lie side by side.
std::string Places(int rooms, int templateIndex = 0) {
    std::string text;
    for (int d = 0; d < rooms; ++d) {
        text += std::to_string(templateIndex) + "," + std::to_string(d * 1000) + ",0,0,0,0,0,1,1,0\r\n";
    }
    return text;
}

// The scene point above the middle of room d.
NiVec3 RoomPoint(int d, float z = -16100.0f) { return {32000.0f - (static_cast<float>(d) * 1000.0f + 500.0f), 32500.0f, z}; }

class SkyCityZone : public ::testing::Test {
protected:
    void Install(const std::vector<ZoneInstall::Entry>& entries) { install_.Archive(kArchive, entries); }
    void Templates() {
        install_.Archive("Zones/DNIFs/hall.npk", {{"hall.nif", NifBytes(RoomScene("hall"))}});
        install_.Archive("Zones/DNIFs/pool.npk", {{"pool.nif", NifBytes(RoomScene("pool", true))}});
        install_.Archive("Zones/DNIFs/shallow.npk", {{"shallow.nif", NifBytes(RoomScene("shallow", true, -80.0f))}});
        install_.Archive("Zones/DNIFs/crate.npk", {{"crate.nif", NifBytes(PropScene())}});
    }

    ZoneInstall install_;
    ObjectRef<NiNode> parent_ = new NiNode();
};

TEST_F(SkyCityZone, ListsReadEveryLineAndTheSectorSettings) {
    Install({{"skycity.chunk", ZoneInstall::Text("hall.nif\r\npool.nif\n")},
             {"skycity.place", ZoneInstall::Text("0,1.5,2,3,0.5,0,0,1,1,0\r\n1\n")},
             {"skycity.prop", ZoneInstall::Text("1,4,5,6,0,0,0,1,x,0\n")},
             {"portals.csv", ZoneInstall::Text("3\n0,x,1\r\n1,x,0\n")},
             {"sector.dat", ZoneInstall::Text("[sky]\nnoskyflag=1\nskynif=dome\n[dungeonfix]\n"
                                              "skellmoor_material_emittance=1\n")}});
    ArchiveFile archive;
    ASSERT_TRUE(archive.Open(kArchive.c_str(), true));
    SkyCityLists lists;
    ReadSkyCityLists(archive, lists);
    EXPECT_EQ(lists.chunks, (std::vector<std::string>{"hall.nif", "pool.nif"}));
    ASSERT_EQ(lists.rooms.size(), 2u);
    EXPECT_FLOAT_EQ(lists.rooms[0].x, 1.5f);
    EXPECT_FLOAT_EQ(lists.rooms[0].angle, 0.5f);
    EXPECT_EQ(lists.rooms[0].flagA, 1);
    EXPECT_EQ(lists.rooms[0].flagB, 0);
    EXPECT_EQ(lists.rooms[1].templateIndex, 1);
    EXPECT_FLOAT_EQ(lists.rooms[1].z, 0.0f);
    ASSERT_EQ(lists.props.size(), 1u);
    EXPECT_EQ(lists.props[0].roomIndex, 0);
    // A count above the lines reads what is there.
    ASSERT_EQ(lists.portals.size(), 2u);
    EXPECT_EQ(lists.portals[1].from, 1);
    EXPECT_EQ(lists.portals[1].to, 0);
    EXPECT_EQ(lists.noSky, 1);
    EXPECT_EQ(lists.skyNif, "dome");
    EXPECT_EQ(lists.materialEmittance, 1);
    EXPECT_EQ(lists.vertexEmittance, 0);
}

TEST_F(SkyCityZone, FailuresGiveTheirCodesAndLeaveNoRooms) {
    cSkyCity city;
    EXPECT_EQ(city.Load(kZone, nullptr, 0, 0), kSkyCityNoParent);
    EXPECT_EQ(city.Load("", parent_, 0, 0), kSkyCityNoFolder);
    EXPECT_EQ(city.Load(kZone, parent_, 0, 0), kSkyCityNoArchive);

    Install({{"skycity.place", ZoneInstall::Text(Places(1))}});
    EXPECT_EQ(city.Load(kZone, parent_, 0, 0), kSkyCityNoChunks);
    Install({{"skycity.chunk", ZoneInstall::Text("hall.nif\n")}});
    EXPECT_EQ(city.Load(kZone, parent_, 0, 0), kSkyCityNoPlaces);

    Install({{"skycity.chunk", ZoneInstall::Text("hall.nif\nlost.nif\n")}, {"skycity.place", ZoneInstall::Text(Places(1))}});
    Templates();
    EXPECT_EQ(city.Load(kZone, parent_, 0, 0), kSkyCityNoTemplateEntry);
    EXPECT_EQ(city.ErrorText(), "Could not load Template Info lost.nif from file Zones\\DNIFs/lost.npk");
    EXPECT_EQ(city.RoomCount(), 0);
    EXPECT_EQ(parent_->GetChildCount(), 0u);

    install_.Archive("Zones/DNIFs/lost.npk", {{"lost.nif", ZoneInstall::Text("damaged")}});
    EXPECT_EQ(city.Load(kZone, parent_, 0, 0), kSkyCityTemplateFailed);
    EXPECT_EQ(city.ErrorText(), "Could not load Template lost.nif from file Zones\\DNIFs/lost.npk");
    EXPECT_EQ(city.GetRoomNode(0), nullptr);
}

TEST_F(SkyCityZone, RoomsAnswerPointsFloorsAndWater) {
    Templates();
    Install({{"skycity.chunk", ZoneInstall::Text("hall.nif\npool.nif\nshallow.nif\ncrate.nif\n")},
             {"skycity.place", ZoneInstall::Text("0,0,0,0,0,0,0,1,0,0\n1,1000,0,0,0,0,0,1,0,0\n"
                                                 "2,2000,0,0,0,0,0,1,0,0\n-1\n9,4000,0,0\n")},
             {"skycity.prop", ZoneInstall::Text("3,100,100,0,0,0,0,1,x,0\n3,0,0,0,0,0,0,1,x,3\n3,0,0,0,0,0,0,1,x,77\n")},
             {"portals.csv", ZoneInstall::Text("0\n")}});
    cSkyCity city;
    ASSERT_EQ(city.Load(kZone, parent_, 0, 0), kSkyCityLoaded);
    ASSERT_EQ(city.RoomCount(), 5);
    EXPECT_STREQ(city.GetRoomNode(1)->GetName(), "pool.nif");
    EXPECT_NE(city.GetFixturesNode(0), nullptr);
    EXPECT_NE(city.GetFirstCollisionGroup(0), nullptr);
    // Rooms without a template (index -1 or past the chunks) get no nodes.
    for (int room : {3, 4, 5, -1}) {
        SCOPED_TRACE(room);
        EXPECT_EQ(city.GetRoomNode(room), nullptr);
        EXPECT_EQ(city.GetViewList(room), nullptr);
        EXPECT_EQ(city.GetFirstCollisionGroup(room), nullptr);
    }

    const NiVec3 hall = RoomPoint(0);
    EXPECT_EQ(city.GetRoomAt(hall.x, hall.y, hall.z), 0);
    EXPECT_EQ(city.GetShellRoomAt(hall.x, hall.y, hall.z), parent_->GetChildAt(0));
    bool water = true;
    // The floor lies at scene z -15900: 200 beyond the point.
    EXPECT_NEAR(city.GetFloorDistance(hall.x, hall.y, hall.z, &water), 200.0f, 0.01f);
    EXPECT_FALSE(water);
    // The pool's water surface lies at -16050, 50 beyond the point: the
    // water hit counts 40 more.
    const NiVec3 pool = RoomPoint(1);
    EXPECT_NEAR(city.GetFloorDistance(pool.x, pool.y, pool.z, &water), 90.0f, 0.01f);
    EXPECT_TRUE(water);
    // The shallow room's water (-15920) lies 20 above its floor, less than
    // 40: no water, and the surface counts as the floor.
    const NiVec3 shallow = RoomPoint(2);
    EXPECT_NEAR(city.GetFloorDistance(shallow.x, shallow.y, shallow.z, &water), 180.0f, 0.01f);
    EXPECT_FALSE(water);

    const NiVec3 outside = RoomPoint(7);
    EXPECT_EQ(city.GetRoomAt(outside.x, outside.y, outside.z), -1);
    EXPECT_EQ(city.GetShellRoomAt(outside.x, outside.y, outside.z), nullptr);
    EXPECT_EQ(city.GetFloorDistance(outside.x, outside.y, outside.z, &water), 0.0f);

    // The world origin moves every query.
    ObjectRef<NiNode> movedParent = new NiNode();
    cSkyCity moved;
    ASSERT_EQ(moved.Load(kZone, movedParent, 8192.0f, -8192.0f), kSkyCityLoaded);
    EXPECT_EQ(moved.GetRoomAt(hall.x + 8192.0f, hall.y - 8192.0f, hall.z), 0);

    // Props: the one in room 0 is placed; room 3 has no picker, room 77
    // does not exist.
    EXPECT_NE(city.Prop(0).propNode.Get(), nullptr);
    EXPECT_EQ(city.Prop(0).propNode->GetParent(), city.GetPlacementNode(0));
    EXPECT_EQ(std::string(city.Prop(0).propNode->GetName()), "SKYPROP Zones\\DNIFs/crate.npk 000");
    EXPECT_EQ(city.Prop(1).propNode.Get(), nullptr);
    EXPECT_EQ(city.Prop(2).propNode.Get(), nullptr);

    city.Unload();
    EXPECT_EQ(parent_->GetChildCount(), 0u);
    EXPECT_EQ(city.GetRoomAt(hall.x, hall.y, hall.z), -1);
}

TEST_F(SkyCityZone, PortalsBuildSortedViewLists) {
    Templates();
    std::string portals = "16\n1,0,2\n2,0,3\n3,0,1\n0,0,99\n";
    for (int n = 5; n <= 16; ++n) {
        portals += "4," + std::to_string(n) + "," + std::to_string(n) + "\n";  // 12 neighbours of room 4
    }
    Install({{"skycity.chunk", ZoneInstall::Text("hall.nif\n")},
             {"skycity.place", ZoneInstall::Text(Places(17))},
             {"portals.csv", ZoneInstall::Text(portals)}});
    cSkyCity city;
    ASSERT_EQ(city.Load(kZone, parent_, 0, 0), kSkyCityLoaded);
    const auto list = [&](int room) {
        std::vector<int> rooms;
        const std::int16_t* view = city.GetViewList(room);
        for (int i = 0; i < kSkyCityViewList && view[i] != -1; ++i) rooms.push_back(view[i]);
        return rooms;
    };
    EXPECT_EQ(list(1), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list(2), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(list(0), (std::vector<int>{0}));  // the portal to room 99 is dropped
    EXPECT_EQ(city.GetViewNodes(1)[2], city.GetRoomNode(3));
    // Room 4 keeps 10 of its 12 neighbours.
    EXPECT_EQ(list(4), (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

}  // namespace

namespace {

// The sky-city world kind: creation builds the roots and the sky city at the
// service's region offset; the queries take game points; the doors of the
// rooms are collected by kind.
TEST_F(SkyCityZone, TheWorldKindForwardsGamePoints) {
    Templates();
    ObjectRef<NiNode> hall = RoomScene("hall");
    Named("door001", hall);
    Named("anim002-1", hall);
    install_.Archive("Zones/DNIFs/hall.npk", {{"hall.nif", NifBytes(hall)}});
    Install({{"skycity.chunk", ZoneInstall::Text("hall.nif\n")}, {"skycity.place", ZoneInstall::Text(Places(2))}});
    Zones().serverOffset = ServerRegionOffset{2, 1};
    WldCreateSkyCityWorld(kZone, nullptr, true);
    ASSERT_NE(CurrentSkyCity(), nullptr);
    EXPECT_EQ(WorldKind(), kSkyCityWorld);
    EXPECT_FLOAT_EQ(CurrentWorldOrigin().x, 8192.0f);

    const NiVec3 p = RoomPoint(1);
    const float gx = p.x + 8192.0f;
    EXPECT_EQ(WldSkyCityGetRoomAt(gx, p.y, -p.z), 1);
    EXPECT_EQ(WldSkyCityGetObjectNodeAt(gx, p.y, -p.z), CurrentSkyCity()->GetObjectsNode(1));
    EXPECT_NE(WldSkyCityGetFirstCollisionGroupAt(gx, p.y, -p.z), nullptr);
    EXPECT_NE(WldSkyCityGetShellRoomAt(gx, p.y, -p.z), nullptr);
    // The floor lies at game height 15900; from 16000 it lies 100 below.
    float height = 0.0f;
    EXPECT_EQ(WldSkyCityGetFloorDistance(gx, p.y, 16000.0f, 16010.0f, &height), 1);
    EXPECT_NEAR(height, 100.0f, 0.01f);

    std::vector<DoorNodeInfo> infos;
    EXPECT_EQ(WldSkyCityCollectDoors(7, infos, -1, kPlainDoor), 2);
    EXPECT_EQ(infos[1].id, 7000101);
    EXPECT_EQ(WldSkyCityCollectDoors(7, infos, 0, kSecondAnimation), 1);

    // The shadows of a figure at the scene point fall on the nodes its room shows.
    NiNode* receivers[kSkyCityViewList] = {};
    ASSERT_EQ(WldGetShadowReceivers(kSkyCityWorld, p, receivers, kSkyCityViewList), 1);
    EXPECT_EQ(receivers[0], CurrentSkyCity()->GetRoomNode(1));

    WldDestroySkyCityWorld();
    EXPECT_EQ(CurrentSkyCity(), nullptr);
    EXPECT_EQ(WorldKind(), kNoWorld);
    EXPECT_EQ(WldSkyCityGetRoomAt(gx, p.y, -p.z), -1);
    EXPECT_EQ(WldSkyCityGetFloorDistance(gx, p.y, 16000.0f, 16010.0f, &height), 0);
    Zones().serverOffset = ServerRegionOffset{};
}

// A zone light hangs under the fixtures of the room it stands in, burns
// from the start, lights what that room shows and leaves it with the world.
TEST_F(SkyCityZone, TheZoneLightsBurnInTheRoomTheyStandIn) {
    Templates();
    Install({{"skycity.chunk", ZoneInstall::Text("hall.nif\n")}, {"skycity.place", ZoneInstall::Text(Places(2))}});
    Zones().serverOffset = ServerRegionOffset{};
    PlaceOneZoneLight(RoomPoint(1), 4, LightDefinition{0, 0, 255, 1, 0, 100});

    WldCreateSkyCityWorld(kZone, nullptr, true);
    ASSERT_NE(CurrentSkyCity(), nullptr);
    NiNode* fixtures = CurrentSkyCity()->GetFixturesNode(1);
    ObjectRef<NiPointLight> light = LastFixtureLight(fixtures);
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(light->GetSwitch());
    EXPECT_EQ(light->GetDimmer(), 1.0f);
    EXPECT_NEAR(light->GetQuadraticAttenuation(), 1.0f / 10000.0f, 1e-9f);
    ASSERT_EQ(light->GetAffectedNodeCount(), 1u);
    EXPECT_EQ(light->GetAffectedNodeAt(0), CurrentSkyCity()->GetRoomNode(1));

    WldDestroySkyCityWorld();
    EXPECT_EQ(light->GetAffectedNodeCount(), 0u);
    ClearZoneCells();
}

TEST_F(SkyCityZone, RoomsComingIntoViewBringTheirAnimationsAndRoomsLeavingLoseThem) {
    Templates();
    ObjectRef<NiNode> hall = RoomScene("hall");
    Named("anim003", hall);
    install_.Archive("Zones/DNIFs/hall.npk", {{"hall.nif", NifBytes(hall)}});
    // Rooms 0 to 5 in a row; a room sees itself and the rooms up to two
    // portals away.
    std::string portals = "10\n";
    for (int r = 0; r < 5; ++r) {
        const std::string a = std::to_string(r);
        const std::string b = std::to_string(r + 1);
        portals += a + ",x," + b + "\n" + b + ",x," + a + "\n";
    }
    Install({{"skycity.chunk", ZoneInstall::Text("hall.nif\n")},
             {"skycity.place", ZoneInstall::Text(Places(6))},
             {"portals.csv", ZoneInstall::Text(portals)}});
    Zones().serverOffset = ServerRegionOffset{};
    WldCreateSkyCityWorld(kZone, nullptr, true);
    ASSERT_NE(CurrentSkyCity(), nullptr);
    ObjectRef<NiNode> effectRoot = gspGlobalEffectRoot;
    if (!gspGlobalEffectRoot) gspGlobalEffectRoot = new NiNode();
    ClearDoors();
    PlayerMotion motion;
    Session().records.motion = &motion;
    const auto standIn = [&](int room) {
        const NiVec3 p = RoomPoint(room);
        motion.x = p.x + CurrentWorldOrigin().x;
        motion.y = p.y + CurrentWorldOrigin().y;
        motion.z = -p.z;
    };
    const auto animatedRooms = [] {
        std::vector<int> owners;
        for (const DoorEntry& entry : DoorTable()) {
            if (entry.inUse != 0) owners.push_back(entry.owner);
        }
        std::sort(owners.begin(), owners.end());
        return owners;
    };

    int last = -1;
    standIn(0);
    UpdateSkyCityArea(last, 0.1f);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(animatedRooms(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(gspGlobalEffectRoot->GetParent(), CurrentSkyCity()->GetObjectsNode(0));
    standIn(3);
    UpdateSkyCityArea(last, 0.1f);
    EXPECT_EQ(animatedRooms(), (std::vector<int>{1, 2, 3, 4, 5})) << "room 0 left the view";
    EXPECT_EQ(gspGlobalEffectRoot->GetParent(), CurrentSkyCity()->GetObjectsNode(3));
    standIn(0);
    UpdateSkyCityArea(last, 0.1f);
    EXPECT_EQ(animatedRooms(), (std::vector<int>{0, 1, 2})) << "rooms 3 to 5 left the view";
    motion.x = -50000.0f;
    UpdateSkyCityArea(last, 0.1f);
    EXPECT_EQ(last, 0) << "outside every room the last room stays";

    Session().records.motion = nullptr;
    ClearDoors();
    gspGlobalEffectRoot = effectRoot;
    WldDestroySkyCityWorld();
}

}  // namespace
