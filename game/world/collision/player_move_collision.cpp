/*
 * Sweeps the player to the moved position and lets the sign of the contact count decide the
 * motion: positive slides from the frame's start, negative returns to it, zero keeps the move. The
 * motion must already hold the new position on entry, with the old one passed separately.
 */
#include "game/world/collision/player_move_collision.h"

#include <cstdint>

#include "game/state/notices/service_hooks.h"
#include "game/state/notices/system_line.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object.h"
#include "game/world/collision/collision_groups.h"
#include "game/world/play_queries.h"
#include "game/world/zones/ground_pick.h"
#include "util/time/clock.h"

namespace {

// Clock units between two requests of a jump point.
constexpr std::uint64_t kJumpPointInterval = 100000;

struct SweepResult {
    int contacts = 0;
    float dx = 0.0f;
    float dy = 0.0f;
    int jump = 0;
    int climb = kNoClimb;
};

// Ground found above the feet lifts the sweep by as much, so a step up does
// not count as a wall.
float SweepHeight(const PlayerMotion& motion) {
    float below = 0.0f;
    // A negative result means ground above the feet: at z 100 with -5 the sweep runs at 105, while
    // motion.z itself stays 100.
    if (WldGetGroundHeight(motion.x, motion.y, motion.z, motion.z, &below) != kGroundMiss && below < 0.0f) {
        return motion.z - below;
    }
    return motion.z;
}

SweepResult SweepTo(const PlayerMotion& motion, const GameObject* object) {
    const float hover = object != nullptr ? object->hoverHeight : 0.0f;
    SweepPlayer(motion.x, motion.y, SweepHeight(motion) + hover);
    SweepResult result;
    result.contacts = ResolvePlayerContacts(&result.dx, &result.dy, nullptr, &result.jump, &result.climb);
    return result;
}

void StartClimbing(PlayerState& state, PlayerMotion& motion, int climb) {
    if (state.movementMode == kModeClimbing) {
        return;
    }
    // A wall climb the world does not permit ends in the last branch, leaving mode and speed
    // unchanged.
    if (climb == kClimb) {
        ShowSystemLine("%s", "You start climbing.");
    } else if (climb == kWallClimb && WorldCanClimbWalls()) {
        ShowSystemLine("%s", "You start climbing the wall.");
    } else {
        return;
    }
    state.movementMode = kModeClimbing;
    motion.speed1 = 0.0f;
}

void RequestJumpPoint(int jump) {
    PlayerControlTimers& timers = Session().controlTimers;
    const std::uint64_t now = GetTime();
    const std::uint64_t last = timers.lastJumpPointRequest;
    // Zero means no request yet. Testing now >= last first keeps the unsigned subtraction from
    // wrapping if the clock reads earlier.
    if (last != 0 && now >= last && now - last < kJumpPointInterval) {
        return;
    }
    timers.lastJumpPointRequest = now;
    Service().requestJumpPoint(jump);
}

}  // namespace

void CollidePlayerMove(PlayerState& state, PlayerMotion& motion, GameObject* object, float startX, float startY) {
    const SweepResult sweep = SweepTo(motion, object);
    const bool riding = object != nullptr && object->ridingHorse != 0;
    StartClimbing(state, motion, riding ? kNoClimb : sweep.climb);
    if (object != nullptr) {
        object->onGround = 0;
        object->nearGround = 0;
    }
    if (sweep.contacts > 0) {
        if (sweep.jump != 0) {
            RequestJumpPoint(sweep.jump);
        }
        if (motion.x != startX || motion.y != startY) {
            // The slide is an offset from the start, not from the attempted position: start 500
            // and dx 3 give 503, however far the move went.
            motion.x = startX + sweep.dx;
            motion.y = startY + sweep.dy;
            motion.leadingMotion = 0.0f;
            // Sweeping again replaces the contacts, so the boundary check judges the slid position
            // rather than the first attempt.
            SweepTo(motion, object);
            if (CheckBoundaryContacts()) {
                motion.x = startX;
                motion.y = startY;
            }
        }
    } else if (sweep.contacts < 0) {
        motion.x = startX;
        motion.y = startY;
        motion.leadingMotion = 0.0f;
    }
}
