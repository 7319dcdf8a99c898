/*
 * Turns monster-row columns into a figure's size, radius and hover height, and maps a player build
 * to a size percent. A monster id outside the table reads as a zero row, which makes all three
 * values 0.
 */
#include "game/state/records/monster_values.h"

#include <cstdint>

#include "game/state/records/record_accessors.h"
#include "platform/runtime/crt_rand.h"

namespace {

std::uint16_t Scaled(std::int32_t value, int scalePercent) {
    // The product is taken in 64 bits so that it cannot overflow; the division truncates, so 55 at
    // 110 percent gives 60.
    return static_cast<std::uint16_t>(static_cast<std::int64_t>(value) * scalePercent / 100);
}

}  // namespace

void RefreshObjectSize(GameObject& o) {
    const MonsterRecord& row = GetMonsterRecord(o.monsterId);
    o.size = Scaled(row.column[MonsterRecord::kSizeColumn], o.scalePercent);
    const std::int32_t radius = row.column[MonsterRecord::kRadiusColumn];
    // A zero radius column means a third of the already scaled size: size 100 gives 33.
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
