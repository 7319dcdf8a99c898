/*
 * Turns a 24-byte state message into the motion state of an existing object. ApplyObjectMovement
 * unpacks speeds, heading, zone points and destination, decides whether the object takes the
 * reported point and whether it glides there, then finds the ground below and updates plate and
 * health. ApplyObjectHeading reads the same layout but only starts a turn. The previous position
 * has to be kept before a new one is written, because blending and the snap delay both start from
 * it.
 */
#include "client/handlers/object_updates.h"
#include "client/handlers/objects/object_update_steps.h"
#include "client/protocol/payload_reader.h"
#include "client/state/object_state.h"
#include "client/state/session_table.h"
#include "game/figures/plates/name_plate_refresh.h"
#include "game/play/motion/object_destination.h"
#include "game/state/motion/object_distance.h"
#include "game/world/terrain/object_floor.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/status/status_display.h"
#include "game/world/zones/ground_pick.h"
#include "game/world/zones/zone_coordinates.h"
#include "ui/manager/calls/ifm_pet.h"

namespace {

constexpr int kCode = 161;
constexpr int kLayoutSize = 24;
constexpr std::int16_t kDestinationBlendMs = 500;
constexpr int kLongestBlendedStep = 200;
constexpr float kDefaultPickLength = 65536.0f;
constexpr float kRiderPickMargin = 128.0f;
constexpr float kShallowDepth = 1.0f;
constexpr float kKeptAboveFloor = -1.0f;
constexpr int kUpwardTurnRate = 1024;
constexpr int kHalfTurn = 2048;

// Puts the object on the ground under its new point, or keeps the distance
// to it as its height above the floor.
void PickGround(int object) {
    GameObject& o = GetGameObject(object);
    if (KeepObjectAboveFloor(object) != 0) {
        o.heightAboveFloor = kKeptAboveFloor;
        return;
    }
    float length = kDefaultPickLength;
    if (o.kind == kCreatureKind && o.riderId != 0 && o.targetZ > o.z) {
        // For a ridden creature that is climbing, the pick reaches 128 units further than the
        // height still to climb: z 1000 and targetZ 1500 give 628.
        length = o.targetZ - o.z + kRiderPickMargin;
    }
    o.onWaterStructure = 0;
    float depth = 0.0f;
    const int result = WldGetGroundHeight(o.x, o.y, o.z, o.z - length, &depth);
    if (result == kGroundMiss) {
        const float floor = GetWorldFloorHeight(o.x, o.y, o.z);
        if (o.groundClamped != 0) {
            o.z = floor;
        }
        // This is z minus floor, so it is positive above the floor, and 0 for a clamped object,
        // whose z was just set to it.
        o.heightAboveFloor = -(o.z - floor);
        return;
    }
    // Ground less than one unit below, or a clamped object, means standing on it: z drops by the
    // depth. An unclamped object 40 units up keeps its z and records 40.
    if (depth < kShallowDepth || o.groundClamped != 0) {
        o.z -= depth;
        o.onWaterStructure = static_cast<std::int16_t>(result == kGroundHitStructure);
        // Landing ends a fall, while an upward speed is kept.
        if (o.verticalSpeed < 0.0f) {
            o.verticalSpeed = 0.0f;
        }
        o.heightAboveFloor = 0.0f;
        KeepObjectAboveFloor(object);
    } else {
        o.heightAboveFloor = depth;
    }
}

// Health percent as sent; the target display follows a change of the
// player's targets, the pet window the pet's health.
void TakeHealth(int object, std::uint8_t percent) {
    GameObject& o = GetGameObject(object);
    const std::int32_t previous = o.health;
    o.health = percent;
    const PlayerSelection& selection = Session().selection;
    if (o.health != previous && (selection.currentTarget == object || selection.secondSelection == object)) {
        RefreshPlayerTargetDisplay();
    }
}

// Call this after TakeHealth, since the pet window gets the health stored in the object, changed
// or not.
void StampAndReportPet(int object) {
    GameObject& o = GetGameObject(object);
    o.lastUpdate = ObjectClockMs();
    if (o.isPet != 0) {
        IFM_SetPetHealth(o.health);
    }
}

}  // namespace

