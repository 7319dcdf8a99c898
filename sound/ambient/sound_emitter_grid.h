#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

// A sound emitter: a player figure's position and its flag bits.
struct SoundEmitter {
    std::int32_t objectId = -1;  // -1 in a free slot
    std::uint32_t cellKey = 0;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::uint16_t flags = 0;
};

// Emitter flag bits.
inline constexpr std::uint16_t kEmitterFighting = 1;  // the figure is in its fighting state
inline constexpr std::uint16_t kEmitterInCombat = 2;  // kept for 10 s after each exchange of blows

// The emitters by object id (0..65535), filed into the cells of a square
// world of side 750000 so that radius queries look only at the cells under
// the query. Slots and cells keep their room once made, so that objects
// coming and going in a steady world allocate nothing.
class SoundEmitterGrid {
public:
    static constexpr float kWorldSide = 750000.0f;
    static constexpr float kCellSide = 2929.6875f;  // 750000 halved until at most 3000
    static constexpr int kCells = 256;

    // The cell key of a position, (cell x << 16) | cell y, after clamping the
    // position into the world.
    static std::uint32_t CellKey(float x, float y);

    static constexpr std::int32_t kLastObjectId = 65535;

    // False when the object already has an emitter or its id is out of range.
    bool Add(std::int32_t objectId, float x, float y, float z, std::uint16_t flags);
    // False when the object has no emitter.
    bool Move(std::int32_t objectId, float x, float y, float z);
    bool Remove(std::int32_t objectId);
    SoundEmitter* Find(std::int32_t objectId);
    void Clear();
    std::size_t Size() const { return count_; }

    // The emitters within radius of the centre: cells on the border of the
    // query square are tested by distance, inner cells are taken whole.
    void Query(float x, float y, float z, float radius, std::vector<const SoundEmitter*>& out) const;

private:
    static int CellOf(float value);
    void Unfile(const SoundEmitter& emitter);

    std::vector<SoundEmitter> emitters_;  // by object id
    std::size_t count_ = 0;
    std::unordered_map<std::uint32_t, std::vector<std::int32_t>> cells_;
};
