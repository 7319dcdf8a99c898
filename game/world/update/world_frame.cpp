/*
 * Runs the world's part of a frame over one shared WorldFrameState. WldWorldFrameUpdate derives
 * the frame's times, updates the viewpoint and the objects of the world, then settles storm, fog,
 * time of day and temperature for the zone slot under the player. Fog is built in steps, each
 * working on the last one's result: zone values, fog region, storm or water, and the distance cap.
 * RefreshWorldView repeats only the viewpoint, sky and water, without letting time pass.
 */
#include "game/world/update/world_frame.h"

#include <cmath>

#include "engine/render/camera/ni_camera.h"
#include "game/environment/caustics/caustics.h"
#include "game/environment/sky/sky_calls.h"
#include "game/environment/trees/trees_zone.h"
#include "game/environment/water/zone_water_surfaces.h"
#include "game/environment/weather/rain_splash.h"
#include "game/environment/weather/underwater_dots.h"
#include "game/figures/objects/ridden_mount.h"
#include "game/figures/skins/figure_skins.h"
#include "game/render/lights/scene_fog.h"
#include "game/render/lightshafts/light_shafts.h"
#include "game/render/setup/frame_render.h"
#include "game/render/setup/light_constants.h"
#include "game/render/scene/view_values.h"
#include "game/render/setup/render_setup.h"
#include "game/render/shadows/dynamic_shadows.h"
#include "game/render/textures/archive_cache.h"
#include "game/render/textures/texture_palettes.h"
#include "game/state/player/player_session.h"
#include "game/world/camera/primary_camera.h"
#include "game/world/doors/door_table.h"
#include "game/world/effects/timed_world_effects.h"
#include "game/world/helpers/far_ground.h"
#include "game/world/housing_hooks.h"
#include "game/world/play_queries.h"
#include "game/world/helpers/night_lights.h"
#include "game/world/helpers/performance_log.h"
#include "game/world/helpers/player_motion_sync.h"
#include "game/world/helpers/region_weight.h"
#include "game/world/session/world_build.h"
#include "game/world/session/world_session_hooks.h"
#include "game/world/status/status_display.h"
#include "game/world/terrain/ground_target_marker.h"
#include "game/world/terrain/terrain_lights.h"
#include "game/world/update/world_lod.h"
#include "game/world/water/river_water.h"
#include "game/world/zones/world_options.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/world_origin.h"
#include "game/world/zones/zone_coordinates.h"
#include "game/world/zones/zone_set.h"
#include "platform/system/clock.h"
#include "platform/window/window.h"
#include "util/time/trace_marks.h"

