#include "client/handlers/objects/object_update_steps.h"

#include <cmath>

#include "client/state/session_table.h"
#include "game/figures/objects/object_entry.h"
#include "game/objects/records/record_accessors.h"
#include "game/objects/table/game_object_table.h"
#include "platform/runtime/crt_rand.h"

namespace {

constexpr std::int16_t kSnapDelayMs = 500;
constexpr float kSnapDistance = 8.0f;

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

void StampAndEnterWorld(int object) {
    GetGameObject(object).lastUpdate = ObjectClockMs();
    GameObjectEnterWorld(object);
}
