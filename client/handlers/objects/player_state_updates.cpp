/*
 * Applies the long and the short state message of a player figure. Both drop a dead figure that is
 * reported alive and stop there; otherwise they set action, torch, health, stance and time stamp
 * through the same helpers. The long form also carries speed, zone and position, while the short
 * one can only turn the figure where it stands. In the long form the action has to be handled
 * before heading and vertical speed are read, because a mount message uses those bytes for the
 * ridden object.
 */
#include "client/handlers/object_updates.h"
#include "client/handlers/objects/object_update_steps.h"
#include "client/messages/reply_messages.h"
#include "client/protocol/payload_reader.h"
#include "client/state/object_lookups.h"
#include "client/state/object_state.h"
#include "client/state/session_table.h"
#include "game/figures/objects/figure_torch.h"
#include "game/play/effects/object_effect_groups.h"
#include "game/state/motion/object_distance.h"
#include "game/play/player/follow_target.h"
#include "game/state/player/player_session.h"
#include "game/state/records/monster_values.h"
#include "game/state/table/game_object_table.h"
#include "game/world/status/status_display.h"
#include "game/world/zones/zone_coordinates.h"

namespace {

constexpr int kDeadAction = 11;
constexpr int kDeadCode = 5;
constexpr int kMountCode = 6;
constexpr int kMountedAction = 24;
constexpr int kSitAction = 23;
constexpr float kPlayerBaseSpeed = 85.0f;
constexpr int kSmallStep = 64;

// Translates the message's action code to the object's action state; codes without a case pass
// unchanged. TakeAction handles the mount code itself, so it does not come here.
int ActionStateOf(int action) {
    switch (action) {
        case 4: return kSitAction;
        case kDeadCode: return kDeadAction;
        default: return action;
    }
}

// Ends a dead figure that the service reports alive again; true when the
// figure and its session row went.
bool DropRevivedFigure(int object, int session, int action) {
    // The two sides use different numbers for death: posture holds the action state 11, the
    // message the code 5.
    if (GetGameObject(object).posture != kDeadAction || action == kDeadCode) {
        return false;
    }
    const int row = FindSessionRow(session);
    if (row > 0) {
        Sessions().rows[row].dead = 0;
    }
    RemovePlayerObjectOfSession(session);
    RemoveSessionRow(session);
    // On true the callers return at once, since the figure they were updating has been removed.
    return true;
}

void LinkRiddenObject(int object, int riddenServerId, int seat) {
    GameObject& rider = GetGameObject(object);
    const int ridden = FindObjectByServerId(riddenServerId);
    if (ridden == 0) {
        RequestObjectInfo(riddenServerId, false);
        if (seat == 0) {
            // With the ridden object still unknown, mountId becomes -1 instead of an object id, so
            // code that uses it as an index has to check for that.
            rider.mountId = -1;
        }
        return;
    }
    GameObject& mount = GetGameObject(ridden);
    // A creature is linked from both sides, a vehicle only from the rider's, together with the
    // seat. If the ridden object has no figure or model yet, this call links nothing.
    if (mount.kind == kCreatureKind && mount.figureId != 0) {
        rider.mountId = static_cast<std::int16_t>(ridden);
        mount.riderId = static_cast<std::int16_t>(object);
    } else if (mount.kind == kGroundObjectKind && mount.isVehicle != 0 && mount.modelHandle != 0) {
        rider.vehicleId = static_cast<std::int16_t>(ridden);
        rider.seatIndex = static_cast<std::int16_t>(seat);
    }
}

// Sets the action state of the action code; the mount code links the
// ridden object first. True for the mount code.
bool TakeAction(int object, int action, int riddenServerId, int seat) {
    if (action == kMountCode) {
        LinkRiddenObject(object, riddenServerId, seat);
        SetObjectActionState(object, kMountedAction);
        return true;
    }
    SetObjectActionState(object, ActionStateOf(action));
    return false;
}

void TakeDisplayAndTorch(int object, std::uint8_t flags) {
    SetObjectStateBits(object, flags & 1, (flags >> 1) & 1, false);
    GameObject& o = GetGameObject(object);
    o.torch = static_cast<std::int16_t>((flags >> 7) & 1);
    FigureSetTorchLight(o.figureId, o.torch != 0);
}

void TakeHealthAndStance(int object, std::uint8_t value) {
    GameObject& o = GetGameObject(object);
    const std::int32_t previous = o.health;
    // The low seven bits are the health and the top bit is the combat stance: 0xE4 means 100 with
    // the stance on.
    o.health = value & 0x7F;
    if (o.health != previous && Session().selection.currentTarget == object) {
        RefreshPlayerTargetDisplay();
    }
    SetObjectCombatStance(object, (value & 0x80) != 0);
}

void StampWithSession(int object, int session) {
    const std::uint32_t now = ObjectClockMs();
    GetGameObject(object).lastUpdate = now;
    const int row = FindSessionRow(session);
    // The object is stamped even when the session has no row.
    if (row > 0) {
        Sessions().rows[row].lastUpdate = now;
    }
}

}  // namespace