namespace {

constexpr float kHalfDay = 43200.0f;
constexpr float kHourSeconds = 3600.0f;
constexpr float kNightClockFactor = 1.25f;
constexpr float kDisplayStep = 0.025f;
constexpr int kUnderwaterFog = 100;
constexpr int kUnderwaterFarDistance = 6000;
constexpr int kStormDistanceFloor = 4000;
constexpr int kFigureRefreshFrames = 3;

// fmod keeps the sign of its input, so a negative remainder gets a day added: -200 becomes 86200.
float WrapDay(float seconds) {
    seconds = std::fmod(seconds, kDaySeconds);
    return seconds < 0.0f ? seconds + kDaySeconds : seconds;
}

bool ClockRuns(const WorldFrameState& state) {
    return state.clockEnabled != 0 && state.timeRate != 0.0f;
}

// The frame's fog starts from the zone's; the first fog region of the slot
// under the player, weighted by how far the player stands inside it, blends
// its fog and clip in and colours the sky's light. A slot without a region
// clears the colour; without a slot the colour stays.
void BlendZoneFog(WorldFrameState& state, const ZoneSlot* slot, int slotIndex, bool underwater) {
    // Both values are set afresh each frame, so the blending here and the storm applied later do
    // not build up from frame to frame.
    state.fogPercent = CurrentFarGround().fogAmount;
    state.farDistance = CurrentFarGround().fogClip;
    const PlayerMotion* motion = Session().records.motion;
    if (slot == nullptr || motion == nullptr) return;
    if (slot->fogRegions.empty()) {
        SkyUpdateFog(0, 0, 0, 0, state.displayedTime, state.storm, underwater ? 1 : 0);
        return;
    }
    // Only the first region counts, even if the slot lists several.
    const FogRegion& region = slot->fogRegions.front();
    const int percent = static_cast<int>(std::lround(GetZoneRegionWeight(slotIndex, motion->x, motion->y) * 100.0f));
    // The weight goes to the sky on a scale of 255: 25 percent becomes 63 in whole numbers.
    SkyUpdateFog(region.red, region.green, region.blue, percent * 255 / 100, state.displayedTime, state.storm,
                 underwater ? 1 : 0);
    // A weighted mean in whole numbers: at 25 percent, a region fog of 80 over a zone fog of 40
    // gives (2000 + 3000) / 100 = 50.
    state.fogPercent = (region.fog * percent + state.fogPercent * (100 - percent)) / 100;
    state.farDistance = (region.clip * percent + state.farDistance * (100 - percent)) / 100;
}

// The sky and its lights at the displayed time, then the water surfaces and
// rivers with the rivers' reflection of the view; the caller checks that the
// clock runs.
void UpdateSkyAndWater(const WorldFrameState& state, float frameSeconds, bool underwater) {
    const PlayerMotion* motion = Session().records.motion;
    SkyUpdate(frameSeconds, state.displayedTime, motion != nullptr ? motion->x : 0.0f, state.house);
    // Water is skipped when slot 0 is missing or holds a city; the sky has been updated by then.
    if (GetZoneSlot(0) == nullptr || GetZoneSlot(0)->type == kZoneCity) {
        return;
    }
    if (CurrentWorldOptions().classicRivers) {
        UpdateWaterSurfaces(frameSeconds);
    } else {
        UpdateWaterFrame(frameSeconds, underwater ? 1 : 0);
    }
}

void UpdateTimeOfDay(WorldFrameState& state, float frameSeconds, const ZoneSlot* slot, bool underwater) {
    if (!ClockRuns(state)) {
        return;
    }
    AdvanceClock(state, frameSeconds);
    // A zone may fix its own time, with 0 meaning none. The clock above runs on regardless, so
    // after leaving such a zone the displayed time moves back to a clock that has kept going.
    const float target =
        slot != nullptr && slot->overrideTime != 0 ? static_cast<float>(slot->overrideTime) : state.clockTime;
    MoveDisplayedTime(state, target);
    UpdateSkyAndWater(state, frameSeconds, underwater);
    // Takes the time in hours and the frame in milliseconds.
    UpdateNightLights(state.displayedTime / kHourSeconds, state.frameInterval / 10);
}

// A window that comes back may have lost what the interface drew of the
// player's figure: a few frames later it is shown again.
void CountDownFigureRefresh(WorldFrameState& state) {
    // The countdown runs before it can be set again below, so the refresh comes exactly three
    // frames after the window returned, unless another return restarts it.
    if (state.figureRefreshCountdown > 0 && --state.figureRefreshCountdown == 0) {
        WorldSessionCalls().refreshPlayerFigure();
        if (const PlayerState* player = Session().records.state; player != nullptr && player->ownObjectId != 0) {
            ShowRiddenMount(player->ownObjectId);
        }
    }
    // Only the change from inactive to active starts the countdown; the first frame counts as such
    // a change even if the window was active from the start.
    const bool active = GetActiveWindow() != nullptr;
    if ((active && !state.windowWasActive) || state.firstFrame) {
        state.figureRefreshCountdown = kFigureRefreshFrames;
    }
    state.windowWasActive = active;
    state.firstFrame = false;
}

// The underwater specks: the flotsam at the camera, the splash at the player.
void UpdateUnderwaterDots(const WorldFrameState& state, bool underwater) {
    const PlayerMotion* motion = Session().records.motion;
    if (!Rendering().camera || motion == nullptr) return;
    float originX = 0.0f;
    float originY = 0.0f;
    WldGetWorldOrigin(originX, originY);
    // Moves the player from world to scene coordinates, where the camera's position already is:
    // relative to the world origin and with z negated.
    const NiVec3 player(motion->x - originX, motion->y - originY, -motion->z);
    UnderwaterDotsUpdate(underwater, Rendering().camera->GetWorldTransform().m_kTranslate, player, state.worldSeconds);
}

}  // namespace

