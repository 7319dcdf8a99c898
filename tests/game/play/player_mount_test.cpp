/*
 * Checks how the player and other objects are tied to mounts, vehicles and horses, and how a
 * carried object gets its place. Mounting writes the link on both sides, in the player's mount
 * record and in the two objects, so the tests read both after each change. Seating and following
 * then copy position and heading from the carrier. The player is the special case: its position
 * goes through the motion record instead of its table object. The table, zones, session records
 * and hooks are process-wide, so what a test changes there has to be put back.
 */
#include "engine/core/scene/ni_node.h"
#include "game/figures/catalogue/figure_catalogue_tables.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/play/mounts/mount_release.h"
#include "game/play/mounts/player_mount.h"
#include "game/play/mounts/rider_horse.h"
#include "game/play/mounts/vehicle_seats.h"
#include "game/play/player/player_combat.h"
#include "game/play/setup/play_start.h"
#include "game/state/notices/service_hooks.h"
#include "game/state/player/player_session.h"
#include "game/state/records/game_records.h"
#include "game/state/table/game_object_table.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/zones/zone_set.h"
#include "tests/support/whole_world_zone.h"
#include "util/csv/csv_reader.h"
#include "util/stream/memory_stream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives each test an object table, one zone and a player object. The session holds plain pointers
// to state_ and motion_, so TearDown has to clear the records before these members go.
class PlayerMounts : public ::testing::Test {
protected:
    void SetUp() override {
        InitGameObjectTable();
        PlaceWholeWorldZone();
        Session().records.state = &state_;
        Session().records.motion = &motion_;
        state_.ownObjectId = Add(kPlayerFigureKind, 0.0f);
        // A passenger without a figure is not seated, so the player needs some figure id for the
        // vehicle tests; the value itself plays no part.
        GetGameObject(state_.ownObjectId).figureId = 900;
    }
    void TearDown() override {
        PlayerMount() = PlayerMountLink{};
        ResetZoneWorld(0);
        FreeGameObjectTable();
        Session().records = PlayerRecords{};
    }
    static std::int32_t Add(std::int16_t kind, float x) {
        const std::int32_t id = CreateGameObject(kind);
        GetGameObject(id).x = x;
        MarkGameObjectInUse(id);
        return id;
    }
    GameObject& Own() { return GetGameObject(state_.ownObjectId); }
    PlayerState state_;
    PlayerMotion motion_;
};

// Id 0 means no mount, both as an argument and as a stored link. After MountObject(0, 0) the
// mount's riderId, the player's mountId and the posture must all be back at 0, or one side would
// still believe in the ride.
TEST_F(PlayerMounts, MountingLinksBothSidesAndLeavingOrIdZeroUndoesIt) {
    const std::int32_t mount = Add(kCreatureKind, 10.0f);
    EXPECT_EQ(GetPlayerMount(), 0);
    EXPECT_FALSE(CheckPlayerMount());
    MountObject(mount, 0);
    EXPECT_EQ(GetPlayerMount(), mount);
    EXPECT_EQ(GetGameObject(mount).riderId, state_.ownObjectId);
    EXPECT_EQ(Own().mountId, mount);
    EXPECT_EQ(Own().posture, kMountedPosture);
    MountObject(0, 0);
    EXPECT_EQ(GetPlayerMount(), 0);
    EXPECT_EQ(GetGameObject(mount).riderId, 0);
    EXPECT_EQ(Own().mountId, 0);
    EXPECT_EQ(Own().posture, 0);
    MountObject(Add(kPlayerFigureKind, 0.0f), 0);  // only creatures and ground objects are ridden
    EXPECT_EQ(GetPlayerMount(), 0);

    // Mounting in attack mode leaves it at the service.
    static int leaves = 0;
    // The counter is static because a lambda without captures can reach nothing else of this
    // function. It is set back here since a static keeps its value when the test is repeated in
    // one process.
    leaves = 0;
    Service().leaveAttackMode = [] { ++leaves; };
    MountObject(mount, 0);
    EXPECT_EQ(leaves, 0);
    MountObject(0, 0);
    // The mount above was made out of combat and left the count at 0, so the single call expected
    // below comes from this flag alone.
    Combat().inCombat = 1;
    MountObject(mount, 0);
    EXPECT_EQ(leaves, 1);
    Combat().inCombat = 0;
    Service() = ServiceHooks{};
}

