/*
 * Unpacks movement and state payloads into fields of a GameObject, for player figures and for
 * other objects. Handlers check the payload length first, split packed words into speed, heading
 * and flags, and then either blend the object to the new position, jump it there or leave it where
 * it is. The position held so far is copied aside before a new one is written, because blending
 * and the snap delay work from both. The player handlers also stamp the session row, and stop at
 * once when a dead figure turns out to be alive, since that figure has then been removed.
 */
#include <cmath>
#include <limits>
#include <cstdlib>

#include "client/client_messages.h"
#include "client/handlers/object_updates.h"
#include "client/protocol/payload_reader.h"
#include "client/session/object_lookups.h"
#include "client/session/object_state.h"
#include "client/session/session_table.h"
#include "game/objects/table/game_object_table.h"
#include "game/world/zones/zone_coordinates.h"
#include "util/time/clock.h"

namespace {

constexpr int kDeadAction = 11;
constexpr int kMountAction = 6;
constexpr std::int16_t kStepBlendMs = 350;
constexpr std::int16_t kDestinationBlendMs = 500;
constexpr std::int16_t kSnapDelayMs = 500;
constexpr float kPlayerBaseSpeed = 85.0f;

std::uint32_t NowMs() {
    return static_cast<std::uint32_t>(GetTime() / 10);
}

// The sign is a separate bit, not two's complement: with mask 0x1FF and sign bit 0x200, the word
// 0x232 gives magnitude 0x32 and a set sign, so -50.
float SignedMagnitude(unsigned word, unsigned magnitudeMask, unsigned signBit) {
    const float magnitude = static_cast<float>(word & magnitudeMask);
    return (word & signBit) != 0 ? -magnitude : magnitude;
}

int ActionStateOf(int action) {
    switch (action) {
        case 4: return 23;
        case 5: return kDeadAction;
        default: return action;
    }
}

// Positions come from the service; a distance beyond int's range saturates.
int DistanceToInt(float distance) {
    // The bound is the largest float below 2^31, so the cast cannot overflow for a distance. A NaN
    // fails the comparison and also yields the int maximum.
    return distance < 2147483520.0f ? static_cast<int>(distance) : std::numeric_limits<int>::max();
}

int Distance2D(float ax, float ay, float bx, float by) {
    return DistanceToInt(std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by)));
}

int Distance3D(const GameObject& o, float x, float y, float z) {
    return DistanceToInt(std::sqrt((o.x - x) * (o.x - x) + (o.y - y) * (o.y - y) + (o.z - z) * (o.z - z)));
}

void KeepPreviousPosition(GameObject& o) {
    o.oldX = o.x;
    o.prevY = o.y;
    o.prevZ = o.z;
    o.prevHeading = static_cast<std::uint16_t>(o.heading);
}

// Compares the current position with the kept one on x and y separately; a step of exactly 8 on
// either axis still gives no delay.
std::int16_t SnapDelayOf(const GameObject& o) {
    return (std::fabs(o.x - o.oldX) > 8.0f || std::fabs(o.y - o.prevY) > 8.0f) ? kSnapDelayMs : 0;
}

// Moves the object to a new point, blending over one step unless it jumps.
void MoveObjectToTarget(GameObject& o, float x, float y, float z, int heading, bool jump) {
    // Must come before KeepPreviousPosition, which makes both positions equal and would turn the
    // delay into 0 every time.
    o.snapDelay = jump ? 0 : SnapDelayOf(o);
    KeepPreviousPosition(o);
    if (jump) {
        o.smoothLeft = 0;
    } else {
        o.smoothLeft = kStepBlendMs;
        o.smoothTotal = kStepBlendMs;
    }
    o.heading = static_cast<std::int16_t>(heading);
    o.y = y;
    o.z = z;
    o.x = x;
}

// Ends a dead figure that the service reports alive again; true when the
// figure and its session row went.
bool DropRevivedFigure(int object, int session, int action) {
    // Action 5 is the dead action in the messages, while posture holds its translated state 11, so
    // the two sides compare different numbers for the same condition. After a true result the
    // caller must not touch the object any further.
    if (GetGameObject(object).posture != kDeadAction || action == 5) {
        return false;
    }
    const int row = FindSessionRow(session);
    if (row > 0) {
        SessionTable[row].dead = 0;
    }
    RemovePlayerObjectOfSession(session);
    RemoveSessionRow(session);
    return true;
}

