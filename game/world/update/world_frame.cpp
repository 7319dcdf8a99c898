#include "game/world/update/world_frame.h"

#include <cmath>

#include "game/environment/caustics/caustics.h"
#include "game/environment/sky/sky_calls.h"
#include "game/environment/water/zone_water_surfaces.h"
#include "game/figures/skins/figure_skins.h"
#include "game/render/lights/scene_fog.h"
#include "game/render/lightshafts/light_shafts.h"
#include "game/render/setup/frame_render.h"
#include "game/state/player/player_records.h"
#include "game/world/camera/primary_camera.h"
#include "game/world/doors/door_table.h"
#include "game/world/effects/timed_world_effects.h"
#include "game/world/helpers/far_ground.h"
#include "game/world/helpers/night_lights.h"
#include "game/world/session/world_build.h"
#include "game/world/status/status_display.h"
#include "game/world/terrain/ground_target_marker.h"
#include "game/world/terrain/terrain_lights.h"
#include "game/world/update/world_lod.h"
#include "game/world/water/river_water.h"
#include "game/world/zones/world_options.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_coordinates.h"
#include "game/world/zones/zone_set.h"
#include "util/time/trace_marks.h"

namespace {

constexpr float kHalfDay = 43200.0f;
constexpr float kHourSeconds = 3600.0f;
constexpr float kNightClockFactor = 1.25f;
constexpr float kDisplayStep = 0.025f;
constexpr int kUnderwaterFog = 100;
constexpr int kUnderwaterFarDistance = 6000;
constexpr int kStormDistanceFloor = 4000;

float WrapDay(float seconds) {
    seconds = std::fmod(seconds, kDaySeconds);
    return seconds < 0.0f ? seconds + kDaySeconds : seconds;
}

void UpdateTimeOfDay(WorldFrameState& state, float frameSeconds, const ZoneSlot* slot) {
    if (state.clockEnabled == 0 || state.timeRate == 0.0f) {
        return;
    }
    AdvanceClock(state, frameSeconds);
    const float target =
        slot != nullptr && slot->overrideTime != 0 ? static_cast<float>(slot->overrideTime) : state.clockTime;
    MoveDisplayedTime(state, target);
    UpdateNightLights(state.displayedTime / kHourSeconds, state.frameInterval / 10);
}

}  // namespace

WorldFrameState& WorldFrame() {
    static WorldFrameState state;
    return state;
}

void AdvanceClock(WorldFrameState& state, float frameSeconds) {
    float step = frameSeconds * state.timeRate;
    const float hour = state.clockTime / kHourSeconds;
    if (hour <= 6.0f || hour >= 18.0f) {
        step *= kNightClockFactor;
    }
    state.clockTime = WrapDay(state.clockTime + step);
}

void MoveDisplayedTime(WorldFrameState& state, float target) {
    const float limit = static_cast<float>(state.frameInterval) * state.timeRate * kDisplayStep;
    const float behind = WrapDay(state.displayedTime - target);  // how far the target lies behind
    if (behind == 0.0f) {
        return;
    }
    if (behind < kHalfDay) {
        state.displayedTime = WrapDay(state.displayedTime - std::fmin(limit, behind));
    } else {
        state.displayedTime = WrapDay(state.displayedTime + std::fmin(limit, kDaySeconds - behind));
    }
}

void ApplyStormFog(int storm, bool underwater, int* fogPercent, int* farDistance) {
    if (underwater) {
        *fogPercent = kUnderwaterFog;
        *farDistance = kUnderwaterFarDistance;
        return;
    }
    if (storm <= 0) {
        return;
    }
    *fogPercent = 100 - (100 - *fogPercent) * (100 - storm) / 100;
    if (*farDistance > kStormDistanceFloor) {
        *farDistance = (*farDistance - kStormDistanceFloor) * (100 - storm) / 100 + kStormDistanceFloor;
    }
}

bool StepTemperature(WorldFrameState& state, float target, float frameSeconds) {
    const float before = state.temperature;
    if (state.temperature < target) {
        state.temperature = std::fmin(target, state.temperature + frameSeconds);
    } else if (state.temperature > target) {
        state.temperature = std::fmax(target, state.temperature - frameSeconds);
    }
    return std::trunc(before) != std::trunc(state.temperature);
}

void UpdatePlayerViewpoint() {
    UpdatePrimaryCamera();
    const PlayerMotion* motion = Player().motion;
    if (motion != nullptr) {
        WldSetBoundaryHeight(motion->z);
    }
    UpdateGroundTargetMarker();
}

void WldWorldFrameUpdate() {
    WorldFrameState& state = WorldFrame();
    PushTraceMark(10);
    const float frameSeconds = static_cast<float>(state.frameInterval) * 0.0001f;
    const int frameMs = state.frameInterval / 10;
    state.worldSeconds += frameSeconds;
    const PlayerMotion* motion = Player().motion;
    const bool underwater = motion != nullptr && motion->underWater != 0;
    // Without a sky dome drawn over it, the last frame's colours would stay
    // wherever the world leaves the background uncovered.
    ClearFrame(underwater || !SkyCoversBackground() ? 1 : 0);
    if (underwater) {
        LightShaftsUpdate(frameSeconds);
        CausticsUpdate(frameSeconds);
    }
    UpdatePlayerViewpoint();
    if (TimedWorldEffectList* effects = TimedWorldEffectList::Get()) effects->Update(state.worldSeconds);
    BuildPendingKeeps(frameSeconds, 0);
    StatusContext().frameInterval = state.frameInterval;
    UpdateLinkStatusDisplay(frameMs);
    UpdateCompassDisplay();
    UpdatePlayerStatusDisplay();
    UpdateDoors(static_cast<float>(frameMs));
    PushTraceMark(12);
    WldUpdateWorldLOD(frameMs);
    PushTraceMark(13);
    ProcessDeferredSkins();
    const ZoneSlot* slot = motion != nullptr ? GetZoneSlot(WldGetZoneSlotAtPoint(motion->x, motion->y)) : nullptr;
    if (slot != nullptr && slot->loaded == 0) {
        slot = nullptr;
    }
    state.fogPercent = CurrentFarGround().fogAmount;
    state.farDistance = CurrentFarGround().fogClip;
    ApplyStormFog(state.storm, underwater, &state.fogPercent, &state.farDistance);
    if (slot != nullptr && state.farDistance > state.maximumFarDistance && slot->type != kZoneDungeon) {
        state.farDistance = state.maximumFarDistance;
    }
    SetSceneFog(static_cast<float>(state.fogPercent), static_cast<float>(state.farDistance));
    UpdateTimeOfDay(state, frameSeconds, slot);
    if (state.clockEnabled != 0 && state.timeRate != 0.0f && GetZoneSlot(0) != nullptr && GetZoneSlot(0)->type != kZoneCity) {
        if (CurrentWorldOptions().classicRivers) {
            UpdateWaterSurfaces(frameSeconds);
        } else {
            UpdateWaterFrame(frameSeconds, underwater ? 1 : 0);
        }
    }
    if (slot != nullptr) {
        StepTemperature(state, static_cast<float>(slot->temperature), frameSeconds);
    }
    PushTraceMark(11);
}
