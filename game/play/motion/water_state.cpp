/*
 * Follows the player through the water surface after movement and counts down the death freeze.
 * Two flags in the session's control step carry over between frames, one for being below the
 * surface and one for having dived, so the sounds come from changes and not from the state itself.
 * When the freeze reaches 0 the name plate is restored.
 */
#include "game/play/motion/water_state.h"

#include <algorithm>

#include "game/figures/combat/combat_rows.h"
#include "game/figures/objects/figure_display.h"
#include "game/figures/plates/object_plates.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/terrain/floor_heights.h"
#include "sound/system/sound_system.h"

namespace {

constexpr float kWadingDepth = 36.0f;
constexpr float kFullVolume = 1.0f;
// The plate height of a figure that has no creature row.
constexpr float kDefaultPlateOffset = 75.0f;

GameObject* OwnObject(const PlayerState& state) {
    if (state.ownObjectId <= 0 || !IsGameObjectActive(state.ownObjectId)) return nullptr;
    return &GetGameObject(state.ownObjectId);
}

void PlaySurfaceSounds(const PlayerState& state, const PlayerMotion& motion) {
    const float water = GetWaterHeight(motion.x, motion.y, motion.z);
    const GameObject* object = OwnObject(state);
    const bool onStructure = object != nullptr && object->onWaterStructure != 0;
    // With water at 500, heights above 464 up to 500 are wading; standing on a water structure
    // never is.
    const bool wading = !onStructure && motion.z <= water && motion.z > water - kWadingDepth;
    bool below = Session().controlStep.belowWaterSurface != 0;
    const int sound = WaterSurfaceSound(motion.z, water, wading, below);
    Session().controlStep.belowWaterSurface = below ? 1 : 0;
    if (sound != 0) PlaySoundId(sound, kFullVolume, 0.0f, false, 0, nullptr);
}

void BreatheOnSurfacing(const PlayerState& state, const PlayerMotion& motion) {
    ControlStepState& control = Session().controlStep;
    if (motion.underWater != 0) {
        control.divingBefore = 1;
        return;
    }
    if (control.divingBefore == 0) return;
    // Cleared even when there is no own object to breathe, so the sound is not made up for in a
    // later frame.
    control.divingBefore = 0;
    if (const GameObject* object = OwnObject(state))
        PlayCreatureSound(GetCreatureSoundSet(object->monsterId), kSurfacingBreathSound, 0);
}

// When the death freeze runs out the figure's plate goes back over its head.
void EndDeathFreeze(const PlayerState& state, int frameDuration) {
    std::int32_t& freeze = Session().controlTimers.deathFreeze;
    if (freeze <= 0) return;
    freeze = std::max(freeze - frameDuration / 10, 0);
    // Past this point the freeze has run out in this very frame; later frames stop at the first
    // test.
    if (freeze > 0) return;
    const GameObject* object = OwnObject(state);
    if (object == nullptr) return;
    const float offset = object->monsterId != 0 ? static_cast<float>(object->size) * 0.5f : kDefaultPlateOffset;
    FigureSetOffsetHeight(object->figureId, offset);
    CreateNamePlate(state.ownObjectId);
}

}  // namespace

int WaterSurfaceSound(float z, float water, bool wading, bool& belowSurface) {
    int sound = 0;
    if (belowSurface && water < z) {
        belowSurface = false;
        sound = kLeaveWaterSound;
    } else if (!belowSurface && water >= z) {
        belowSurface = true;
        sound = kEnterWaterSound;
    }
    // The flag has already flipped by now, so a player who wades in and then goes deeper gets no
    // late entering sound.
    return wading ? 0 : sound;
}

void UpdateWaterState(PlayerState& state, const PlayerMotion& motion, int frameDuration) {
    PlaySurfaceSounds(state, motion);
    BreatheOnSurfacing(state, motion);
    EndDeathFreeze(state, frameDuration);
}
