/*
 * Copies the place and heading of the object the player rides into the player's motion record.
 * SyncPlayerMotionToObject chooses between the player object's own place, the ridden object's
 * smoothed place and its plain one, and CopyPlace writes the choice.
 */
#include "game/world/helpers/player_motion_sync.h"

#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"

namespace {

// The rider's eyes sit above the back of the creature it rides.
constexpr float kRiderRaise = 16.0f;

std::int32_t OwnObject() {
    const PlayerState* state = Session().records.state;
    // 0 means no own object, which rules out the seat case below.
    return state != nullptr ? state->ownObjectId : 0;
}

void CopyPlace(PlayerMotion& motion, float x, float y, float z, std::int32_t heading) {
    motion.x = x;
    motion.y = y;
    motion.z = z;
    motion.heading = heading;
}

}  // namespace

bool SyncPlayerMotionToObject(std::int32_t object) {
    PlayerMotion* motion = Session().records.motion;
    if (motion == nullptr || object <= 0 || !IsGameObjectActive(object)) return false;
    const GameObject& ridden = GetGameObject(object);
    const std::int32_t own = OwnObject();
    const GameObject& player = GetGameObject(own);
    // The test of own comes before the player's vehicleId, so the entry for id 0 is never
    // consulted. No raise is added in this case, since the player object's z is already that of
    // the seat.
    if (ridden.kind == kGroundObjectKind && ridden.modelHandle != 0 && own != 0 && player.vehicleId == object) {
        CopyPlace(*motion, player.x, player.y, player.z, player.heading);
    } else if (ridden.smoothing != 0) {
        CopyPlace(*motion, ridden.smoothX, ridden.smoothY, ridden.smoothZ + kRiderRaise, ridden.smoothHeading);
    } else {
        CopyPlace(*motion, ridden.x, ridden.y, ridden.z + kRiderRaise, ridden.heading);
    }
    return true;
}
