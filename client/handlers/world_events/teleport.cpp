/*
 * Moves the player or another object to the place a server message gives. ApplyTeleport checks
 * position and heading before it changes anything, then hands the player's own id to
 * TeleportPlayer or writes the position into the other object's record. For the player the motion
 * record is set first, then the house, then the own object is synced, and the service is told the
 * new position last.
 */
#include "client/handlers/objects/figure_refresh.h"
#include "client/handlers/world_events/world_event_messages.h"
#include "client/handlers/world_position.h"
#include "client/messages/position_messages.h"
#include "client/messages/target_messages.h"
#include "client/protocol/payload_reader.h"
#include "client/state/client_state.h"
#include "client/state/object_lookups.h"
#include "game/world/terrain/object_floor.h"
#include "game/play/mounts/player_mount.h"
#include "game/state/player/own_object.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/water/water_queries.h"
#include "game/world/session/world_build.h"
#include "game/world/update/world_lod.h"
#include "ui/windows/housing/current_house.h"
#include "ui/windows/housing/house_appearance_preview.h"

namespace {

constexpr float kHouseInteriorZ = 20000.0f;
constexpr int kLodPassMs = 10000;
constexpr float kUnderwaterDepth = 40.0f;
constexpr int kLastHeading = 4095;
constexpr int kPlaceholderZone = 1;

struct TeleportTarget {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    int heading = 0;
    int house = 0;
};

// Objects the player brings along: its horse, its mount or vehicle, and
// what rides it.
bool CarriedByPlayer(int object, int own) {
    const GameObject& o = GetGameObject(own);
    return object == static_cast<int>(o.horseId) || object == PlayerMount().object ||
           GetGameObject(object).riderId == own;
}

// Leaving a house for another place (or another house) drops the objects
// of its interior, which lie at z 20000 and above.
void RemoveHouseInterior(int own) {
    const int highest = GameObjectHighestUsed();
    for (int object = 1; object < highest; ++object) {
        // The player and what it brings along may be at interior height too, so they are passed
        // over before the height test.
        if (object == own || !IsGameObjectActive(object) || CarriedByPlayer(object, own)) continue;
        if (GetGameObject(object).z >= kHouseInteriorZ) RemoveGameObject(object);
    }
}

// House 0 means outside. From 0 to 12 the new appearance is applied; from 12 to 0 or to 15 the old
// interior is removed and the appearance restored; from 12 to 12 nothing but the same number is
// stored.
void ChangeHouse(int own, int house) {
    const int current = CurrentHouse();
    if (current == 0 && house != 0) {
        ApplyHouseAppearanceAndClose(LastMsg0ServerId);
    } else if (current != 0 && current != house) {
        RemoveHouseInterior(own);
        RestoreCurrentHouseAppearance();
    }
    SetCurrentHouse(house);
}

// Cases that meet neither condition leave the view as it was: off the ground at depth 30, for
// example, an underwater view stays on and a normal one stays off.
void SwitchUnderwaterView(const PlayerMotion& motion, int own) {
    const float depth = GetWorldFloorHeight(motion.x, motion.y, motion.z) - motion.z;
    const bool onGround = own != 0 && IsObjectOnGround(own);
    if (!onGround && depth > kUnderwaterDepth) {
        WldSetUnderwater(1);
    } else if (onGround && depth < kUnderwaterDepth) {
        WldSetUnderwater(0);
    }
}

void TeleportPlayer(PlayerState* state, const TeleportTarget& to) {
    PlayerMotion* motion = Session().records.motion;
    if (state == nullptr || motion == nullptr) return;
    // A position of 0, 0, 0 means "stay here": heading and house still apply, but the place and
    // the vertical speed are kept.
    const bool moved = to.x != 0.0f || to.y != 0.0f || to.z != 0.0f;
    if (moved) {
        motion->x = to.x;
        motion->y = to.y;
        motion->z = to.z;
        RaisePlayerToFloor();
    }
    motion->heading = to.heading;
    // 0 stands for no active own object; the motion record is still updated, while the steps on
    // the figure are skipped.
    const int own = IsGameObjectActive(state->ownObjectId) ? state->ownObjectId : 0;
    ChangeHouse(own, to.house);
    motion->speed1 = 0.0f;
    if (moved) motion->speed3 = 0.0f;
    if (own != 0) {
        GameObject& o = GetGameObject(own);
        o.speed = 0.0f;
        if (moved) o.verticalSpeed = 0.0f;
        SyncPlayerObject(state);
        PlaceAndShowFigure(own);
    }
    if (!moved) {
        // Without a move the surroundings are the same, so the detail pass and the underwater test
        // are left out.
        SendPlayerPosition(state, 0, 0);
        return;
    }
    WldUpdateWorldLOD(kLodPassMs);
    SendPlayerPosition(state, 1, 0);
    SwitchUnderwaterView(*motion, own);
}

}  // namespace

void ApplyTeleport(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    if (!IsWorldPosition(reader.U32At(0), reader.U32At(4))) {
        LogBadPayload(message.code, message.length, "position outside the world");
        return;
    }
    TeleportTarget to;
    to.x = static_cast<float>(reader.U32At(0));
    to.y = static_cast<float>(reader.U32At(4));
    to.z = static_cast<float>(reader.U16At(10));
    to.heading = reader.U16At(12);
    to.house = reader.U16At(14);
    // Headings run from 0 to 4095. The test comes before the id is looked at, so 4096 refuses the
    // message for other objects as well.
    if (to.heading > kLastHeading) {
        LogBadPayload(message.code, message.length, "heading out of range");
        return;
    }
    const int serverId = reader.U16At(8);
    if (serverId == GetPlayerStat(kOwnServerIdStat)) {
        TeleportPlayer(message.state, to);
        return;
    }
    const int object = FindNonPlayerObject(serverId);
    // An object the client does not know is ignored; no information about it is requested here.
    if (object <= 0) return;
    GameObject& o = GetGameObject(object);
    o.zoneId = kPlaceholderZone;
    o.y = to.y;
    o.z = to.z;
    o.x = to.x;
}
