/*
 * Checks what happens to a vehicle's seat markers and to the camera range when a rider leaves.
 * Setup writes a small marker model, loads it through the item catalogue, builds a ship with three
 * seat points and hangs markers on them. The test then lets a creature and afterwards the player
 * mount and dismount, counting markers after each departure. The session, object table, zone world
 * and camera distance are shared state that teardown puts back or frees.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/start/ni_engine_start.h"
#include "game/figures/equipment/object_node_hooks.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/figures/scene/figure_node_search.h"
#include "game/play/mounts/player_mount.h"
#include "game/play/mounts/vehicle_seats.h"
#include "game/play/setup/play_start.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/camera/camera_control.h"
#include "game/world/items/item_catalogue.h"
#include "game/world/scene/node_names.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/zones/zone_set.h"
#include "tests/game/world/zone_install.h"
#include "tests/support/whole_world_zone.h"

namespace {

NiNode* Named(const char* name, NiNode* parent) {
    // A node with a parent is handed over to it through AddChild. Without one, the caller has to
    // hold the result in an ObjectRef, as marker and model do below.
    auto* node = new NiNode;
    node->SetName(name);
    if (parent != nullptr) parent->AddChild(node);
    return node;
}

// Catalogue item 544, the seat-point marker: a node with one triangle.
void InstallMarkerModel(const ZoneInstall& install) {
    // The row has 26 comma-separated fields whose positions matter, with the item number first.
    // Two header lines go before it in the file.
    std::string row = std::to_string(kHookMarkerModel) + ",x,marker,1,1";
    for (int i = 0; i < 10; ++i) row += ",0";
    row += ",0,0,0,u,0,0,0,0,0,0,100\n";
    install.Archive("gamedata.mpk", {{"items.csv", ZoneInstall::Text("h1\nh2\n" + row)}});
    ObjectRef<NiNode> marker = Named("marker", nullptr);
    const NiVec3 corners[3] = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};
    const std::uint16_t triangle[3] = {0, 1, 2};
    marker->AddChild(CreateTriShape(3, corners, nullptr, nullptr, nullptr, 1, triangle));
    std::filesystem::create_directories("Items");
    NiObjectStream stream;
    stream.InsertTopObject(marker);
    // A failed assertion returns from this helper alone; SetUp carries on with its next step.
    ASSERT_TRUE(stream.SaveFile("Items/marker.nif"));
}

constexpr const char* kSeatPoints[] = {"saddle01", "saddle02", "siegepoint_01"};

// A ship whose model offers two figure seats and one siege place, all with
// their markers shown, and the player standing beside it.
class VehicleSeatPoints : public ::testing::Test {
protected:
    // The marker model is read with the engine's object streams.
    static void SetUpTestSuite() { NiStartEngine(); }
    static void TearDownTestSuite() { NiStopEngine(); }
    void SetUp() override {
        InitGameObjectTable();
        PlaceWholeWorldZone();
        Session().records.state = &state_;
        Session().records.motion = &motion_;
        state_.ownObjectId = Add(kPlayerFigureKind);
        InstallMarkerModel(install_);
        // Has to come after InstallMarkerModel, since the catalogue row and the model file are
        // what it loads.
        ASSERT_TRUE(WldLoadItemNifs());
        ObjectRef<NiNode> model = Named("ship", nullptr);
        NiNode* saddles = Named("saddlepoint", model);
        Named("saddle01", saddles);
        Named("saddle02", saddles);
        // The inner call runs first and returns the parent, so the siege place hangs under
        // "siegepoint" just as the saddles hang under "saddlepoint".
        Named("siegepoint_01", Named("siegepoint", model));
        node_ = CreateItemNodeFromModel(model, 1.0f, 100.0f, 200.0f, 30.0f, 0, 0.0f, false, 0.0f);
        ASSERT_GT(node_, 0);
        ship_ = Add(kGroundObjectKind);
        GetGameObject(ship_).isVehicle = 1;
        // Links the ship object to its scene node; the handle field is 16 bits wide, hence the
        // cast.
        GetGameObject(ship_).modelHandle = static_cast<std::int16_t>(node_);
        ShowMarkers();
        // Saved because the camera distance is shared: the test changes it, and TearDown sets it
        // back.
        distance_ = CameraGetDistance();
    }
    void TearDown() override {
        PlayerMount() = PlayerMountLink{};
        CameraSetDistance(distance_);
        ObjectNodeRemove(node_);
        FreeItemCatalog();
        ResetZoneWorld(0);
        FreeGameObjectTable();
        Session().records = PlayerRecords{};
    }
    static std::int32_t Add(std::int16_t kind) {
        const std::int32_t id = CreateGameObject(kind);
        MarkGameObjectInUse(id);
        return id;
    }
    void ShowMarkers() const {
        ObjectNodeSetupHookPoints(node_, true, "saddle", "saddlepoint", 64, ship_, 1);
        ObjectNodeSetupHookPoints(node_, true, "siegepoint_", "siegepoint", 10, ship_, kSiegeHookKind);
    }
    // Counts the markers hanging as children of the three seat points, giving 3 when all are shown
    // and 0 when all are hidden. Along the way it checks that a point collides by triangles while
    // it has a marker and not at all without one.
    int Markers() const {
        int count = 0;
        for (const char* name : kSeatPoints) {
            const NiNode* point = FindNodeNoCase(GetObjectNodeModel(node_), name);
            count += static_cast<int>(point->GetChildCount());
            EXPECT_EQ(GetCollisionMode(point), point->GetChildCount() != 0 ? kCollideTriangles : kCollideNone)
                << name;
        }
        return count;
    }

    ZoneInstall install_;
    PlayerState state_;
    PlayerMotion motion_;
    int node_ = 0;
    std::int32_t ship_ = 0;
    float distance_ = 0.0f;
};

TEST_F(VehicleSeatPoints, OnlyThePlayerLeavingTakesTheMarkersAndTheFarCameraAway) {
    const std::int32_t sailor = Add(kCreatureKind);
    // The creature takes the seat through the plain object call, while the player below goes
    // through MountObject, which also makes HasVehicle true.
    GameObjectMount(sailor, ship_, 1);
    GameObjectDismount(sailor);
    EXPECT_EQ(GetGameObject(sailor).vehicleId, 0);
    EXPECT_EQ(Markers(), 3) << "another rider leaves the markers";

    const std::int32_t own = state_.ownObjectId;
    MountObject(ship_, kVehicleSeatMount);
    ASSERT_EQ(GetGameObject(own).vehicleId, ship_);
    // The distance 2000 is accepted while the player rides the ship; after the dismount the same
    // camera is pulled in to 500 without another set call.
    CameraSetDistance(2000.0f);
    ASSERT_FLOAT_EQ(CameraGetDistance(), 2000.0f) << "the far range of a vehicle";
    GameObjectDismount(own);
    EXPECT_FALSE(HasVehicle());
    EXPECT_EQ(GetGameObject(own).vehicleId, 0);
    EXPECT_FLOAT_EQ(CameraGetDistance(), 500.0f) << "back in the range on foot";
    EXPECT_EQ(Markers(), 0) << "both sets are hidden";

    // The markers are put back so that a needless removal would show. The player's vehicleId is
    // already 0, so this second dismount must leave all three.
    ShowMarkers();
    GameObjectDismount(own);
    EXPECT_EQ(Markers(), 3) << "leaving again without a seat changes nothing";
}

}  // namespace