void LinkRiddenObject(int object, int riddenServerId, int seat) {
    GameObject& rider = GetGameObject(object);
    const int ridden = FindObjectByServerId(riddenServerId);
    if (ridden == 0) {
        // An unknown ridden object is asked for and no link is made now; only seat 0 marks the
        // rider with -1, other seats leave its fields as they were.
        RequestObjectInfo(riddenServerId, false);
        if (seat == 0) {
            rider.mountId = -1;
        }
        return;
    }
    GameObject& mount = GetGameObject(ridden);
    // A creature is linked in both directions, a vehicle only from the rider's side together with
    // the seat. If neither case fits, existing links stay unchanged.
    if (mount.kind == kCreatureKind && mount.figureId != 0) {
        rider.mountId = static_cast<std::int16_t>(ridden);
        mount.riderId = static_cast<std::int16_t>(object);
    } else if (mount.kind == kGroundObjectKind && mount.isVehicle != 0 && mount.modelHandle != 0) {
        rider.vehicleId = static_cast<std::int16_t>(ridden);
        rider.seatIndex = static_cast<std::int16_t>(seat);
    }
}

void StampSession(int session, std::uint32_t now) {
    const int row = FindSessionRow(session);
    if (row > 0) {
        SessionTable[row].lastUpdate = now;
    }
}

void TakeHealthAndStance(GameObject& o, int object, std::uint8_t value) {
    o.health = value & 0x7F;
    SetObjectCombatStance(object, (value & 0x80) != 0);
}

}  // namespace

void ApplyPlayerStateUpdate(std::uint8_t* payload, int length, int object, int session) {
    if (!PayloadHolds(169, length, 18)) {
        return;
    }
    PayloadReader reader(payload, length);
    const unsigned motion = reader.U16At(2);
    const int action = static_cast<int>((motion >> 10) & 7);
    const float speed = SignedMagnitude(motion, 0x1FF, 0x200);
    if (DropRevivedFigure(object, session, action)) {
        return;
    }
    if (action == kMountAction) {
        LinkRiddenObject(object, reader.U16At(12), reader.U16At(14));
        SetObjectActionState(object, 24);
        // For a mounted player these four bytes carry the ridden id and the seat, but the code
        // below reads the same offsets as heading and vertical speed. They are cleared once used
        // so that an id is not taken for a heading.
        for (int i = 12; i < 16; ++i) {
            payload[i] = 0;
        }
    } else {
        SetObjectActionState(object, ActionStateOf(action));
    }
    GameObject& o = GetGameObject(object);
    const unsigned vertical = reader.U16At(14);
    o.verticalSpeed = SignedMagnitude(vertical, 0xFFF, 0x1000);
    // Bit 13 adds 1; bit 14 adds 16 and takes precedence over bit 15, which adds 32. A motion word
    // with 0x6000 set gives 17.
    o.strafeBits = static_cast<std::int16_t>(((motion & 0x2000) != 0 ? 1 : 0) +
                                             ((motion & 0x4000) != 0 ? 16 : ((motion & 0x8000) != 0 ? 32 : 0)));
    o.falling = 0;
    const float z = SignedMagnitude(reader.U16At(4), 0x7FFF, 0x8000);
    const unsigned headingWord = reader.U16At(12);
    o.groundClamped = static_cast<std::int16_t>((headingWord >> 12) & 1);
    // Stored before the two conversions below, which use it to turn zone coordinates into world
    // coordinates.
    o.zoneId = static_cast<std::int16_t>(reader.U16At(10));
    const float x = WldZoneToWorldX(o.zoneId, reader.U16At(6));
    const float y = WldZoneToWorldY(o.zoneId, reader.U16At(8));
    const std::uint8_t flags = reader.U8At(16);
    SetObjectStateBits(object, flags & 1, (flags >> 1) & 1, false);
    o.terrainOnly = static_cast<std::uint8_t>((flags >> 2) & 1);
    o.torch = static_cast<std::int16_t>((flags >> 7) & 1);
    const int heading = static_cast<int>(headingWord & 0xFFF);
    // A fast figure that is already near the reported point keeps its own x and y and takes only
    // heading and height. At speed 100, a figure at (1000, 1000) reported at (1030, 1040) is 50
    // away and stays; at speed 64 or less, or backwards, it is moved.
    if (speed > 64.0f && Distance2D(o.x, o.y, x, y) < 64) {
        o.smoothLeft = 0;
        o.heading = static_cast<std::int16_t>(heading);
        o.z = z;
    } else {
        MoveObjectToTarget(o, x, y, z, heading, (flags & 0x40) != 0);
    }
    o.speed = speed;
    TakeHealthAndStance(o, object, reader.U8At(17));
    o.acceleration = 0;
    o.maxSpeed = kPlayerBaseSpeed;
    o.kind = kPlayerFigureKind;
    const std::uint32_t now = NowMs();
    o.lastUpdate = now;
    StampSession(session, now);
}