TEST_F(PlayerMounts, AMountThatIsGoneIsLeftAtTheNextCheck) {
    const std::int32_t mount = Add(kCreatureKind, 10.0f);
    MountObject(mount, 0);
    // Clearing the flag directly, instead of calling RemoveGameObject, leaves the player's link
    // pointing at a dead slot. CheckPlayerMount has to find that by itself: it returns true on the
    // call that drops the link and false on the next, when nothing is left to drop.
    GetGameObject(mount).inUse = 0;
    EXPECT_TRUE(CheckPlayerMount());
    EXPECT_EQ(PlayerMount().object, 0);
    EXPECT_EQ(Own().mountId, 0);
    EXPECT_FALSE(CheckPlayerMount());
}

TEST_F(PlayerMounts, VehiclesWithoutAModelSeatPassengersFiveUnitsAbove) {
    const std::int32_t ship = Add(kGroundObjectKind, 300.0f);
    // The reference is used again after more objects have been added, so this test relies on the
    // table not moving its objects.
    GameObject& vehicle = GetGameObject(ship);
    vehicle.isVehicle = 1;
    vehicle.y = 40.0f;
    vehicle.z = 12.0f;
    vehicle.heading = 1024;
    const std::int32_t sailor = Add(kCreatureKind, 0.0f);
    GetGameObject(sailor).figureId = 901;
    // The vehicle has no model handle, so the seat is its own position raised by 5: z 12 + 5 = 17,
    // with x 300 and heading 1024 taken over unchanged.
    SeatPassenger(sailor, ship);
    EXPECT_EQ(GetGameObject(sailor).x, 300.0f);
    EXPECT_EQ(GetGameObject(sailor).z, 17.0f);
    EXPECT_EQ(GetGameObject(sailor).heading, 1024);
    const std::int32_t ghost = Add(kCreatureKind, 0.0f);  // no figure: not seated
    SeatPassenger(ghost, ship);
    EXPECT_EQ(GetGameObject(ghost).x, 0.0f);

    MountObject(ship, kVehicleSeatMount);  // the player carries the seat into its motion record
    EXPECT_TRUE(IsPlayerSeatedOnVehicle());
    EXPECT_TRUE(IsPlayerVehicleSeatUnchecked());
    EXPECT_FALSE(IsPlayerVehicleSeatChecked());
    SeatPassenger(state_.ownObjectId, ship);
    EXPECT_EQ(motion_.x, 300.0f);
    EXPECT_EQ(motion_.z, 17.0f);
    EXPECT_EQ(motion_.heading, 1024);

    vehicle.seatCheck = 1;  // no world to see the seat in: the player is put off
    // Differs from the ship's 300, so that Own().x at the end shows which position the player was
    // put down at: the one in the motion record.
    motion_.x = 5.0f;
    static int leaves = 0;
    leaves = 0;
    Service().leaveVehicle = [] { ++leaves; };
    SeatPassenger(state_.ownObjectId, ship);
    Service() = ServiceHooks{};
    EXPECT_EQ(leaves, 1) << "the service hears that the player left";
    EXPECT_EQ(PlayerMount().object, 0);
    EXPECT_FALSE(HasVehicle());
    EXPECT_EQ(Own().x, 5.0f);
}

TEST_F(PlayerMounts, AHorseKeepsToItsRider) {
    const std::int32_t rider = Add(kPlayerFigureKind, 70.0f);
    GetGameObject(rider).heading = 300;
    const std::int32_t horse = CreateRiderHorse(rider, 1, 0, 0, 0, 0);
    ASSERT_NE(horse, 0);
    HorseFollowsRider(horse);
    EXPECT_EQ(GetGameObject(horse).x, 70.0f);  // the rider has no figure yet
    GetGameObject(rider).figureId = 902;
    GetGameObject(rider).x = 90.0f;
    HorseFollowsRider(horse);
    EXPECT_EQ(GetGameObject(horse).x, 90.0f);
    EXPECT_EQ(GetGameObject(horse).heading, 300);
    // The player's table object still stands at x 0, so 123 can only have come from the motion
    // record.
    motion_.x = 123.0f;  // the player's horse follows the motion record
    const std::int32_t own = CreateRiderHorse(state_.ownObjectId, 1, 0, 0, 0, 0);
    HorseFollowsRider(own);
    EXPECT_EQ(GetGameObject(own).x, 123.0f);
}

