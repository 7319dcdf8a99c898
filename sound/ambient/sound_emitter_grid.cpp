/*
 * Keeps emitters in two structures that must agree: a vector indexed by object id holds the data,
 * and a map from cell key to ids serves the radius queries. Add, Move and Remove update both, and
 * each emitter remembers the key it is filed under. A position changed through the pointer from
 * Find would leave the emitter in its old cell, so positions go through Move.
 */
#include "sound/ambient/sound_emitter_grid.h"

#include <algorithm>
#include <cmath>

// The world side divided by the cell side is exactly 256, so a position on the far edge is pulled
// back to cell 255.
int SoundEmitterGrid::CellOf(float value) {
    // NaN compares false everywhere; it goes to cell 0 like any position
    // left of the world.
    const float clamped = value > 0.0f ? std::min(value, kWorldSide) : 0.0f;
    return std::min(static_cast<int>(clamped / kCellSide), kCells - 1);
}

std::uint32_t SoundEmitterGrid::CellKey(float x, float y) {
    return (static_cast<std::uint32_t>(CellOf(x)) << 16) | static_cast<std::uint32_t>(CellOf(y));
}

// The vector at least doubles when it grows: with 10 slots, id 10 gives max(11, 20) = 20. Growing
// moves the emitters, so pointers from Find or Query do not outlive an Add.
bool SoundEmitterGrid::Add(std::int32_t objectId, float x, float y, float z, std::uint16_t flags) {
    if (objectId < 0 || objectId > kLastObjectId || Find(objectId) != nullptr)
        return false;
    if (static_cast<std::size_t>(objectId) >= emitters_.size())
        emitters_.resize(std::max<std::size_t>(static_cast<std::size_t>(objectId) + 1, emitters_.size() * 2));
    SoundEmitter& emitter = emitters_[static_cast<std::size_t>(objectId)];
    emitter = SoundEmitter{objectId, CellKey(x, y), x, y, z, flags};
    cells_[emitter.cellKey].push_back(objectId);
    ++count_;
    return true;
}

// Looks in the cell of the stored key, so it must run before that key is changed or the slot is
// reset.
void SoundEmitterGrid::Unfile(const SoundEmitter& emitter) {
    auto cell = cells_.find(emitter.cellKey);
    if (cell == cells_.end())
        return;
    auto& ids = cell->second;
    ids.erase(std::remove(ids.begin(), ids.end(), emitter.objectId), ids.end());
}

bool SoundEmitterGrid::Move(std::int32_t objectId, float x, float y, float z) {
    SoundEmitter* emitter = Find(objectId);
    if (emitter == nullptr)
        return false;
    emitter->x = x;
    emitter->y = y;
    emitter->z = z;
    const std::uint32_t key = CellKey(x, y);
    if (key != emitter->cellKey) {
        Unfile(*emitter);
        emitter->cellKey = key;
        cells_[key].push_back(objectId);
    }
    return true;
}

bool SoundEmitterGrid::Remove(std::int32_t objectId) {
    SoundEmitter* emitter = Find(objectId);
    if (emitter == nullptr)
        return false;
    Unfile(*emitter);
    *emitter = SoundEmitter{};
    --count_;
    return true;
}

SoundEmitter* SoundEmitterGrid::Find(std::int32_t objectId) {
    if (objectId < 0 || static_cast<std::size_t>(objectId) >= emitters_.size())
        return nullptr;
    SoundEmitter& emitter = emitters_[static_cast<std::size_t>(objectId)];
    return emitter.objectId == objectId ? &emitter : nullptr;
}

void SoundEmitterGrid::Clear() {
    emitters_.clear();
    count_ = 0;
    cells_.clear();
}

// Results point into emitters_ and follow cell order, not distance. With radius 2000 at x = 3000
// the columns run from CellOf(1000) = 0 to CellOf(5000) = 1, so both are border columns and every
// emitter in them is measured.
void SoundEmitterGrid::Query(float x, float y, float z, float radius, std::vector<const SoundEmitter*>& out) const {
    out.clear();
    const int x0 = CellOf(x - radius), x1 = CellOf(x + radius);
    const int y0 = CellOf(y - radius), y1 = CellOf(y + radius);
    const float limit = radius * radius;
    for (int cx = x0; cx <= x1; ++cx) {
        for (int cy = y0; cy <= y1; ++cy) {
            auto cell = cells_.find((static_cast<std::uint32_t>(cx) << 16) | static_cast<std::uint32_t>(cy));
            if (cell == cells_.end())
                continue;
            const bool border = cx == x0 || cx == x1 || cy == y0 || cy == y1;
            for (std::int32_t id : cell->second) {
                const SoundEmitter& e = emitters_[static_cast<std::size_t>(id)];
                const float dx = e.x - x, dy = e.y - y, dz = e.z - z;
                if (!border || dx * dx + dy * dy + dz * dz <= limit)
                    out.push_back(&e);
            }
        }
    }
}