void ApplyObjectMovement(const std::uint8_t* payload, int length, int object) {
    if (!PayloadHolds(kCode, length, kLayoutSize)) {
        return;
    }
    PayloadReader reader(payload, length);
    GameObject& o = GetGameObject(object);
    const unsigned speedWord = reader.U16At(0);
    const unsigned headingWord = reader.U16At(2);
    const std::uint8_t flags = reader.U8At(21);
    KeepPreviousPosition(o);
    o.heading = static_cast<std::int16_t>(headingWord & 0xFFF);
    const float speed = SignedMagnitude(speedWord, 0x7FF, 0x800);
    o.speed = speed;
    // The vertical speed byte is split over two words: the top four bits of the speed word are its
    // upper half, those of the heading word its lower half. Words 0x1000 and 0x4000 give 0x14,
    // which is 20, and so a speed of 80.
    const unsigned verticalByte = ((speedWord >> 12) << 4) | (headingWord >> 12);
    o.verticalSpeed = SignedMagnitude(verticalByte, 0x7F, 0x80) * 4.0f;
    // Zone numbers have nine bits, with the ninth in the flags: byte 5 with flag 0x04 set is zone
    // 261.
    const int zone = reader.U8At(22) + ((flags & 0x04) != 0 ? 256 : 0);
    const int destinationZone = reader.U8At(23) + ((flags & 0x08) != 0 ? 256 : 0);
    o.zoneId = static_cast<std::int16_t>(zone);
    const float x = WldZoneToWorldX(zone, reader.U16At(4));
    const float y = WldZoneToWorldY(zone, reader.U16At(8));
    const float z = static_cast<float>(reader.U16At(12));
    o.freeVertical = 0;
    o.terrainOnly = 0;
    o.groundClamped = 1;
    // Either bit releases the object from the ground, but only 0x10 also sets terrainOnly.
    if ((flags & 0x30) != 0) {
        o.groundClamped = 0;
        o.freeVertical = 1;
        o.terrainOnly = static_cast<std::uint8_t>((flags & 0x10) != 0);
    }
    const int engaged = reader.U16At(18);
    o.followServerId = static_cast<std::int16_t>(engaged);
    SetObjectCombatStance(object, engaged != 0);
    if (o.kind == kGroundObjectKind && o.seatCheck != 0) {
        o.followServerId = 0;
    }
    // A destination counts only when both of its coordinates are nonzero.
    const bool hasDestination = reader.U16At(6) != 0 && reader.U16At(10) != 0;
    const int distance = Distance3D(o.x - x, o.y - y, o.z - z);
    // Above speed 64 a point nearer than a quarter of the speed is ignored, so small differences
    // do not tug at a moving object. At speed 200 a point 49 units away is ignored and one 50 away
    // is taken.
    if (speed <= kSmallStepSpeed || static_cast<float>(distance) >= speed / 4.0f) {
        o.z = z;
        o.x = x;
        o.y = y;
        // Steps of up to 200 units glide from the position kept above; a longer one is taken at
        // once, with no blend time.
        if (distance <= kLongestBlendedStep) {
            o.smoothX = o.oldX;
            o.smoothY = o.prevY;
            o.smoothZ = o.prevZ;
            o.smoothHeading = o.prevHeading;
            o.smoothing = 1;
            o.smoothLeft = (hasDestination && engaged == 0) ? kDestinationBlendMs : kStepBlendMs;
            o.smoothTotal = o.smoothLeft;
        } else {
            o.smoothLeft = 0;
        }
    } else {
        o.smoothLeft = 0;
    }
    o.turnRate = 0;
    o.acceleration = 0;
    if (hasDestination) {
        o.targetX = WldZoneToWorldX(destinationZone, reader.U16At(6));
        o.targetY = WldZoneToWorldY(destinationZone, reader.U16At(10));
        o.targetZ = static_cast<float>(reader.U16At(14));
        // An object already at its destination is stopped, so that it does not run past it.
        if (IsObjectAtDestination(0, object)) {
            o.speed = 0.0f;
            o.verticalSpeed = 0.0f;
        }
    } else {
        o.targetX = 0.0f;
        o.targetY = 0.0f;
        o.targetZ = 0.0f;
    }
    if (o.isVehicle != 0 && o.seatCheck != 0) {
        o.verticalSpeed = 0.0f;
    }
    // Has to follow the position, target, vertical speed and clamp flag set above, since the pick
    // reads them and may still change z.
    PickGround(object);
    o.realm = (flags >> 6) & 3;
    const std::int16_t plateState = static_cast<std::int16_t>(flags & 3);
    if (plateState != o.plateState) {
        o.plateState = plateState;
        RefreshNamePlate(object);
    }
    o.snapDelay = SnapDelayOf(o);
    o.floorCacheX = 0.0f;
    o.floorCacheY = 0.0f;
    TakeHealth(object, reader.U8At(20));
    StampAndReportPet(object);
}

void ApplyObjectHeading(const std::uint8_t* payload, int length, int object) {
    if (!PayloadHolds(kCode, length, kLayoutSize)) {
        return;
    }
    PayloadReader reader(payload, length);
    GameObject& o = GetGameObject(object);
    if ((reader.U8At(21) & 0x08) == 0) {
        KeepPreviousPosition(o);
    }
    const int target = reader.U16At(2) & 0xFFF;
    const int difference = target - o.heading;
    o.targetHeading = static_cast<std::int16_t>(target);
    if (difference != 0) {
        // A full circle is 4096 steps and the turn takes the shorter way. From 4000 to 100 the
        // difference is -3900, below -2048, so the heading rises through 0. An exact half turn
        // goes downwards.
        const bool upwards = (difference > 0 && difference < kHalfTurn) || difference < -kHalfTurn;
        o.turnRate = upwards ? kUpwardTurnRate : -kUpwardTurnRate;
    }
    TakeHealth(object, reader.U8At(20));
    StampAndReportPet(object);
}
