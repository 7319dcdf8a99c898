/*
 * Computes the player's vertical speed by movement mode, applies it to the height, then clamps the
 * height against floor and water. The control timers in the session gate jumps and hold back
 * falling, and the flags of the player's own object help decide whether gravity acts. Separate
 * helpers begin a climb, choose a turning animation, copy the finished motion into the object and
 * tell whether the player is grounded.
 */
#include "game/play/motion/vertical_motion.h"

#include <algorithm>
#include <cmath>

#include "game/figures/objects/object_animation.h"
#include "game/play/input/input_records.h"
#include "game/play/motion/player_movement.h"
#include "game/play/mounts/player_mount.h"
#include "game/state/motion/heading_table.h"
#include "game/state/notices/system_line.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/picking/world_picks.h"
#include "game/world/terrain/floor_heights.h"
#include "util/string_table.h"

namespace {

constexpr int kLongestHold = 5000;
constexpr float kClimbSpeed = 85.0f;
constexpr int kClimbBrake = 400;
constexpr float kDiveCeiling = 80.0f;
constexpr float kJumpTolerance = 8.0f;
constexpr int kJumpCountdown = 1000;

float Toward(float value, float step) {
    return value > 0.0f ? std::max(value - step, 0.0f) : std::min(value + step, 0.0f);
}

// Times are in ten-thousandths of a second: 5000 is 0.5 s.
float Seconds(int time) { return static_cast<float>(time) * 0.0001f; }

GameObject* OwnObject(const PlayerState& state) {
    if (state.ownObjectId <= 0) return nullptr;
    GameObject& object = GetGameObject(state.ownObjectId);
    return object.inUse ? &object : nullptr;
}

// Flying and diving share this. The up key wins when both are held, and hold time beyond 5000 is
// ignored. With neither key the speed decays by the full limit per second, so coming to rest from
// top speed takes one second.
void FreeVertical(PlayerMotion& motion, const CommandInput& input, int t) {
    const float limit = static_cast<float>(motion.maxSpeed);
    const float acceleration = static_cast<float>(motion.acceleration);
    float& v = motion.speed3;
    const int up = std::min(input[kCellJump], kLongestHold);
    const int down = std::min(input[kCellDown], kLongestHold);
    if (up != 0)
        v = std::min(v + acceleration * Seconds(up), limit);
    else if (down != 0)
        v = std::max(v - acceleration * Seconds(down), -limit);
    else
        v = Toward(v, Seconds(t) * limit);
}

void TryJump(PlayerState& state, PlayerMotion& motion, GameObject* object) {
    PlayerControlTimers& timers = Session().controlTimers;
    if (state.movementMode != kModeNormal || state.dead != 0 || GetPlayerMount() != 0 || timers.jump > 0 ||
        timers.movementFreeze > 0)
        return;
    bool tested = false;
    bool jumps = false;
    if (motion.z <= GetPlayerFloorHeight() + kJumpTolerance) {
        tested = true;
        jumps = motion.speedPercent > 10 && motion.speed3 > -100.0f;
    } else if (object != nullptr && object->onGround != 0) {
        tested = true;
        jumps = motion.speedPercent > 0;
    }
    if (!tested) return;
    // Set even when the jump is then refused, so a failed try also has to wait; a press in mid-air
    // returns earlier and starts no wait.
    timers.jump = kJumpCountdown;
    if (!jumps) return;
    motion.speed3 = kJumpSpeed;
    state.movementMode = kModeJumping;
    // With onGround left set, gravity would be skipped once the player is above the floor.
    if (object != nullptr) {
        object->nearGround = 0;
        object->onGround = 0;
    }
}

}  // namespace

