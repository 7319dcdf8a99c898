/*
 * Checks how the player gets on and off creatures and vehicles, how passengers are placed on a
 * vehicle, and how a horse is kept at its rider. Mounting writes both sides of a link, the rider
 * id on the mount and the mount id and posture on the player's object, and leaving has to clear
 * both. For the player, positions go through the motion record, while other riders and passengers
 * use their own table entry. The fixture points the global player records at its own members and
 * detaches them in TearDown.
 */
#include "game/objects/mounts/player_mount.h"
#include "game/objects/mounts/rider_horse.h"
#include "game/objects/mounts/vehicle_seats.h"
#include "game/objects/player/player_records.h"
#include "game/objects/table/game_object_table.h"
#include "game/world/zones/zone_set.h"
#include "tests/support/whole_world_zone.h"

#include <gtest/gtest.h>

namespace {

class PlayerMounts : public ::testing::Test {
protected:
    void SetUp() override {
        InitGameObjectTable();
        PlaceWholeWorldZone();
        Player().state = &state_;
        Player().motion = &motion_;
        state_.ownObjectId = Add(kPlayerFigureKind, 0.0f);
        // Passengers without a figure are not seated, so the player's object needs a figure number
        // for the seat test.
        GetGameObject(state_.ownObjectId).figureId = 900;
    }
    void TearDown() override {
        PlayerMount() = PlayerMountLink{};
        ResetZoneWorld(0);
        FreeGameObjectTable();
        Player() = PlayerRecords{};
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

TEST_F(PlayerMounts, MountingLinksBothSidesAndLeavingOrIdZeroUndoesIt) {
    const std::int32_t mount = Add(kCreatureKind, 10.0f);
    EXPECT_EQ(GetPlayerMount(), 0);
    EXPECT_FALSE(CheckPlayerMount());
    MountObject(mount, 0);
    EXPECT_EQ(GetPlayerMount(), mount);
    EXPECT_EQ(GetGameObject(mount).riderId, state_.ownObjectId);
    EXPECT_EQ(Own().mountId, mount);
    EXPECT_EQ(Own().posture, kMountedPosture);
    // Mounting id zero is the way off: it clears the rider on the mount and the mount id and
    // posture on the player.
    MountObject(0, 0);
    EXPECT_EQ(GetPlayerMount(), 0);
    EXPECT_EQ(GetGameObject(mount).riderId, 0);
    EXPECT_EQ(Own().mountId, 0);
    EXPECT_EQ(Own().posture, 0);
    MountObject(Add(kPlayerFigureKind, 0.0f), 0);  // only creatures and ground objects are ridden
    EXPECT_EQ(GetPlayerMount(), 0);
}

TEST_F(PlayerMounts, AMountThatIsGoneIsLeftAtTheNextCheck) {
    const std::int32_t mount = Add(kCreatureKind, 10.0f);
    MountObject(mount, 0);
    // Clearing the in-use mark makes the mount count as gone. The next check leaves it and returns
    // true; with no mount left, the one after returns false.
    GetGameObject(mount).inUse = 0;
    EXPECT_TRUE(CheckPlayerMount());
    EXPECT_EQ(PlayerMount().object, 0);
    EXPECT_EQ(Own().mountId, 0);
    EXPECT_FALSE(CheckPlayerMount());
}

TEST_F(PlayerMounts, VehiclesWithoutAModelSeatPassengersFiveUnitsAbove) {
    const std::int32_t ship = Add(kGroundObjectKind, 300.0f);
    GameObject& vehicle = GetGameObject(ship);
    vehicle.isVehicle = 1;
    vehicle.y = 40.0f;
    vehicle.z = 12.0f;
    vehicle.heading = 1024;
    const std::int32_t sailor = Add(kCreatureKind, 0.0f);
    GetGameObject(sailor).figureId = 901;
    SeatPassenger(sailor, ship);
    EXPECT_EQ(GetGameObject(sailor).x, 300.0f);
    // The seat is five units above the vehicle: 12 + 5 = 17.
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
    // A value unlike the ship's 300 shows that the player's object is put back at the motion
    // record's position when the seat is lost.
    motion_.x = 5.0f;
    SeatPassenger(state_.ownObjectId, ship);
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
    motion_.x = 123.0f;  // the player's horse follows the motion record
    const std::int32_t own = CreateRiderHorse(state_.ownObjectId, 1, 0, 0, 0, 0);
    // The own object still stands at x 0, so 123 can come only from the motion record.
    HorseFollowsRider(own);
    EXPECT_EQ(GetGameObject(own).x, 123.0f);
}

}  // namespace
