#include "game/play/player/player_control.h"

#include <algorithm>
#include <cmath>

#include "game/play/effects/held_item_effect_slots.h"
#include "game/play/input/input_records.h"
#include "game/play/input/quick_binds.h"
#include "game/play/motion/player_movement.h"
#include "game/play/motion/vertical_motion.h"
#include "game/play/motion/water_state.h"
#include "game/play/mounts/player_mount.h"
#include "game/play/player/command_keys.h"
#include "game/play/player/control_countdowns.h"
#include "game/play/player/follow_target.h"
#include "game/play/player/interaction_windows.h"
#include "game/play/player/player_pet.h"
#include "game/play/player/player_torch.h"
#include "game/play/player/stance_countdowns.h"
#include "game/play/player/targeting.h"
#include "game/play/player/world_clicks.h"
#include "game/play/update/object_update.h"
#include "game/state/notices/system_line.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/collision/player_move_collision.h"
#include "game/world/picking/world_picks.h"
#include "game/world/terrain/floor_heights.h"
#include "game/world/zones/ground_pick.h"
#include "util/time/clock.h"

namespace {

constexpr float kFallingHeight = 128.0f;
constexpr float kNearGroundHeight = 16.0f;
constexpr float kStandingHeight = 1.0f;
// A ceiling lower than this above the feet leaves no room to stand.
constexpr float kHeadRoom = 90.0f;

void UpdatePanCamera(const PlayerState& state, const CommandInput& input) {
    ControlStepState& control = Session().controlStep;
    const bool on = input[kCellPanCamera] != 0 || state.dead != 0;
    if (on && !control.panCamera) {
        control.autoForward = control.autoRun != kAutoRunOff || input[kCellForward] != 0 ? 1
                              : input[kCellBack] != 0                                      ? -1
                                                                                           : 0;
    }
    if (!on) control.autoForward = 0;
    control.panCamera = on ? 1 : 0;
}

// The ground under the player after the frame's move (structures by the
// pick, else the terrain and water floor).
void SettleOnGround(PlayerMotion& motion, GameObject* object, float startZ) {
    float depth = 0.0f;
    const int pick = WldGetGroundHeight(motion.x, motion.y, std::max(motion.z, startZ), std::min(motion.z, startZ), &depth);
    if (object != nullptr) object->onWaterStructure = 0;
    motion.onGround = pick != kGroundMiss ? 1 : 0;
    if (pick != kGroundMiss) {
        const float below = depth - (std::max(motion.z, startZ) - motion.z);
        if (object != nullptr) {
            if (below > kFallingHeight) object->falling = 1;
            if (below <= kNearGroundHeight) object->nearGround = 1;
        }
        if (below <= kStandingHeight) {
            if (pick == kGroundHitStructure && object != nullptr) object->onWaterStructure = 1;
            motion.z -= below;
            if (motion.speed3 < 0.0f) motion.speed3 = 0.0f;
            motion.heightAboveGround = 0.0f;
            if (object != nullptr) {
                object->onGround = 1;
                object->falling = 0;
                object->fallStartZ = motion.z;
            }
        } else {
            motion.heightAboveGround = below;
        }
        motion.z = std::max(motion.z, GetPlayerFloorHeight());
        return;
    }
    const float above = motion.z - GetPlayerFloorHeight();
    if (above > kFallingHeight && object != nullptr) object->falling = 1;
    motion.heightAboveGround = std::min(-above, -1.0f);
}

// The ceiling over the frame's end point: the fixture found there is kept, and
// one too low to stand under takes the frame's move back.
void CheckCeiling(PlayerMotion& motion, float startX, float startY, float startZ) {
    float height = 0.0f;
    int fixture = 0;
    if (PickCeiling(motion.x, motion.y, motion.z, startZ, &height, &fixture) == 0) {
        motion.fixtureUnderPlayer = 0;
        return;
    }
    motion.fixtureUnderPlayer = fixture;
    if (height < kHeadRoom) {
        motion.x = startX;
        motion.y = startY;
        motion.z = startZ;
        motion.heightAboveGround = 0.0f;
    }
}

std::uint32_t MovementKeys(const CommandInput& input) {
    return (Session().controlStep.strafeLatch & 0x33u) | (input[kCellForward] != 0 ? 1u : 0u) |
           (input[kCellBack] != 0 ? 2u : 0u) | (input[kCellTurnLeft] != 0 ? 4u : 0u) |
           (input[kCellTurnRight] != 0 ? 8u : 0u);
}

// A key captured this frame completes a pending quick bind or the key
// configuration's recording.
void CompleteKeyCapture(const CommandInput& input) {
    if (input[kCellCapturedKey] != 0) DeliverCapturedKey(input[kCellCapturedKey], input[kCellCapturedMask]);
}

// A single click taken since the last frame acts on the world with the
// frame's modifiers.
void HandlePendingClick(const CommandInput& input) {
    ClickRecord click;
    if (TakeClick(click) < 0) return;
    if (click.kind == kLeftClick || click.kind == kRightClick) HandleWorldClick(click, input.modifiers);
}

// A player who moves leaves the windows of a far or fast-left target, stands
// up and puts the held items' effects away.
void LeaveInteraction(const PlayerState& state) {
    CloseInteractionWindows(false);
    StandUpIfSitting();
    const int object = state.ownObjectId;
    if (IsGameObjectActive(object) && GetGameObject(object).heldEffectsOn != 0) StopHeldItemEffects(object);
}

}  // namespace

