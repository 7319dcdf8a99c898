/*
 * Samples the terrain and interpolates between the samples. LocateScene turns a scene position
 * into a world grid square and the fractions inside it; heights and face normals both split the
 * square along the diagonal from its +x corner to its +y corner, so they describe the same two
 * triangles. Sample reads go through CellOfSample, and a missing cell reads as 0. The slope takes
 * a world position and subtracts the origin before it asks for the normal.
 */
#include "game/world/terrain/terrain_heights.h"

#include <cmath>

#include "game/world/zones/zone_cells.h"

namespace {

constexpr float kDegenerateLength = 0.000001f;
constexpr float kHeadingToRadians = 0.0015339796f;

// The sample position and the fractions inside its grid square.
struct GridPoint {
    int gx;
    int gy;
    float fx;
    float fy;
};

GridPoint LocateScene(float x, float y) {
    const WorldOrigin& origin = CurrentWorldOrigin();
    const float wx = origin.x + x;
    const float wy = origin.y + y;
    const int gx = TruncateCoordinate(wx) / kSampleSpacing;
    const int gy = TruncateCoordinate(wy) / kSampleSpacing;
    const float fx = wx / kSampleSpacing - static_cast<float>(gx);
    const float fy = wy / kSampleSpacing - static_cast<float>(gy);
    // Positions that are no numbers (or far outside) read the empty ground.
    if (!std::isfinite(fx) || !std::isfinite(fy)) {
        // Index -1 with zero fractions gives height 0 and a flat normal, since the samples that
        // count then lie outside the world.
        return {-1, -1, 0.0f, 0.0f};
    }
    return {gx, gy, fx, fy};
}

const ZoneCell* CellOfSample(int gx, int gy) {
    // Tested before the division, which would turn index -1 into cell 0.
    if (gx < 0 || gx >= kWorldSamples || gy < 0 || gy >= kWorldSamples) {
        return nullptr;
    }
    return GetZoneCell(gx / kCellSamples, gy / kCellSamples);
}

// A grid point in scene units relative to the square's low corner.
NiVec3 LocalPoint(int gx, int gy, int i, int j) {
    return {static_cast<float>(i * kSampleSpacing), static_cast<float>(j * kSampleSpacing),
            WldGetTerrainHeightSample(gx + i, gy + j)};
}

float ZoneTexture(int zoneSlot, int g, bool alongX) {
    const ZoneSlot* slot = GetZoneSlot(zoneSlot);
    const float origin = slot == nullptr ? 0.0f : (alongX ? slot->originX : slot->originY);
    // An origin of 65536 is sample 256, so g 320 gives 64 / 256 = 0.25.
    return (static_cast<float>(g) - static_cast<float>(TruncateCoordinate(origin) / kSampleSpacing)) / 256.0f;
}

}  // namespace

int TruncateCoordinate(float value) {
    constexpr float kLimit = 1073741824.0f;
    // The negated range test also catches values that are no numbers, which come out as +2^30;
    // casting them to int would be undefined.
    if (!(value > -kLimit && value < kLimit)) {
        return value < 0.0f ? -(1 << 30) : (1 << 30);
    }
    return static_cast<int>(value);
}

float WldGetTerrainHeightSample(int gx, int gy) {
    const ZoneCell* cell = CellOfSample(gx, gy);
    return cell == nullptr ? 0.0f : -static_cast<float>(cell->heights[gx % kCellSamples][gy % kCellSamples]);
}

float WldGetTerrainShadowSample(int gx, int gy) {
    const ZoneCell* cell = CellOfSample(gx, gy);
    return cell == nullptr ? 0.0f : static_cast<float>(cell->shadow[gx % kCellSamples][gy % kCellSamples]) / 255.0f;
}

float ZoneTextureU(int zoneSlot, int gx) { return ZoneTexture(zoneSlot, gx, true); }

