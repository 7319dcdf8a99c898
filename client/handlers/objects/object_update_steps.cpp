#include "client/handlers/objects/object_update_steps.h"

#include <cmath>

#include "client/state/session_table.h"
#include "game/objects/effects/object_effect_groups.h"
#include "game/figures/objects/object_entry.h"
#include "game/objects/records/record_accessors.h"
#include "game/objects/settings/character_versions.h"
#include "game/objects/table/game_object_table.h"
#include "game/world/zones/zone_coordinates.h"
#include "platform/runtime/crt_rand.h"
#include "ui/manager/calls/ifm_map_markers.h"
#include "ui/pregame/screens/model_race.h"

namespace {

constexpr std::int16_t kSnapDelayMs = 500;
constexpr float kSnapDistance = 8.0f;
constexpr int kMapMarkerGroup = 87;
constexpr int kMapMarkerSlot = 3;

std::uint16_t Scaled(std::int32_t value, int scalePercent) {
    return static_cast<std::uint16_t>(static_cast<std::int64_t>(value) * scalePercent / 100);
}

}  // namespace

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
    return (std::fabs(o.x - o.oldX) > kSnapDistance || std::fabs(o.y - o.prevY) > kSnapDistance) ? kSnapDelayMs : 0;
}

void MoveObjectToTarget(GameObject& o, float x, float y, float z, int heading, bool jump) {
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

void RefreshObjectSize(GameObject& o) {
    const MonsterRecord& row = GetMonsterRecord(o.monsterId);
    o.size = Scaled(row.column[MonsterRecord::kSizeColumn], o.scalePercent);
    const std::int32_t radius = row.column[MonsterRecord::kRadiusColumn];
    o.radius = radius != 0 ? Scaled(radius, o.scalePercent) : static_cast<std::uint16_t>(o.size / 3);
}

float RollHoverHeight(int monster) {
    const MonsterRecord& row = GetMonsterRecord(monster);
    const std::int32_t low = row.column[MonsterRecord::kHoverLowColumn];
    const std::int32_t high = row.column[MonsterRecord::kHoverHighColumn];
    if (high > low) {
        const std::int64_t range = static_cast<std::int64_t>(high) - low;
        return static_cast<float>(low + CrtRand() % range);
    }
    return high == low ? static_cast<float>(low) : 0.0f;
}

int ScaleOfBuild(int build) {
    switch (build) {
        case 1: return 95;
        case 3: return 105;
        default: return 100;
    }
}

bool UsesBaseModel(int monster) {
    return GetCharacterVersion(GetModelRaceIndex(monster), GetModelGender(monster)) == 0;
}

int FigureModelOf(int monster) { return GetMonsterNif(monster, UsesBaseModel(monster)); }

void StampAndEnterWorld(int object) {
    GetGameObject(object).lastUpdate = ObjectClockMs();
    GameObjectEnterWorld(object);
}

std::uint32_t PackModelWithFlag(unsigned model, bool flag) {
    return (model & 0xFFFFu) | (flag ? 0x10000u : 0u);
}

void SetObjectMapMarker(int object) {
    const GameObject& o = GetGameObject(object);
    if (o.creatureFlag3 != 0) {
        IFM_AddMapMarker(o.zoneId, WldWorldToZoneX(o.x, o.y), WldWorldToZoneY(o.x, o.y), object);
        ApplyEffectGroup(kMapMarkerGroup, object, kMapMarkerSlot);
    } else {
        IFM_RemoveMapMarker(object);
        RemoveObjectEffectGroup(kMapMarkerSlot, object);
    }
}