// A ship's model with two seat points for figures and one for siege crews,
// standing at (100, 200, 30) with heading 0: its model is turned half a
// turn, so a point 10 units along the model's x lies at world x 90.
TEST_F(PlayerMounts, VehicleModelsSeatPassengersOnTheirSeatPoints) {
    ObjectRef<NiNode> world = new NiNode;
    gspWorld = world;
    WorldKind() = kCityWorld;
    ObjectRef<NiNode> model = new NiNode;
    for (const char* name : {"saddle01", "saddle02", "siegepoint_01"}) {
        auto* point = new NiNode;
        point->SetName(name);
        point->m_localTranslate = NiVec3(std::string(name) == "saddle02" ? 10.0f : 0.0f, 0.0f, -4.0f);
        model->AddChild(point);
    }
    const int node = CreateItemNodeFromModel(model, 1.0f, 100.0f, 200.0f, 30.0f, 0, 0.0f, false, 0.0f);
    ASSERT_GT(node, 0);
    // Seat points are given in the model's own coordinates. The update works out their world
    // positions, which seating needs, so it has to run before the first SeatPassenger.
    world->RunUpdate(0.0f, false);
    const std::int32_t ship = Add(kGroundObjectKind, 100.0f);
    GameObject& vehicle = GetGameObject(ship);
    vehicle.isVehicle = 1;
    vehicle.y = 200.0f;
    vehicle.z = 30.0f;
    // The model node was created with heading 0, so the 512 expected of seated passengers must
    // come from the vehicle object, while their position comes from the node's seat points.
    vehicle.heading = 512;
    vehicle.modelHandle = static_cast<std::int16_t>(node);

    struct Case {
        std::int16_t kind;
        std::int16_t seat;
        bool seated;
        float x, z;
    };
    // Seats count from 1 within each group of names. Seat 2 is "saddle02", 10 units along the
    // model's x, hence world x 100 - 10 = 90; seats 0 and 1 lie at the model's origin, hence 100.
    // A passenger whose seat does not exist keeps position and heading 0.
    const Case cases[] = {
        {kCreatureKind, 2, true, 90.0f, 34.0f},      // a figure takes "saddle02"
        {kCreatureKind, 0, true, 100.0f, 34.0f},     // seat 0 counts as the first
        {kCreatureKind, 3, false, 0.0f, 0.0f},       // no such seat: the passenger stays
        {kGroundObjectKind, 1, true, 100.0f, 34.0f}, // a ground object takes "siegepoint_01"
        {kGroundObjectKind, 2, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const std::int32_t passenger = Add(c.kind, 0.0f);
        GameObject& p = GetGameObject(passenger);
        // Figures carry a figure id and ground objects a model handle, so each kind gets the one
        // that applies to it and 0 for the other.
        p.figureId = c.kind == kGroundObjectKind ? 0 : 903;
        p.modelHandle = c.kind == kGroundObjectKind ? 7 : 0;
        p.seatIndex = c.seat;
        SeatPassenger(passenger, ship);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.kind << " seat " << c.seat;
        EXPECT_FLOAT_EQ(p.z, c.z) << c.kind << " seat " << c.seat;
        EXPECT_EQ(p.heading, c.seated ? 512 : 0) << c.kind << " seat " << c.seat;
        RemoveGameObject(passenger);
    }

    // Removing the ship sets its passengers down, the player included.
    MountObject(ship, kVehicleSeatMount);
    // The sailor is tied to the ship through its vehicleId and the player through the mount
    // record, so the removal has to clear two different kinds of link.
    const std::int32_t sailor = Add(kCreatureKind, 0.0f);
    GameObjectMount(sailor, ship, 1);
    RemoveGameObject(ship);
    EXPECT_EQ(GetGameObject(sailor).vehicleId, 0);
    EXPECT_FALSE(HasVehicle());
    EXPECT_EQ(PlayerMount().object, 0);
    EXPECT_EQ(Own().posture, 0);

    // TearDown touches neither the node, the world kind nor the scene root, so they are put back
    // here.
    ObjectNodeRemove(node);
    WorldKind() = kNoWorld;
    gspWorld = nullptr;
}

// Horse kind 3 is monster 41 (size 60, model 333) with mount kind 7; the
// rider's model is drawn at 110 % and the rider itself at 90 %.
TEST_F(PlayerMounts, HorsesTakeMonsterModelAndSizeFromTheHorseTable) {
    const char table[] = "3,Horse,41,7\n4,Giant,42,8\n";
    MemoryStream stream;
    // The length leaves out the literal's closing zero byte, which is not part of the CSV text.
    stream.InitCopy(table, sizeof table - 1);
    CsvReader reader(stream, 0);
    ReadHorseMap(reader);
    MonsterRecordTable()[41].column[MonsterRecord::kSizeColumn] = 60;
    MonsterRecordTable()[41].column[MonsterRecord::kBaseModelColumn] = 333;
    // Scaling this size by 90 % would overflow 32 bits on the way, since 0x7FFFFFFF x 90 does not
    // fit. The result must end at the limit of 65535 and not wrap to a small number.
    MonsterRecordTable()[42].column[MonsterRecord::kSizeColumn] = 0x7FFFFFFF;
    MonsterRecordTable()[5].column[MonsterRecord::kBaseScaleColumn] = 110;

    const std::int32_t rider = Add(kPlayerFigureKind, 70.0f);
    GameObject& r = GetGameObject(rider);
    r.monsterId = 5;
    r.scalePercent = 90;
    r.realm = 2;
    r.size = 70;
    const std::int32_t first = CreateRiderHorse(rider, 4, 0, 0, 0, 0);
    ASSERT_NE(first, 0);
    EXPECT_EQ(GetGameObject(first).size, 65535) << "a huge table size is kept within the field";
    // The last four arguments all differ, so a mix-up between them would show: 11 must arrive in
    // figureTextureA and 14 in mountAppearanceB.
    const std::int32_t horse = CreateRiderHorse(rider, 3, 11, 12, 13, 14);
    ASSERT_NE(horse, 0);
    // Counting the live horses by owner holds even if the new horse was given the slot of the old
    // one, where looking at the first id would mislead.
    int horses = 0;
    for (std::int32_t id = 1; id < GameObjectHighestUsed(); ++id)
        horses += GetGameObject(id).inUse != 0 && GetGameObject(id).ownerRiderId == static_cast<std::uint32_t>(rider);
    EXPECT_EQ(horses, 1) << "the earlier horse is removed";
    const GameObject& h = GetGameObject(horse);
    EXPECT_EQ(h.monsterId, 41);
    EXPECT_EQ(h.nifModel, 333);
    // Each division drops its remainder: 90 x 60 / 100 = 54, then 110 x 54 / 100 = 59.4, kept as
    // 59.
    EXPECT_EQ(h.size, 59);  // 110 x (90 x 60 / 100) / 100
    EXPECT_EQ(h.radius, 19);
    EXPECT_EQ(h.mountKind, 7);
    EXPECT_EQ(h.mountModel, 3u);
    EXPECT_EQ(h.figureTextureA, 11u);
    EXPECT_EQ(h.mountAppearanceB, 14);
    EXPECT_EQ(h.realm, 2);
    EXPECT_EQ(h.ownerRiderId, static_cast<std::uint32_t>(rider));
    EXPECT_EQ(r.horseId, static_cast<std::uint32_t>(horse));

    r.plateHeight = 100;
    RemoveHorse(rider);
    EXPECT_EQ(GetGameObject(horse).inUse, 0);
    EXPECT_EQ(r.horseId, 0u);
    EXPECT_EQ(r.plateHeight, 70) << "the plate comes back down to the rider's size";
    // The monster records outlive the test, so the three changed rows are emptied again for later
    // tests.
    MonsterRecordTable()[5] = MonsterRecordTable()[41] = MonsterRecordTable()[42] = MonsterRecord{};
    ClearFigureCatalogueTables();
}

}  // namespace
