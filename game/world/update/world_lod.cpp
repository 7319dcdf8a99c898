#include "game/world/update/world_lod.h"

#include <algorithm>
#include <cstdlib>

#include "game/world/collision/boundary_walls.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_set.h"

namespace {

constexpr int kBoundaryReach = 1024;

NearBoundaryEntry* FindNearBoundary(int zoneSlot, int record, int segment) {
    for (NearBoundaryEntry& entry : WorldLod().nearBoundaries) {
        if (entry.inUse != 0 && entry.zoneSlot == zoneSlot && entry.record == record && entry.segment == segment) {
            return &entry;
        }
    }
    return nullptr;
}

void MarkNear(int zoneSlot, int record, int segment) {
    if (NearBoundaryEntry* known = FindNearBoundary(zoneSlot, record, segment)) {
        known->state = kBoundaryStillNear;
        return;
    }
    auto& list = WorldLod().nearBoundaries;
    const auto free = std::find_if(list.begin(), list.end(), [](const NearBoundaryEntry& e) { return e.inUse == 0; });
    if (free != list.end()) {
        *free = NearBoundaryEntry{1, zoneSlot, record, segment, kBoundaryNew};
    }
}

}  // namespace

WorldLodState& WorldLod() {
    static WorldLodState state;
    return state;
}

void ClearNearBoundaries() {
    WorldLod().nearBoundaries.fill(NearBoundaryEntry{});
}

bool WldUpdateWorldLOD(int ms) {
    WorldLodState& state = WorldLod();
    if (ms == -1) {
        state.accumulator = kForcedLodPass;
        state.lastArea = -1;
        state.lastZoneSlot = -1;
        return false;
    }
    state.accumulator += ms;
    if (state.accumulator < kLodPassInterval) {
        return false;
    }
    // provisional: the full version binds and releases terrain cells, places their fixtures and follows the zone slot under the player
    state.accumulator = 0;
    return true;
}

int CollectNearBoundarySegments(int zoneSlot, float x, float y) {
    const ZoneSlot* slot = GetZoneSlot(zoneSlot);
    if (slot == nullptr) {
        return 0;
    }
    int near = 0;
    const auto& records = slot->boundaries;
    for (int r = 0; r < static_cast<int>(records.size()); ++r) {
        const BoundarySegment& record = records[static_cast<std::size_t>(r)];
        const int last = std::min(record.count, kBoundaryPoints) - 1;
        for (int j = 0; j < last; ++j) {
            const auto a = static_cast<std::size_t>(j);
            const float dx = static_cast<float>(record.x[a + 1] - record.x[a]);
            const float dy = static_cast<float>(record.y[a + 1] - record.y[a]);
            const float cx = slot->originX + static_cast<float>(record.x[a]) + dx / 2.0f;
            const float cy = slot->originY + static_cast<float>(record.y[a]) + dy / 2.0f;
            const float hx = std::abs(dx) / 2.0f + kBoundaryReach;
            const float hy = std::abs(dy) / 2.0f + kBoundaryReach;
            if (x >= cx - hx && x <= cx + hx && y >= cy - hy && y <= cy + hy) {
                MarkNear(zoneSlot, r, j);
                ++near;
            }
        }
    }
    return near;
}

void ApplyNearBoundaryChanges() {
    auto& list = WorldLod().nearBoundaries;
    for (NearBoundaryEntry& entry : list) {
        if (entry.inUse == 0) {
            continue;
        }
        if (entry.state == kBoundaryNew) {
            AddBoundaryWall(entry.zoneSlot, entry.record, entry.segment);
        } else if (entry.state == kBoundaryNotSeen) {
            RemoveBoundaryWall(entry.zoneSlot, entry.record, entry.segment);
            entry = NearBoundaryEntry{};
        }
    }
    std::stable_partition(list.begin(), list.end(), [](const NearBoundaryEntry& e) { return e.inUse != 0; });
    for (NearBoundaryEntry& entry : list) {
        entry.state = kBoundaryNotSeen;
    }
}