bool UpdateVerticalMotion(PlayerState& state, PlayerMotion& motion, const CommandInput& input) {
    const int t = MovementTime(input);
    GameObject* object = OwnObject(state);
    float& v = motion.speed3;
    const bool diving = motion.underWater != 0;
    if (state.movementMode == kModeFlying) {
        FreeVertical(motion, input, t);
    } else if (state.movementMode == 4 || state.movementMode == 21) {
        // the service moves the player vertically
    } else if (state.movementMode == kModeClimbing) {
        // Climbing speed scales with speedPercent and is capped at 100 percent: 50 gives 42.5.
        // Without a key the speed brakes by whole units, 6 for a frame of 160.
        const float g = std::min(static_cast<float>(motion.speedPercent) * 0.01f, 1.0f);
        if (input[kCellForward] != 0)
            v = kClimbSpeed * g;
        else if (input[kCellBack] != 0)
            v = -kClimbSpeed * g;
        else
            v = Toward(v, static_cast<float>(t * kClimbBrake / 10000));
    } else if (diving) {
        FreeVertical(motion, input, t);
    } else {
        const float floor = GetPlayerFloorHeight();
        if (input[kCellJump] != 0) TryJump(state, motion, object);
        const bool frozen = Session().controlTimers.movementFreeze > 0;
        if (floor < motion.z && (object == nullptr || object->onGround == 0)) {
            // A freeze stops the fall outright; while mounted the speed is left as it is.
            // Otherwise gravity pulls it down, no further than the terminal speed.
            if (frozen)
                v = 0.0f;
            else if (GetPlayerMount() == 0)
                v = std::max(v - static_cast<float>(Session().tuning.gravity) * Seconds(t), kTerminalFallSpeed);
        } else if (frozen) {
            v = 0.0f;
        } else if (floor > motion.z) {
            v = 1.0f;
        }
    }
    // A speed that is not finite would spread into the height and stay there in later frames.
    if (!std::isfinite(v)) v = 0.0f;
    if (v != 0.0f) motion.z += Seconds(t) * v;

    const float floor = GetPlayerFloorHeight();
    if (diving) {
        const float water = GetWaterHeightAtPlayer();
        // In water at 1000 a diver is held at 920 or lower. Pressing jump at that ceiling ends the
        // dive, provided maxSpeed is above 0.
        if (motion.z >= water - kDiveCeiling) {
            v = 0.0f;
            motion.z = water - kDiveCeiling;
            if (input[kCellJump] != 0 && motion.maxSpeed > 0) motion.underWater = 0;
        }
        // Tested after the water ceiling, so where the water is too shallow for both, the floor
        // wins.
        if (floor >= motion.z) {
            v = 0.0f;
            motion.z = floor;
            if (object != nullptr) {
                object->falling = 0;
                object->nearGround = 0;
                object->fallStartZ = motion.z;
            }
        }
    } else if (floor >= motion.z) {
        v = 0.0f;
        motion.z = floor;
        if (state.movementMode == kModeJumping) state.movementMode = kModeNormal;
        // Touching the floor ends a climb only while the back key is held, so a climb begun at the
        // foot of a surface is not cancelled at once.
        if (state.movementMode == kModeClimbing && input[kCellBack] != 0) {
            state.movementMode = kModeNormal;
            ShowSystemLine("%s", "You are no longer climbing.");
        }
        if (object != nullptr) {
            object->falling = 0;
            object->nearGround = 0;
            object->fallStartZ = motion.z;
        }
    }
    return v != 0.0f;
}

int TryStartClimb(PlayerState& state, PlayerMotion& motion) {
    if (state.dead != 0) return 0;
    const float dx = -static_cast<float>(HeadingSine(motion.heading)) / 65536.0f;
    const float dy = static_cast<float>(HeadingCosine(motion.heading)) / 65536.0f;
    int kind = 0;
    const int result = ClimbPick(NiVec3(motion.x, motion.y, motion.z),
                                 NiVec3(motion.x + dx * kClimbReach, motion.y + dy * kClimbReach, motion.z), &kind);
    // Wall-climb surfaces wait for the wall-climbing ability test.
    if (kind != kClimbSurface || result <= 0 || result >= kClimbReach) return 0;
    // A surface 25 units ahead moves the player 7 forward; at 10 units the step is -8 and moves
    // the player back to the same distance.
    const float step = static_cast<float>(result - kClimbStandOff);
    motion.x += dx * step;
    motion.y += dy * step;
    return kind;
}

int TurnInPlaceAction(int from, int to) {
    if ((to - from + kHeadingUnits) % kHeadingUnits <= kTurnAnimationUnits ||
        (from - to + kHeadingUnits) % kHeadingUnits <= kTurnAnimationUnits) {
        return 0;
    }
    const bool leftwards = (from > 512 && to < from) || (from < 512 && to > 3576);
    // Going from 3700 to 200 crosses the wrap upwards: the plain comparison above calls it left,
    // and the extra test here turns it into right.
    return (from < 3577 || to > 511) && leftwards ? kTurnLeftAction : kTurnRightAction;
}

bool WritePlayerToObject(PlayerState& state, const PlayerMotion& motion) {
    GameObject* object = OwnObject(state);
    if (object == nullptr) return false;
    // A mounted player's position is not written here, yet the result is still true because the
    // object exists.
    if (GetPlayerMount() != 0) return true;
    object->x = motion.x;
    object->y = motion.y;
    object->z = motion.z;
    object->heightAboveFloor = motion.heightAboveGround;
    // Must run before the heading is copied below, since the object's old heading is the start of
    // the turn.
    if (motion.speed1 == 0.0f && state.movementMode != kModeSwimming && motion.underWater == 0) {
        if (const int action = TurnInPlaceAction(object->heading, motion.heading)) {
            GameObjectPlayAnimation(state.ownObjectId, action, 0, 0, 0);
        }
    }
    object->heading = static_cast<std::int16_t>(motion.heading);
    object->swimming = motion.underWater != 0 ? 1 : 0;
    return true;
}

bool IsPlayerGrounded(const PlayerState& state, const PlayerMotion& motion) {
    if (state.movementMode == kModeJumping || state.movementMode == kModeFlying || Session().controlTimers.movementFreeze > 0)
        return false;
    const GameObject* object = OwnObject(state);
    if (object != nullptr && object->onGround != 0) return true;
    // Up to 32 units above the floor still count as grounded: over a floor of 100, a height of 130
    // is grounded and 133 is not.
    return GetPlayerFloorHeight() + 32.0f >= motion.z;
}
