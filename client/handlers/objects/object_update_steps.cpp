/*
 * Does the shared arithmetic and position steps of the object handlers. The movement steps work on
 * two sets of values in the object, the current and the previous position, so what SnapDelayOf
 * returns depends on whether it runs before or after KeepPreviousPosition.
 */
#include "client/handlers/objects/object_update_steps.h"

#include <cmath>

#include "client/state/session_table.h"
#include "game/play/effects/object_effect_groups.h"
#include "game/figures/objects/object_entry.h"
#include "game/state/table/game_object_table.h"
#include "game/world/zones/zone_coordinates.h"
#include "ui/manager/calls/ifm_map_markers.h"

namespace {

constexpr std::int16_t kSnapDelayMs = 500;
constexpr float kSnapDistance = 8.0f;
constexpr int kMapMarkerGroup = 87;
constexpr int kMapMarkerSlot = 3;

}  // namespace

// With mask 0x7FF and sign bit 0x800 the word 0x864 gives -100.
float SignedMagnitude(unsigned word, unsigned magnitudeMask, unsigned signBit) {
    const float magnitude = static_cast<float>(word & magnitudeMask);
    return (word & signBit) != 0 ? -magnitude : magnitude;
}

void KeepPreviousPosition(GameObject& o) {
    o.oldX = o.x;
    o.prevY = o.y;
    o.prevZ = o.z;
    o.prevHeading = static_cast<std::uint16_t>(o.heading);
}

std::int16_t SnapDelayOf(const GameObject& o) {
    // Each axis is tested alone, so a move of 7 units in both x and y still gives 0.
    return (std::fabs(o.x - o.oldX) > kSnapDistance || std::fabs(o.y - o.prevY) > kSnapDistance) ? kSnapDelayMs : 0;
}

void MoveObjectToTarget(GameObject& o, float x, float y, float z, int heading, bool jump) {
    // Taken before the previous position is overwritten, so it measures the step that led to the
    // current point, not the one to x and y.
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

void StampAndEnterWorld(int object) {
    GetGameObject(object).lastUpdate = ObjectClockMs();
    GameObjectEnterWorld(object);
}

std::uint32_t PackModelWithFlag(unsigned model, bool flag) {
    // The mask keeps stray upper bits from passing as the flag: 0x1234 with the flag gives
    // 0x11234.
    return (model & 0xFFFFu) | (flag ? 0x10000u : 0u);
}

void SetObjectMapMarker(int object) {
    const GameObject& o = GetGameObject(object);
    if (o.creatureFlag3 != 0) {
        IFM_AddMapMarker(o.zoneId, WldWorldToZoneX(o.x, o.y), WldWorldToZoneY(o.x, o.y), object);
        ApplyEffectGroup(kMapMarkerGroup, object, kMapMarkerSlot);
    } else {
        IFM_RemoveMapMarker(object);
        // Uses the same slot as the effect above, so it takes away what an earlier call applied.
        RemoveObjectEffectGroup(kMapMarkerSlot, object);
    }
}