void ApplyPlayerStateShort(std::uint8_t* payload, int length, int object, int session) {
    if (!PayloadHolds(186, length, 10)) {
        return;
    }
    PayloadReader reader(payload, length);
    GameObject& o = GetGameObject(object);
    const std::int16_t heading = reader.S16At(2);
    // This message brings no position, so only the heading is blended, and an unchanged heading
    // leaves a running blend alone.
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
    if (action == kMountAction) {
        LinkRiddenObject(object, reader.U16At(2), reader.U8At(7));
        SetObjectActionState(object, 24);
    } else {
        SetObjectActionState(object, ActionStateOf(action));
    }
    o.falling = 0;
    const std::uint8_t flags = reader.U8At(5);
    SetObjectStateBits(object, flags & 1, (flags >> 1) & 1, false);
    o.torch = static_cast<std::int16_t>((flags >> 7) & 1);
    TakeHealthAndStance(o, object, reader.U8At(8));
    o.strafeBits = 0;
    o.turnRate = 0;
    o.snapDelay = 0;
    const std::uint32_t now = NowMs();
    o.lastUpdate = now;
    StampSession(session, now);
}

void ApplyObjectMovement(const std::uint8_t* payload, int length, int object) {
    if (!PayloadHolds(161, length, 24)) {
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
    // The vertical speed is split over the top four bits of both words, speed word first. With
    // 0x8032 and 0x5000 the byte is 0x85: sign set, magnitude 5, times 4 gives -20.
    const unsigned verticalByte = ((speedWord >> 12) << 4) | (headingWord >> 12);
    o.verticalSpeed = SignedMagnitude(verticalByte, 0x7F, 0x80) * 4.0f;
    const int zone = reader.U8At(22) + ((flags & 0x04) != 0 ? 256 : 0);
    const int destinationZone = reader.U8At(23) + ((flags & 0x08) != 0 ? 256 : 0);
    o.zoneId = static_cast<std::int16_t>(zone);
    const float x = WldZoneToWorldX(zone, reader.U16At(4));
    const float y = WldZoneToWorldY(zone, reader.U16At(8));
    const float z = static_cast<float>(reader.U16At(12));
    o.freeVertical = 0;
    o.terrainOnly = 0;
    o.groundClamped = 1;
    if ((flags & 0x30) != 0) {
        o.groundClamped = 0;
        o.freeVertical = 1;
        o.terrainOnly = static_cast<std::uint8_t>((flags & 0x10) != 0);
    }
    const int engaged = reader.U16At(18);
    o.followServerId = static_cast<std::int16_t>(engaged);
    SetObjectCombatStance(object, engaged != 0);
    // Only the stored id is cleared; the combat stance set above and the local value used for the
    // blend time keep the sent id.
    if (o.kind == kGroundObjectKind && o.seatCheck != 0) {
        o.followServerId = 0;
    }
    const bool hasDestination = reader.U16At(6) != 0 && reader.U16At(10) != 0;
    const int distance = Distance3D(o, x, y, z);
    // A fast object is moved only when it is off by at least a quarter of its speed: at speed 200
    // a difference of 40 is ignored and one of 50 is applied. Slow objects take the sent position
    // every time.
    if (speed <= 64.0f || static_cast<float>(distance) >= speed / 4.0f) {
        o.z = z;
        o.x = x;
        o.y = y;
        // Up to 200 units the object blends from the position kept at the top of the method;
        // farther away it jumps without a blend.
        if (distance <= 200) {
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
    } else {
        o.targetX = 0.0f;
        o.targetY = 0.0f;
        o.targetZ = 0.0f;
    }
    if (o.isVehicle != 0 && o.seatCheck != 0) {
        o.verticalSpeed = 0.0f;
    }
    o.realm = (flags >> 6) & 3;
    o.plateState = static_cast<std::int16_t>(flags & 3);
    // Runs after the position is settled, so it measures this message's step, and gives 0 when the
    // object was left in place.
    o.snapDelay = SnapDelayOf(o);
    o.floorCacheX = 0.0f;
    o.floorCacheY = 0.0f;
    o.health = reader.U8At(20);
    o.lastUpdate = NowMs();
}

void ApplyObjectHeading(const std::uint8_t* payload, int length, int object) {
    if (!PayloadHolds(161, length, 24)) {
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
        // Picks the shorter way round a circle of 4096 steps. From 4000 to 100 the difference is
        // -3900, below -2048, so the object turns upwards through 0 (196 steps) instead of back
        // down 3900. A difference of exactly half a circle turns downwards.
        const bool upwards = (difference > 0 && difference < 2048) || difference < -2048;
        o.turnRate = upwards ? 1024 : -1024;
    }
    o.health = reader.U8At(20);
    o.lastUpdate = NowMs();
}