// The state is created at the first call, and all callers share it.
WorldFrameState& WorldFrame() {
    static WorldFrameState state;
    return state;
}

void AdvanceClock(WorldFrameState& state, float frameSeconds) {
    float step = frameSeconds * state.timeRate;
    // The hour before the step decides the pace. From 18 through midnight to 6 the clock runs a
    // quarter faster, so at a rate of 1 those twelve hours pass in 9.6.
    const float hour = state.clockTime / kHourSeconds;
    if (hour <= 6.0f || hour >= 18.0f) {
        step *= kNightClockFactor;
    }
    state.clockTime = WrapDay(state.clockTime + step);
}

// Moves the displayed time towards the target by the shorter way round the day, at a limited
// speed, so that a jump of the target shows as a quick sweep.
void MoveDisplayedTime(WorldFrameState& state, float target) {
    // The interval counts tenths of a millisecond. A frame of 160 at a rate of 1 allows 4 seconds,
    // 250 times the clock's daytime pace, so the displayed time can catch up with the moving
    // clock.
    const float limit = static_cast<float>(state.frameInterval) * state.timeRate * kDisplayStep;
    const float behind = WrapDay(state.displayedTime - target);  // how far the target lies behind
    if (behind == 0.0f) {
        return;
    }
    // Less than half a day behind means going back is shorter. From 100 to a target of 86300 the
    // distance is 200, and the time steps back through midnight. The smaller of limit and distance
    // is used, so it never overshoots.
    if (behind < kHalfDay) {
        state.displayedTime = WrapDay(state.displayedTime - std::fmin(limit, behind));
    } else {
        state.displayedTime = WrapDay(state.displayedTime + std::fmin(limit, kDaySeconds - behind));
    }
}

// Water replaces both values and ignores the storm. Otherwise the storm closes its percentage of
// the remaining gap to full fog and shortens the view towards 4000: a storm of 50 turns fog 40
// into 70 and a distance of 10000 into 7000.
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
    // A distance at or below the floor stays as it is; the formula would otherwise raise it.
    if (*farDistance > kStormDistanceFloor) {
        *farDistance = (*farDistance - kStormDistanceFloor) * (100 - storm) / 100 + kStormDistanceFloor;
    }
}

// Moves by one degree a second without passing the target, and reports only a change of the whole
// degree: 9.99 to 10.006 does, 10.1 to 10.2 does not.
bool StepTemperature(WorldFrameState& state, float target, float frameSeconds) {
    const float before = state.temperature;
    if (state.temperature < target) {
        state.temperature = std::fmin(target, state.temperature + frameSeconds);
    } else if (state.temperature > target) {
        state.temperature = std::fmax(target, state.temperature - frameSeconds);
    }
    // Truncation matches the caller's cast to int, so the sky is told exactly when the number it
    // gets has changed.
    return std::trunc(before) != std::trunc(state.temperature);
}

void UpdatePlayerViewpoint() {
    // While mounted, the motion is synced before the camera update and before the reads of it
    // further down.
    if (const int mount = WorldPlayerMount(); mount != 0) {
        SyncPlayerMotionToObject(mount);
    }
    UpdatePrimaryCamera();
    PlayerMotion* motion = Session().records.motion;
    if (Rendering().camera) {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        // Read after the camera update, so the player's record and the sky get this frame's
        // position.
        SceneToWorld(Rendering().camera->GetWorldTransform().m_kTranslate, x, y, z);
        if (motion != nullptr) {
            motion->cameraX = x;
            motion->cameraY = y;
            motion->cameraZ = z;
        }
        SkyFollowCamera(x, y, z);
    }
    if (motion != nullptr) {
        WldSetBoundaryHeight(motion->z);
    }
    UpdateGroundTargetMarker();
}