float ZoneTextureV(int zoneSlot, int gy) { return ZoneTexture(zoneSlot, gy, false); }

float WldGetTerrainHeight(float x, float y) {
    const GridPoint p = LocateScene(x, y);
    const float h00 = WldGetTerrainHeightSample(p.gx, p.gy);
    const float h10 = WldGetTerrainHeightSample(p.gx + 1, p.gy);
    const float h01 = WldGetTerrainHeightSample(p.gx, p.gy + 1);
    const float h11 = WldGetTerrainHeightSample(p.gx + 1, p.gy + 1);
    // Each half starts from its own corner. With h00 0, h10 10, h01 20 and h11 40, fractions 0.25
    // and 0.25 give 7.5, while fx 0.75 and fy 0.5 give 40 - 15 - 5 = 20.
    if (p.fx + p.fy < 1.0f) {
        return h00 + p.fy * (h01 - h00) + p.fx * (h10 - h00);
    }
    return h11 + (1.0f - p.fy) * (h10 - h11) + (1.0f - p.fx) * (h01 - h11);
}

NiVec3 WldGetTerrainNormal(float x, float y) {
    const GridPoint p = LocateScene(x, y);
    NiVec3 p0;
    NiVec3 p1;
    NiVec3 p2;
    if (p.fx + p.fy < 1.0f) {
        p0 = LocalPoint(p.gx, p.gy, 0, 0);
        p1 = LocalPoint(p.gx, p.gy, 1, 0);
        p2 = LocalPoint(p.gx, p.gy, 0, 1);
    } else {
        p0 = LocalPoint(p.gx, p.gy, 1, 1);
        p1 = LocalPoint(p.gx, p.gy, 0, 1);
        p2 = LocalPoint(p.gx, p.gy, 1, 0);
    }
    // The corner order of both halves makes the z part negative, which is up in the scene.
    return (p2 - p0).Cross(p1 - p2);
}

NiVec3 WldGetTerrainVertexNormal(int gx, int gy) {
    const NiVec3 p = LocalPoint(gx, gy, 0, 0);
    const NiVec3 s = LocalPoint(gx, gy, 0, -1);
    const NiVec3 w = LocalPoint(gx, gy, -1, 0);
    const NiVec3 n = LocalPoint(gx, gy, 0, 1);
    const NiVec3 e = LocalPoint(gx, gy, 1, 0);
    // The cross products are not normalised first, so larger faces weigh more in the sum.
    NiVec3 sum = (s - p).Cross(w - s) + (w - p).Cross(n - w) + (n - p).Cross(e - n) + (e - p).Cross(s - e);
    sum.Unitize();
    return sum;
}

NiVec3 WldGetGroundNormal(float x, float y, float, int) {
    // Only the terrain world is built; a dungeon floor would answer mode 2 here.
    return WldGetTerrainNormal(x, y);
}

int WldGetGroundSlope(float x, float y, float heading, float* ux, float* uy, float* uz) {
    const WorldOrigin& origin = CurrentWorldOrigin();
    NiVec3 up = -WldGetTerrainNormal(x - origin.x, y - origin.y);
    if (up.Length() <= kDegenerateLength) {
        up = NiVec3();
    } else {
        up.Unitize();
    }
    if (ux != nullptr) *ux = up.x;
    if (uy != nullptr) *uy = up.y;
    if (uz != nullptr) *uz = up.z;
    // For headings 0 to 4095 the dividend stays positive: heading 0 gives 2048 and heading 1024
    // gives 1024.
    const int k = (2048 - TruncateCoordinate(heading - 4096.0f)) % 4096;
    const float theta = static_cast<float>(k) * kHeadingToRadians;
    // Scales the horizontal part of a unit normal, so the result stays within -100 to 100, and a
    // 45 degree slope gives about 70 in size along its steepest heading.
    return TruncateCoordinate(100.0f * (std::sin(theta) * up.x + std::cos(theta) * up.y));
}
