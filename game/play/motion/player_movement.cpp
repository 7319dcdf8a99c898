/*
 * Moves the player's own object through one frame, from held input cells to a tested position.
 * SelectSpeedsAndMode picks the movement mode and the limits, which the speed and turn updates
 * then read, and clears sidewaysDistance and headingChanged, so it has to come before the
 * functions that set them. UpdateForwardSpeed and UpdateStrafeSpeed fill speed1 and speed2;
 * MoveForward and MoveSideways turn these into distances walked in short steps. State passes
 * between the calls in PlayerMotion, PlayerState and the session. Times count in 0.1 ms, so a
 * factor of 0.0001 turns a per-second rate into its share for the frame.
 */
#include "game/play/motion/player_movement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/play/input/input_records.h"
#include "game/play/motion/steep_ground.h"
#include "game/play/motion/vertical_motion.h"
#include "game/play/mounts/player_mount.h"
#include "game/state/motion/heading_table.h"
#include "game/state/notices/system_line.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/camera/camera_control.h"
#include "game/world/terrain/floor_heights.h"
#include "game/world/water/water_queries.h"
#include "game/world/zones/ground_pick.h"
#include "util/string_table.h"
#include "util/time/clock.h"

namespace {

constexpr int kLongestStep = 5000;  // 0.5 s in 0.1 ms
constexpr float kStepLength = 8.0f;
// A frame never takes more steps than this: a speed from the service can
// be anything, and the frame must end.
constexpr int kMostStepsPerFrame = 1024;
constexpr float kEdgeLookAhead = 1024.0f;
constexpr float kHighestRise = 38.0f;
constexpr float kShallowWater = 36.0f;
constexpr float kDiveClearance = 64.0f;
constexpr float kObjectMargin = 24.0f;
constexpr std::uint32_t kBumpInterval = 10000;
constexpr int kFlyingSpeed = 2000;
constexpr int kFlyingAcceleration = 4000;
constexpr int kClimbOrJumpSpeed = 85;
constexpr int kClimbOrJumpAcceleration = 62;
constexpr float kClimbCatchSpeed = -150.0f;  // falling faster catches a climb surface
constexpr int kSwimAcceleration = 166;
constexpr int kFootAcceleration = 250;
constexpr int kRunUnits = 191;
constexpr int kWalkUnits = 85;
constexpr int kWeakHealth = 35;

// The health of the player's object in percent; full before it exists.
int Health(const PlayerState& state) {
    const GameObject& object = GetGameObject(state.ownObjectId);
    return state.ownObjectId > 0 && object.inUse ? object.health : 100;
}

bool InPanCamera() { return Session().controlStep.panCamera != 0; }

bool MousePanHeld(const CommandInput& input) { return input[kCellMousePanHeld] != 0; }

bool Diving(const PlayerMotion& motion) { return motion.underWater != 0; }

// The swimming speed limit without the health factor.
int SwimLimit(const PlayerMotion& motion, const CommandInput& input) {
    const int s = motion.swimSpeedPercent;
    const int bonus = 0;  // the water-mastery bonus the client core keeps; none without it
    const int boosted = s + (100 - s) * bonus / 100;
    // With speedPercent 100, a swimSpeedPercent of 0 gives 85 and one of 100 gives 170; sliding
    // takes the 85 down to 72, as integer division drops the fraction.
    int limit = (boosted <= 100 ? boosted + 100 : 200) * 85 / 100 * motion.speedPercent / 100;
    if (input[kCellSlideRight] != 0 || input[kCellSlideLeft] != 0) limit = limit * 85 / 100;
    return limit;
}

// Moves a value towards a target by a step, never passing it.
float Approach(float value, float target, float step) {
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

void CopyTurnTuning(PlayerMotion& motion) {
    const MovementTuning& tuning = Session().tuning;
    motion.maxTurnRate = tuning.maxTurnRate;
    motion.turnAcceleration = tuning.turnAcceleration;
    motion.turnDeceleration = tuning.turnDeceleration;
}

// Candidate step of length e along the heading (forward) or across it.
void StepVector(int heading, float e, bool sideways, float& dx, float& dy) {
    // The table values are fixed point with 65536 as 1. Where the sine is 0 and the cosine 1, a
    // forward step is (0, e) and a sideways step (e, 0).
    const float sine = static_cast<float>(HeadingSine(heading)) / 65536.0f;
    const float cosine = static_cast<float>(HeadingCosine(heading)) / 65536.0f;
    if (sideways) {
        dx = e * cosine;
        dy = e * sine;
    } else {
        dx = -e * sine;
        dy = e * cosine;
    }
}

// A diver stays out of water shallower than 36 over the terrain, and, while
// close under the surface, away from ground that reaches within 36 of it.
bool TooShallowToDive(const PlayerMotion& motion, float x, float y) {
    const float water = GetWaterHeight(x, y, motion.z);
    if (water - GetTerrainHeight(x, y) < kShallowWater) return true;
    if (!(water - motion.z < kDiveClearance)) return false;
    float depth = 0.0f;
    return WldGetGroundHeight(x, y, water, water, &depth) != kGroundMiss && depth <= kShallowWater;
}

// The blocked-cell test uses the far edge point; terrain, diving depth and objects are tested at
// the probe point. The first obstacle found decides the result, and an object is reported as
// kStepBlockedByObject plus its id so that StampBump can get the id back.
int TestProbe(const PlayerState& state, const PlayerMotion& motion, float px, float py, float edgeX, float edgeY) {
    if (IsCellBlocked(edgeX, edgeY)) return kStepBlocked;
    if (GetTerrainHeight(px, py) > motion.z + kHighestRise) return kStepBlocked;
    if (Diving(motion) && TooShallowToDive(motion, px, py)) return kStepBlocked;
    const std::int32_t highest = GameObjectHighestUsed();
    for (std::int32_t id = 1; id < highest; ++id) {
        const GameObject& object = GetGameObject(id);
        if (!object.inUse || object.kind != kGroundObjectKind || object.radius == 0) continue;
        // The footprint is a square: radius 40 blocks while both axis distances are under 64. In
        // height the object must reach more than 4 above the player's z and start lower than 96
        // above eye level, so low slabs are stepped over and high ones passed beneath.
        const float reach = static_cast<float>(object.radius) + kObjectMargin;
        if (std::fabs(std::trunc(px - object.x)) < reach && std::fabs(std::trunc(py - object.y)) < reach &&
            object.z + object.size > motion.z + 4.0f && object.z < motion.z + state.eyeHeight + 96.0f)
            return kStepBlockedByObject + id;
    }
    return kStepFree;
}

void StampBump(int result) {
    if (result <= kStepBlockedByObject) return;
    GameObject& object = GetGameObject(result - kStepBlockedByObject);
    const auto now = static_cast<std::uint32_t>(GetTime());
    // A stamp is renewed only once it is older than the interval, so steady pushing does not
    // refresh it on each contact. The unsigned difference stays right when the 32-bit clock wraps.
    if (now - object.lastBumpClock > kBumpInterval) object.lastBumpClock = now;
}

// Advances the position by D along the heading or across it.
void MoveAlong(const PlayerState& state, PlayerMotion& motion, float distance, bool sideways) {
    if (!std::isfinite(distance) || distance == 0.0f) return;
    float left = std::fabs(distance);
    const float sign = distance < 0.0f ? -1.0f : 1.0f;
    for (int step = 0; left > 0.0f && step < kMostStepsPerFrame; ++step) {
        // A distance of 20 is walked as 8, 8 and 4: left goes 20, 12, 4, -4 and the loop ends. At
        // the step cap a frame covers at most 8192 units and the rest is dropped.
        const float e = std::min(left, kStepLength) * sign;
        left -= kStepLength;
        float dx = 0.0f;
        float dy = 0.0f;
        StepVector(motion.heading, e, sideways, dx, dy);
        const float startX = motion.x;
        const float startY = motion.y;
        // The second axis is tested from the position the first one reached, so the order matters
        // near corners. Because the axes are tested apart, a wall across one still lets the other
        // advance, and the player slides along it.
        if (dy < dx) {
            TryMoveX(state, motion, startX + dx, dx);
            TryMoveY(state, motion, startY + dy, dy);
        } else {
            TryMoveY(state, motion, startY + dy, dy);
            TryMoveX(state, motion, startX + dx, dx);
        }
        RevertIfBlocked(motion, startX, startY);
    }
}

}  // namespace

void TryMoveX(const PlayerState& state, PlayerMotion& motion, float newX, float dx) {
    const int result = TestStepX(state, motion, newX, dx);
    if (result == kStepFree) motion.x = newX;
    StampBump(result);
}

void TryMoveY(const PlayerState& state, PlayerMotion& motion, float newY, float dy) {
    const int result = TestStepY(state, motion, newY, dy);
    if (result == kStepFree) motion.y = newY;
    StampBump(result);
}

// The axis tests look ahead along x and y separately, so the corner reached by both moves may
// still be blocked; the step is then undone on both axes.
void RevertIfBlocked(PlayerMotion& motion, float startX, float startY) {
    if (TestCurrentCell(motion) == kStepFree) return;
    motion.x = startX;
    motion.y = startY;
}

// Limits how much time a slow frame may turn into movement: one of 0.8 s (8000) moves the player
// for 0.5 s (5000). A frameTimeCap of 0 or less sets no further limit.
int MovementTime(const CommandInput& input) {
    int t = std::min(input.frameDuration, kLongestStep);
    const int cap = Session().viewChoices.frameTimeCap;
    if (cap > 0) t = std::min(t, cap);
    return t;
}

// In the pan camera the forward and back keys neither start nor stop a run, since
// UpdateForwardSpeed spends them on camera distance unless the mouse pan is held. An autoForward
// of -1 rules a run out even with auto-run on.
bool IsRunning(const PlayerMotion& motion, const CommandInput& input) {
    const ControlStepState& control = Session().controlStep;
    const bool forward = control.autoRun == kAutoRunOn || GetPlayerMount() != 0 ||
                         (input[kCellForward] != 0 && input[kCellBack] == 0 && !InPanCamera()) ||
                         control.autoForward > 0;
    (void)motion;
    return forward && input[kCellWalk] == 0 && input[kCellSlideRight] == 0 && input[kCellSlideLeft] == 0 &&
           (InPanCamera() || input[kCellBack] == 0) && control.autoForward != -1;
}

void SelectSpeedsAndMode(PlayerState& state, PlayerMotion& motion, const CommandInput& input) {
    ControlStepState& control = Session().controlStep;
    // Auto-run waits for the release of the forward key before it counts as on; otherwise the key
    // still held would switch it off in the next test.
    if (control.autoRun == kAutoRunStarting && input[kCellForward] == 0) control.autoRun = kAutoRunOn;
    if (control.autoRun == kAutoRunOn &&
        (input[kCellForward] != 0 || input[kCellBack] != 0 || input[kCellSlideRight] != 0 ||
         input[kCellSlideLeft] != 0))
        control.autoRun = kAutoRunOff;

    // A climb is confirmed anew on each call and ends once TryStartClimb returns 0. A new one is
    // caught only in a fall faster than 150 without a mount, and it clears the forward and
    // vertical speeds so that the fall does not carry on.
    if (state.movementMode == kModeClimbing) {
        if (TryStartClimb(state, motion) == 0) {
            state.movementMode = kModeNormal;
            ShowSystemLine("%s", "You are no longer climbing.");
        }
    } else if (motion.speed3 < kClimbCatchSpeed && GetPlayerMount() == 0 && TryStartClimb(state, motion) != 0) {
        ShowSystemLine("%s", "You start climbing.");
        state.movementMode = kModeClimbing;
        motion.speed1 = 0.0f;
        motion.speed3 = 0.0f;
    }

    const int dt = input.frameDuration;
    if (Session().controlTimers.deathFreeze > 0) {
        motion.maxTurnRate = motion.turnAcceleration = motion.maxSpeed = motion.acceleration = 0;
        motion.turnDeceleration = 0;
        state.eyeHeight = state.standingEyeHeight;
        motion.speed1 = motion.speed2 = motion.speed3 = 0.0f;
    } else {
        CopyTurnTuning(motion);
        // The order is the precedence: flying overrides climbing and jumping, and these override
        // water. A diver gets kModeNormal, so code that slows swimmers has to ask Diving as well
        // as the mode, as UpdateStrafeSpeed does.
        if (control.flyToggle) {
            motion.maxSpeed = kFlyingSpeed;
            motion.acceleration = kFlyingAcceleration;
            state.eyeHeight = state.standingEyeHeight;
            state.movementMode = kModeFlying;
        } else if (state.movementMode == kModeClimbing || state.movementMode == kModeJumping) {
            motion.maxSpeed = kClimbOrJumpSpeed;
            motion.acceleration = kClimbOrJumpAcceleration;
            state.eyeHeight = state.standingEyeHeight;
        } else if (Diving(motion)) {
            int limit = SwimLimit(motion, input);
            const int health = Health(state);
            // Below 35 health the limit shrinks in proportion, but not under a tenth: health 14
            // takes 85 to 34.
            if (state.dead == 0 && health < kWeakHealth)
                limit = static_cast<int>(static_cast<float>(limit) * std::max(static_cast<float>(health) / 35.0f, 0.1f));
            motion.maxSpeed = limit;
            motion.acceleration = kSwimAcceleration;
            state.eyeHeight = state.swimmingEyeHeight;
            state.movementMode = kModeNormal;
        } else if (GetPlayerSubmersion() != 0) {
            motion.maxSpeed = SwimLimit(motion, input);
            motion.acceleration = kSwimAcceleration;
            state.eyeHeight = state.swimmingEyeHeight;
            state.movementMode = kModeSwimming;
        } else {
            const bool running = IsRunning(motion, input);
            const int u = motion.speedPercent * (running ? kRunUnits : kWalkUnits);
            int limit = u / 100;
            const int health = Health(state);
            // Weakness costs up to about half the speed: at speedPercent 100 and health 15, 191
            // loses 20 * 191 * 50 / 3500 = 54 and becomes 137. A walker starting from a standstill
            // is not slowed until speed1 differs from 0.
            if ((running || motion.speed1 != 0.0f) && state.dead == 0 && health < kWeakHealth)
                limit = u / 100 - (kWeakHealth - health) * (u / 100) * 50 / 3500;
            motion.maxSpeed = limit;
            motion.acceleration = kFootAcceleration;
            // The full difference between sitting and standing height is covered in 1000 time
            // units, a tenth of a second.
            const float rate = (state.standingEyeHeight - state.sittingEyeHeight) * static_cast<float>(dt) * 0.001f;
            state.eyeHeight = Approach(state.eyeHeight, state.standingEyeHeight, std::fabs(rate));
            state.movementMode = kModeNormal;
        }
    }
    // Comes after the mode cases so that it overrides their limits, flying included.
    if (state.dead != 0) motion.maxSpeed = 0;
    state.sidewaysDistance = 0;
    state.headingChanged = 0;
}

bool UpdateForwardSpeed(PlayerState& state, PlayerMotion& motion, const CommandInput& input) {
    GroundTargetState& target = Session().groundTarget;
    // While a ground target is being placed, the forward and back cells shift its distance within
    // 0 to 1600, and speed1 is left as it is, without braking.
    if (target.placing != 0) {
        target.distance = std::min(std::max(target.distance - static_cast<float>(input[kCellBack]) * 0.02f, 0.0f) +
                                       static_cast<float>(input[kCellForward]) * 0.02f,
                                   1600.0f);
        return motion.speed1 != 0.0f;
    }
    const ControlStepState& control = Session().controlStep;
    const int dt = input.frameDuration;
    int back = 0;
    int forward = 0;
    if (!InPanCamera() || MousePanHeld(input)) {
        back = input[kCellBack];
        forward = control.autoRun != kAutoRunOff ? dt : input[kCellForward];
        if (Session().controlTimers.movementFreeze > 0) back = forward = 0;
    } else {
        CameraSetDistance(CameraGetDistance() - static_cast<float>(input[kCellForward]) * 0.02f +
                          static_cast<float>(input[kCellBack]) * 0.02f);
        if (control.autoForward == 1) forward = dt;
        if (control.autoForward == -1) back = dt;
    }
    const int heading = motion.heading;
    const float acceleration = static_cast<float>(motion.acceleration);
    const bool jumping = state.movementMode == kModeJumping;
    float& f = motion.speed1;
    if (forward != 0) {
        if (!jumping) {
            const int t = state.movementMode == 4 ? dt : std::min(forward, kLongestStep);
            // At acceleration 250, holding the key for 1000 units (0.1 s) adds 25. The limit is
            // applied after the gain, so a speed above a limit that has just dropped falls to it
            // at once.
            f += acceleration * static_cast<float>(t) * 0.0001f;
            f = std::min(f, static_cast<float>(LimitSpeedOnSteepSlope(motion.maxSpeed, heading)));
        }
    } else if (f > 0.0f) {
        // On release the speed falls twice as fast as it grew, but in a jump at an eighth of that
        // rate, so momentum carries the jump.
        f = std::max(f - acceleration * static_cast<float>(dt) * (jumping ? 0.000025f : 0.0002f), 0.0f);
    }
    if (back != 0) {
        if (!jumping) {
            const int t = state.movementMode == 4 ? dt : std::min(back, kLongestStep);
            f -= acceleration * static_cast<float>(t) * 0.0001f;
            // Backwards reaches three quarters of the limit: 191 gives -143. The slope is judged
            // along the opposite heading, half of the 4096-unit circle away.
            f = std::max(f, static_cast<float>(LimitSpeedOnSteepSlope(-3 * motion.maxSpeed / 4, WrapHeading(heading + 2048))));
        }
    } else if (f < 0.0f) {
        f = std::min(f + acceleration * static_cast<float>(dt) * 0.0001f, 0.0f);
    }
    const int mount = GetPlayerMount();
    if (mount != 0) f = GetGameObject(mount).speed;
    return f != 0.0f;
}

bool UpdateStrafeSpeed(PlayerState& state, PlayerMotion& motion, const CommandInput& input) {
    ControlStepState& control = Session().controlStep;
    const int dt = input.frameDuration;
    int limit = motion.speedPercent * 110 / 100;
    if (state.movementMode == kModeSwimming || Diving(motion) || IsPlayerAtWaterSurface() || motion.speed1 < 0.0f)
        limit = motion.speedPercent * 110 / 200;
    if (state.movementMode == kModeFlying) limit = 440;
    if (state.dead != 0) limit = 0;

    const bool left = input[kCellSlideLeft] != 0;
    const bool right = input[kCellSlideRight] != 0;
    // The low four bits hold the sliding side, 1 for left and 2 for right. With both keys held no
    // branch applies, so the side pressed first keeps control; if both start in the same frame,
    // left wins because it is handled first and sets the latch. Release leaves the high bits
    // standing.
    if (!left && !right)
        control.strafeLatch &= ~0x0Fu;
    else if (left && !right)
        control.strafeLatch = 0x11;
    else if (right && !left)
        control.strafeLatch = 0x22;

    const float acceleration = static_cast<float>(motion.acceleration);
    const bool jumping = state.movementMode == kModeJumping;
    const float brake = acceleration * static_cast<float>(dt) * 0.0002f;
    float& s = motion.speed2;
    if (left && (control.strafeLatch & 0x0F) != 0x02 && !jumping) {
        const int t = state.movementMode == 4 ? input[kCellSlideLeft] : std::min(input[kCellSlideLeft], kLongestStep);
        s += acceleration * static_cast<float>(t) * 0.0002f;
        // 3072 is three quarters of a circle on from the heading, the direction in which
        // MoveSideways carries a positive speed2; the right side uses 1024 with a negative limit.
        s = std::min(s, static_cast<float>(LimitSpeedOnSteepSlope(limit, WrapHeading(motion.heading + 3072))));
        control.strafeLatch = 0x11;
    } else if (s > 0.0f) {
        s = std::max(s - brake, 0.0f);
    }
    if (right && (control.strafeLatch & 0x0F) != 0x01 && !jumping) {
        const int t = state.movementMode == 4 ? input[kCellSlideRight] : std::min(input[kCellSlideRight], kLongestStep);
        s -= acceleration * static_cast<float>(t) * 0.0002f;
        s = std::max(s, static_cast<float>(LimitSpeedOnSteepSlope(-limit, WrapHeading(motion.heading + 1024))));
        control.strafeLatch = 0x22;
    } else if (s < 0.0f) {
        s = std::min(s + brake, 0.0f);
    }
    if (limit == 0) control.strafeLatch = 0;
    return s != 0.0f;
}

void MoveForward(PlayerState& state, PlayerMotion& motion, const CommandInput& input) {
    const float distance = static_cast<float>(MovementTime(input)) * motion.speed1 * 0.0001f;
    MoveAlong(state, motion, distance, false);
}

void MoveSideways(PlayerState& state, PlayerMotion& motion, const CommandInput& input) {
    const float distance = static_cast<float>(MovementTime(input)) * motion.speed2 * 0.0001f;
    if (!std::isfinite(distance)) return;
    MoveAlong(state, motion, distance, true);
    // Records the distance asked for, even if obstacles cut the walk short. The clamp keeps the
    // float within the integer's range, as converting a larger one is undefined.
    state.sidewaysDistance = static_cast<std::int32_t>(std::clamp(distance, -1.0e6f, 1.0e6f));
}

int UpdateTurnRate(PlayerState& state, PlayerMotion& motion, const CommandInput& input) {
    int change = 0;
    if (input[kCellLookHeading] >= 0) {
        // Takes the shorter way round: heading 100 and look 4000 give 3900, which becomes -196.
        // The difference is only returned; motion.heading is left to UpdateHeading.
        change = input[kCellLookHeading] - motion.heading;
        if (change > 2048) change -= 4096;
        if (change < -2047) change += 4096;
    }
    const int dt = input.frameDuration;
    int& rate = motion.turnRate;
    if (input[kCellTurnRight] != 0) {
        rate = std::min(rate + input[kCellTurnRight] * motion.turnAcceleration / 10000, motion.maxTurnRate);
    } else if (rate > 0) {
        rate = std::max(rate - dt * motion.turnDeceleration / 10000, 0);
    }
    if (input[kCellTurnLeft] != 0) {
        rate = std::max(rate - input[kCellTurnLeft] * motion.turnAcceleration / 10000, -motion.maxTurnRate);
    } else if (rate < 0) {
        rate = std::min(rate + dt * motion.turnDeceleration / 10000, 0);
    }
    if (change != 0 || input[kCellTurnLeft] != 0 || input[kCellTurnRight] != 0) state.headingChanged = 1;
    return change;
}

bool UpdateHeading(PlayerState&, PlayerMotion& motion, const CommandInput& input) {
    const int dt = input.frameDuration;
    bool set = false;
    if (motion.turnRate != 0) {
        // A rate of 1000 over a 16 ms frame (160) turns 16 of the circle's 4096 units.
        const int turn = motion.turnRate * dt / 10000;
        if (InPanCamera()) {
            CameraSetAngle(CameraGetAngle() + turn);
        } else if (motion.turningLocked == 0) {
            motion.heading = WrapHeading(motion.heading + turn);
        }
    }
    const int look = input[kCellLookHeading];
    if (look >= 0 && look != motion.heading) {
        // The camera angle is relative to the player's heading. The pan camera keeps the heading
        // and changes the angle; otherwise the angle is kept and the heading changes, so that the
        // two add up to the look direction either way.
        if (InPanCamera()) {
            CameraSetAngle(WrapHeading(look - motion.heading));
        } else if (motion.turningLocked == 0) {
            motion.heading = WrapHeading(look - CameraGetAngle());
            set = true;
        }
    }
    const int mount = GetPlayerMount();
    // The mount's heading has the last word over turning and looking, but does not change the
    // returned value.
    if (mount != 0) motion.heading = WrapHeading(GetGameObject(mount).heading);
    return set;
}

void UpdateCameraPitch(PlayerState& state, const CommandInput& input) {
    if (InPanCamera() || state.dead != 0) {
        if (input[kCellResetCamera] != 0) ApplyCameraSettings();
        CameraSetTilt(CameraGetTilt() + static_cast<float>(input[kCellLookUp] - input[kCellLookDown]) * 0.01f);
        return;
    }
    GroundTargetState& target = Session().groundTarget;
    if (target.placing != 0) {
        // The cell carries an offset so that negative values can mean absent: 500 sets a distance
        // of 400. The pitch further down is offset by 900 in the same way.
        if (input[kCellLookPitch] >= 0) target.distance = static_cast<float>(input[kCellLookPitch] - 100);
        const float offset = input[kCellResetCamera] != 0 ? 0.0f : target.heightOffset;
        target.heightOffset = std::min(std::max(offset - static_cast<float>(input[kCellLookDown]) * 0.02f, -4000.0f) +
                                           static_cast<float>(input[kCellLookUp]) * 0.02f,
                                       4000.0f);
        return;
    }
    if (input[kCellLookPitch] >= 0) {
        state.cameraPitch = input[kCellLookPitch] - 900;
        return;
    }
    // A cell of 1000 (0.1 s) changes the pitch by 60. The minimum and maximum are in units ten
    // times as coarse, hence the factor.
    if (input[kCellLookUp] != 0)
        state.cameraPitch = std::max(state.cameraPitch - input[kCellLookUp] * 30 / 500, 10 * state.pitchMinimum);
    if (input[kCellLookDown] != 0)
        state.cameraPitch = std::min(state.cameraPitch + input[kCellLookDown] * 30 / 500, 10 * state.pitchMaximum);
    // Comes after the look-up and look-down cells, so a reset wins over them in the same frame.
    if (input[kCellResetCamera] != 0) {
        state.cameraPitch = 0;
        ApplyCameraSettings();
    }
}

// The probe lies one step length beyond the new position: moving from x 100 by 5 gives newX 105,
// probe 113 and edge 1137. motion.y may already include this step's y move.
int TestStepX(const PlayerState& state, const PlayerMotion& motion, float newX, float dx) {
    const float probe = dx > 0.0f ? newX + kStepLength : newX - kStepLength;
    const float edge = dx > 0.0f ? probe + kEdgeLookAhead : probe - kEdgeLookAhead;
    return TestProbe(state, motion, probe, motion.y, edge, motion.y);
}

int TestStepY(const PlayerState& state, const PlayerMotion& motion, float newY, float dy) {
    const float probe = dy > 0.0f ? newY + kStepLength : newY - kStepLength;
    const float edge = dy > 0.0f ? probe + kEdgeLookAhead : probe - kEdgeLookAhead;
    return TestProbe(state, motion, motion.x, probe, motion.x, edge);
}

// Repeats the cell, terrain and depth tests of TestProbe at the player's own position, without
// look-ahead and without objects, so standing close to an object does not undo a step.
int TestCurrentCell(const PlayerMotion& motion) {
    if (IsCellBlocked(motion.x, motion.y)) return kStepBlocked;
    if (GetTerrainHeight(motion.x, motion.y) > motion.z + kHighestRise) return kStepBlocked;
    if (Diving(motion) && TooShallowToDive(motion, motion.x, motion.y)) return kStepBlocked;
    return kStepFree;
}