void WldWorldFrameUpdate() {
    WorldFrameState& state = WorldFrame();
    PushTraceMark(10);
    // The interval is in tenths of a millisecond: 160 is 0.016 seconds, or 16 whole milliseconds
    // below.
    const float frameSeconds = static_cast<float>(state.frameInterval) * 0.0001f;
    const int frameMs = state.frameInterval / 10;
    state.worldSeconds += frameSeconds;
    CountDownFigureRefresh(state);
    const PlayerMotion* motion = Session().records.motion;
    const bool underwater = motion != nullptr && motion->underWater != 0;
    // Without a sky dome drawn over it, the last frame's colours would stay
    // wherever the world leaves the background uncovered.
    ClearFrame(underwater || !SkyCoversBackground() ? 1 : 0);
    WorldSessionCalls().updateOverheadTexts(frameSeconds);
    TickTexturePalettes(frameSeconds);
    ShadowTimersReport(state.worldSeconds);
    if (underwater) {
        CausticsUpdate(frameSeconds);
        LightShaftsUpdate(frameSeconds);
    }
    WorldSessionCalls().rebuildOverheadGlyphs();
    UpdateShaderLightConstants();
    TickArchiveCache(frameSeconds);
    UpdatePlayerViewpoint();
    ProcessDeferredSkins();
    UpdateTrees(frameSeconds);
    if (TimedWorldEffectList* effects = TimedWorldEffectList::Get()) effects->Update(state.worldSeconds);
    Housing().update(frameSeconds);
    BuildPendingKeeps(frameSeconds, 0);
    StatusContext().frameInterval = state.frameInterval;
    UpdateLinkStatusDisplay(frameMs);
    UpdateCompassDisplay();
    WritePerformanceLog(GetTickCount(), StatusContext());
    UpdatePlayerStatusDisplay();
    UpdateDoors(static_cast<float>(frameMs));
    PushTraceMark(12);
    WldUpdateWorldLOD(frameMs);
    PushTraceMark(13);
    if (motion != nullptr) RainSplashUpdate(motion->x, motion->y, frameSeconds, SkyGetRainAmount());
    // Set before the fog steps, which both read it; inside a house or without a player there is no
    // storm.
    state.storm = motion != nullptr && state.house == 0 ? SkyGetStormPercent(motion->x) : 0;
    const int slotIndex = motion != nullptr ? WldGetZoneSlotAtPoint(motion->x, motion->y) : -1;
    const ZoneSlot* slot = GetZoneSlot(slotIndex);
    // A slot whose zone is not loaded counts as none from here on, so its fog regions, fixed time
    // and temperature are not used.
    if (slot != nullptr && slot->loaded == 0) {
        slot = nullptr;
    }
    BlendZoneFog(state, slot, slotIndex, underwater);
    // Comes after the region blend because it works on the blended values and, under water,
    // overrides them.
    ApplyStormFog(state.storm, underwater, &state.fogPercent, &state.farDistance);
    UpdateUnderwaterDots(state, underwater);
    // The cap comes last, so it also limits the underwater distance; dungeons and places without a
    // slot are exempt.
    if (slot != nullptr && state.farDistance > state.maximumFarDistance && slot->type != kZoneDungeon) {
        state.farDistance = state.maximumFarDistance;
    }
    SetSceneFog(static_cast<float>(state.fogPercent), static_cast<float>(state.farDistance));
    // The fog above has therefore used the displayed time of the frame before.
    UpdateTimeOfDay(state, frameSeconds, slot, underwater);
    // Without a slot the temperature keeps its last value and goes on from there in the next
    // loaded zone.
    if (slot != nullptr) {
        if (StepTemperature(state, static_cast<float>(slot->temperature), frameSeconds)) {
            SkySetTemperature(static_cast<int>(state.temperature));
        }
    }
    SaveViewProjectionMatrix();
    PushTraceMark(11);
}

// Brings the view up to date between frames: a frame time of 0 leaves the clock, the displayed
// time and the fog alone while sky and water are redone for the new camera position.
void RefreshWorldView() {
    const WorldFrameState& state = WorldFrame();
    const PlayerMotion* motion = Session().records.motion;
    const bool underwater = motion != nullptr && motion->underWater != 0;
    UpdatePlayerViewpoint();
    if (ClockRuns(state)) {
        UpdateSkyAndWater(state, 0.0f, underwater);
    }
}