void RunPlayerControlStep(PlayerState& state, CommandInput& input) {
    PlayerMotion* motionRecord = Session().records.motion;
    if (motionRecord == nullptr) return;
    PlayerMotion& motion = *motionRecord;
    GameObject* object = nullptr;
    if (state.ownObjectId > 0 && GetGameObject(state.ownObjectId).inUse) object = &GetGameObject(state.ownObjectId);

    UpdatePanCamera(state, input);
    CompleteKeyCapture(input);
    SelectSpeedsAndMode(state, motion, input);
    const float startX = motion.x;
    const float startY = motion.y;
    const float startZ = motion.z;
    if (UpdateForwardSpeed(state, motion, input)) {
        MoveForward(state, motion, input);
        LeaveInteraction(state);
    }
    if (UpdateStrafeSpeed(state, motion, input)) {
        MoveSideways(state, motion, input);
        LeaveInteraction(state);
    }
    PlayerControlTimers& timers = Session().controlTimers;
    if (timers.steep && !timers.steepBefore) ShowSystemLine("%s", "The ground is too steep to climb!");
    timers.steepBefore = timers.steep;
    if (UpdateVerticalMotion(state, motion, input)) LeaveInteraction(state);
    motion.leadingMotion = motion.speed1;
    CollidePlayerMove(state, motion, object, startX, startY);

    SettleOnGround(motion, object, startZ);
    CheckCeiling(motion, startX, startY, startZ);
    UpdateTurnRate(state, motion, input);
    if (motion.turnRate != 0 || (input[kCellLookHeading] > 0 && input[kCellLookHeading] != motion.heading) ||
        GetPlayerMount() != 0)
        UpdateHeading(state, motion, input);
    UpdateCameraPitch(state, input);
    UpdateWaterState(state, motion, input.frameDuration);
    RunRidingAndStanceCountdowns(object, input);

    // The jump countdown drops with the player's own; the command keys lower
    // theirs as they come to them.
    LowerCountdowns(input, {&timers.jump, &state.countdown});
    RunCommandKeys(state, input);
    HandlePendingClick(input);

    PlayerSelection& selection = Session().selection;
    selection.movementKeys = MovementKeys(input);
    if (motion.x != startX || motion.y != startY) selection.moved = 1;
    WritePlayerToObject(state, motion);
}

void PlayerControl(PlayerState* player, CommandInput& input) {
    if (player != nullptr) RunPlayerControlStep(*player, input);
}

void UpdateWorldAndPlayer(PlayerState* player) {
    static std::uint64_t last = 0;
    const std::uint64_t now = GetTime();
    const std::uint64_t delta = last == 0 || now < last ? 0 : now - last;
    last = now;
    if (player != nullptr) UpdateGameObjects(*player, static_cast<std::int32_t>(std::min<std::uint64_t>(delta, 10000000)));
}

void UpdateFollowAndStick() { CheckFollowRange(); }

void UpdateFacing() { CheckPlayerMount(); }

void UpdateMovementState() { UpdatePlayerPet(); }

void UpdatePlayerInteraction() { DropInvalidTarget(); }

void ApplyTorchMode() { TorchOn(); }

namespace {
bool (*g_flyingAllowed)() = [] { return false; };
}

bool FlyingAllowed() { return g_flyingAllowed(); }

void SetFlyingAllowed(bool (*allowed)()) { g_flyingAllowed = allowed != nullptr ? allowed : [] { return false; }; }