void ApplyPlayerStateUpdate(std::uint8_t* payload, int length, int object, int session) {
    // The last byte read below is at offset 17, hence the 18.
    if (!PayloadHolds(169, length, 18)) {
        return;
    }
    PayloadReader reader(payload, length);
    const unsigned motion = reader.U16At(2);
    // The motion word holds the speed in bits 0 to 9, the action in 10 to 12 and strafing in 13 to
    // 15: 0x1455 is speed 85 with action 5.
    const int action = static_cast<int>((motion >> 10) & 7);
    const float speed = SignedMagnitude(motion, 0x1FF, 0x200);
    if (DropRevivedFigure(object, session, action)) {
        return;
    }
    if (TakeAction(object, action, reader.U16At(12), reader.U16At(14))) {
        // In a mount message bytes 12 to 15 are the ridden object's id and seat. They are zeroed
        // in the caller's buffer so that the reads below find heading 0, no vertical speed and no
        // ground clamp instead of taking the id for a heading.
        for (int i = 12; i < 16; ++i) {
            payload[i] = 0;
        }
    }
    GameObject& o = GetGameObject(object);
    o.verticalSpeed = SignedMagnitude(reader.U16At(14), 0xFFF, 0x1000);
    // Bit 13 adds 1, and bit 14 wins over bit 15, so 16 and 32 exclude each other: bits 13 and 15
    // together give 33.
    o.strafeBits = static_cast<std::int16_t>(((motion & 0x2000) != 0 ? 1 : 0) +
                                             ((motion & 0x4000) != 0 ? 16 : ((motion & 0x8000) != 0 ? 32 : 0)));
    o.falling = 0;
    RefreshObjectSize(o);
    const float z = SignedMagnitude(reader.U16At(4), 0x7FFF, 0x8000);
    const unsigned headingWord = reader.U16At(12);
    o.groundClamped = static_cast<std::int16_t>((headingWord >> 12) & 1);
    o.zoneId = static_cast<std::int16_t>(reader.U16At(10));
    const float x = WldZoneToWorldX(o.zoneId, reader.U16At(6));
    const float y = WldZoneToWorldY(o.zoneId, reader.U16At(8));
    const std::uint8_t flags = reader.U8At(16);
    TakeDisplayAndTorch(object, flags);
    o.terrainOnly = static_cast<std::uint8_t>((flags >> 2) & 1);
    const bool jump = (flags & 0x40) != 0;
    // A jump of the followed figure ends the following.
    if (jump && GetFollowTarget() == object) {
        StopFollowTarget();
    }
    const int heading = static_cast<int>(headingWord & 0xFFF);
    // Above speed 64 a point less than 64 units away in x and y changes only heading and height.
    // The figure keeps its own x and y, and a running blend ends.
    if (speed > kSmallStepSpeed && Distance2D(o.x - x, o.y - y) < kSmallStep) {
        o.smoothLeft = 0;
        o.heading = static_cast<std::int16_t>(heading);
        o.z = z;
    } else {
        MoveObjectToTarget(o, x, y, z, heading, jump);
    }
    o.speed = speed;
    TakeHealthAndStance(object, reader.U8At(17));
    o.acceleration = 0;
    o.maxSpeed = kPlayerBaseSpeed;
    o.kind = kPlayerFigureKind;
    StampWithSession(object, session);
    // Movement in any of the three ways ends the idle effects, which needs the new speed and so
    // comes after it is stored.
    if (o.figureId != 0 && (o.speed != 0.0f || o.strafeBits != 0 || o.verticalSpeed != 0.0f)) {
        EndObjectIdleEffects(object);
    }
}

void ApplyPlayerStateShort(std::uint8_t* payload, int length, int object, int session) {
    if (!PayloadHolds(186, length, 10)) {
        return;
    }
    PayloadReader reader(payload, length);
    GameObject& o = GetGameObject(object);
    const std::int16_t heading = reader.S16At(2);
    // An unchanged heading leaves a running blend alone; a new one starts a blend of a full step's
    // length.
    if (heading != o.heading) {
        o.prevHeading = static_cast<std::uint16_t>(o.heading);
        o.heading = heading;
        o.smoothLeft = kStepBlendMs;
        o.smoothTotal = kStepBlendMs;
    }
    const int action = reader.U8At(9) & 7;
    if (DropRevivedFigure(object, session, action)) {
        return;
    }
    TakeAction(object, action, reader.U16At(2), reader.U8At(7));
    o.falling = 0;
    RefreshObjectSize(o);
    TakeDisplayAndTorch(object, reader.U8At(5));
    TakeHealthAndStance(object, reader.U8At(8));
    // The short form carries neither strafing nor a turn rate, so leftovers from an earlier
    // message are cleared.
    o.strafeBits = 0;
    o.turnRate = 0;
    o.snapDelay = 0;
    StampWithSession(object, session);
}
