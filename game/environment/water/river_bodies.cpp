/*
 * Turns pairs of bank points into water surfaces and takes over ready meshes as water. The three
 * body builders share one path: BuildBankMesh lays a grid between the left and right banks and
 * stores it in the body, then the builder adjusts colours or texture sets for its kind and applies
 * the water material. The body carries the state between these steps, above all geometry and
 * columns. A null geometry together with kWaterOk means there was nothing to build, so the
 * builders test both. AddWaterGeometry skips the grid and fits the texture sets of the mesh it is
 * given.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/geometry/ni_tri_strips.h"
#include "engine/render/geometry/ni_tri_strips_data.h"
#include "game/environment/water/bank_mesh.h"
#include "game/environment/water/river_manager.h"
#include "game/render/sorting/accumulator_extra_data.h"
#include "game/world/scene/render_group.h"
#include "game/world/zones/region_zones.h"
#include "platform/runtime/crt_rand.h"

namespace {

// Grid sizes in 64 bits, so that the products can be compared with kIndexLimit before they are
// narrowed to 16 bits.
struct BankMeshCounts {
    std::int64_t rows = 0;
    std::int64_t columns = 0;
    std::int64_t vertices = 0;
    std::int64_t stripLength = 0;
};

constexpr int kWaterRenderGroup = 8;
constexpr int kWaterDrawOrder = 3;
// In bank units, before scale_ is applied, like kZoneEdge: a point at 256 moves to 320, a point at
// 0 to -64.
constexpr float kExtension = 64.0f;
constexpr float kZoneEdge = 256.0f;
constexpr std::int64_t kIndexLimit = 65535;
// Change bits of geometry data: positions 1, normals 2, texture coordinates 8.
constexpr std::uint16_t kTextureCoordinatesChanged = 0x0008;
constexpr std::uint16_t kChangeBits = 0x0FFF;

float Distance(const BankPoint& a, const BankPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Set 1 of rivers and set 3 of lava: 1 inside, 0 on the outer rows and
// columns.
NiPoint2* EdgeMask(std::uint16_t vertices, std::uint32_t columns) {
    auto* mask = new NiPoint2[vertices];
    // vertices must be a whole multiple of a nonzero columns, as BuildBankMesh makes it.
    const std::uint32_t rows = vertices / columns;
    for (std::uint32_t i = 0; i < vertices; ++i) {
        const std::uint32_t row = i / columns;
        const std::uint32_t column = i % columns;
        // A grid with only two rows or two columns has no inner vertex, so its mask is 0
        // throughout; a 3 by 3 grid has a single 1 in the middle.
        const bool edge = row == 0 || row + 1 == rows || column == 0 || column + 1 == columns;
        mask[i] = edge ? NiPoint2{0.0f, 0.0f} : NiPoint2{1.0f, 1.0f};
    }
    return mask;
}

// Pushes bank points that lie exactly on a flagged zone edge outwards. The exact comparison works
// because the points are read as whole numbers. A moved point no longer matches, so a second call
// leaves it where it is.
void Extend(std::array<BankPoint, kMaxBankPoints>& bank, std::uint32_t count, const WaterBody& body) {
    for (std::uint32_t k = 0; k < count; ++k) {
        BankPoint& p = bank[k];
        if (body.extendPosX && p.x == kZoneEdge) p.x += kExtension;
        if (body.extendNegX && p.x == 0.0f) p.x -= kExtension;
        if (body.extendPosY && p.y == kZoneEdge) p.y += kExtension;
        if (body.extendNegY && p.y == 0.0f) p.y -= kExtension;
    }
}

}  // namespace

// Rounds the width to whole world units, converts it back to bank units, halves it and raises it
// to an even number of at least 2. At scale 1 a width of 22 gives 11, then 12; a width of 0 gives
// 2. The caller halves the result again, which the even value allows without loss.
std::int64_t BankPairColumns(float width, float scale) {
    const float worldUnits = std::trunc(width * scale + 0.5f);
    const auto units = static_cast<std::int64_t>(worldUnits / scale + 0.5f);
    std::int64_t m = units / 2;
    if (m % 2 != 0) m += 1;
    return std::max<std::int64_t>(m, 2);
}

// The widest bank pair sets the column count for all rows, so narrow stretches have their vertices
// closer together. Three pairs with a tesselation of 4 give 9 rows; at scale 1 a widest pair of 20
// units gives 6 columns, hence 54 vertices and 96 strip indices. The previous geometry is dropped
// first, so a body that fails here has no mesh.
std::int32_t RiverManager::BuildBankMesh(WaterBody& body) {
    const std::int64_t n = body.bankPointCount;
    const std::int64_t t = body.tesselation;
    const float s = scale_;
    body.geometry = nullptr;
    // Fewer than two pairs or no rows between them make no strip: the body
    // gets no mesh, and the sections after it are still read.
    if (n < 2 || t < 1) return kWaterOk;
    BankMeshCounts counts;
    counts.rows = (n - 1) * t + 1;
    std::int64_t maxM = 0;
    for (std::int64_t k = 0; k < n; ++k) {
        maxM = std::max(maxM, BankPairColumns(Distance(body.left[static_cast<std::size_t>(k)],
                                                       body.right[static_cast<std::size_t>(k)]),
                                              s));
    }
    counts.columns = maxM / 2 + 1;
    body.columns = static_cast<std::uint32_t>(counts.columns);
    counts.vertices = counts.rows * counts.columns;
    counts.stripLength = (counts.rows - 1) * counts.columns * 2;
    // Tested before anything is allocated, so this exit has nothing to free.
    if (counts.vertices >= kIndexLimit || counts.stripLength >= kIndexLimit) return kWaterFail;
    const auto vertices = static_cast<std::uint16_t>(counts.vertices);
    const auto columns = static_cast<std::uint32_t>(counts.columns);
    // Lava has colours in every mode, and BuildLavaBody writes them without a null test. KindD
    // never has them, the other kinds only outside Reflective mode.
    const bool coloured = body.kind == Lava || (body.kind != KindD && mode_ != Reflective);
    auto* positions = new NiVec3[vertices];
    auto* normals = new NiVec3[vertices];
    auto* colours = coloured ? new NiRGBA[vertices] : nullptr;
    auto* coordinates = new NiPoint2[vertices];
    std::uint32_t v = 0;
    for (std::int64_t r = 0; r < counts.rows; ++r) {
        // Row r lies between pairs k and k + 1 at the fraction g: with t = 4, row 6 is halfway
        // between pairs 1 and 2.
        std::int64_t k = r / t;
        float g = static_cast<float>(r % t) / static_cast<float>(t);
        // The last row lies on the last pair itself. With the cap on next below, no point past the
        // last pair is read.
        if (r + 1 == counts.rows) {
            k = n - 1;
            g = 0.0f;
        }
        const auto at = static_cast<std::size_t>(k);
        const std::size_t next = std::min<std::size_t>(at + 1, static_cast<std::size_t>(n - 1));
        const NiVec3 left{((1 - g) * body.left[at].x + g * body.left[next].x) * s,
                          ((1 - g) * body.left[at].y + g * body.left[next].y) * s, 0.0f};
        const NiVec3 right{((1 - g) * body.right[at].x + g * body.right[next].x) * s,
                           ((1 - g) * body.right[at].y + g * body.right[next].y) * s, 0.0f};
        float a = 0.0f;
        // columns is at least 2 here, so the divisor cannot be zero.
        const float step = 1.0f / static_cast<float>(columns - 1);
        for (std::uint32_t j = 0; j < columns; ++j, ++v, a += step) {
            positions[v] = left * (1.0f - a) + right * a;
            // A larger height gives a smaller z, which is also the direction the normal points in.
            positions[v].z = -body.height;
            normals[v] = NiVec3{0.0f, 0.0f, -1.0f};
            if (colours != nullptr) colours[v] = NiRGBA{1.0f, 1.0f, 1.0f, 0.85f};
            // Half a repeat per row and column, however far apart they are. Rivers keep these
            // values; the lake and lava builders overwrite them.
            coordinates[v] = NiPoint2{0.5f * static_cast<float>(j), 0.5f * static_cast<float>(r)};
        }
    }
    const auto stripLength = static_cast<std::uint16_t>(counts.stripLength);
    auto* strip = new std::uint16_t[stripLength];
    std::uint32_t out = 0;
    // One strip covers the whole grid by running left to right on even rows and back on odd ones.
    // With 3 rows of 2 columns it is 0 2 1 3, then 3 5 2 4; the repeated 3 makes two triangles
    // without area at the turn, so no second strip is needed.
    for (std::int64_t i = 0; i + 1 < counts.rows; ++i) {
        for (std::uint32_t c = 0; c < columns; ++c) {
            const std::uint32_t j = i % 2 == 0 ? c : columns - 1 - c;
            strip[out++] = static_cast<std::uint16_t>(i * columns + j);
            strip[out++] = static_cast<std::uint16_t>((i + 1) * columns + j);
        }
    }
    // The triangle count, two less than the strip length, includes the empty ones at the turns.
    // The arrays are handed over and not freed here.
    body.geometry = new NiTriStrips(vertices, positions, normals, colours, coordinates, 1, 0,
                                    static_cast<std::uint16_t>(stripLength - 2), 1, new std::uint16_t[1]{stripLength},
                                    strip);
    SetRenderGroupRecursive(body.geometry, kWaterRenderGroup);
    return kWaterOk;
}

std::int32_t RiverManager::BuildRiverBody(WaterBody& body) {
    std::int32_t result = BuildBankMesh(body);
    if (result != kWaterOk || !body.geometry) return result;
    // ReflectionTarget::SetWaterProxiesHidden looks for the waterproxy prefix, so renaming the
    // mesh would let the water show up in its own reflection pass.
    body.geometry->SetName("waterproxy geometry river");
    SetAccumulatorOrder(body.geometry, kWaterDrawOrder);
    NiGeometryData* data = body.geometry->GetModelData();
    // The mesh comes with set 0 only, so the mask becomes set 1.
    data->AppendTextureSet(EdgeMask(data->GetVertexCount(), body.columns));
    result = ApplyWaterMaterial(body, false, true);
    if (result != kWaterOk) body.geometry = nullptr;
    return result;
}

// Serves the kinds other than River and Lava. The banks have to be extended before the mesh is
// built from them, and only KindO and KindD are.
std::int32_t RiverManager::BuildLakeBody(WaterBody& body) {
    const bool extended = body.extendPosX || body.extendNegX || body.extendPosY || body.extendNegY;
    if ((body.kind == KindO || body.kind == KindD) && extended && body.bankPointCount > 0) {
        Extend(body.left, body.bankPointCount, body);
        Extend(body.right, body.bankPointCount, body);
    }
    std::int32_t result = BuildBankMesh(body);
    if (result != kWaterOk || !body.geometry) return result;
    body.geometry->SetName("waterproxy geometry lake");
    result = static_cast<std::int32_t>(SetAccumulatorOrder(body.geometry, kWaterDrawOrder));
    if (result != kWaterOk) {
        body.geometry = nullptr;
        return result;
    }
    NiGeometryData* data = body.geometry->GetModelData();
    // Colours are absent in Reflective mode. Where present, this alpha replaces the 0.85 of
    // BuildBankMesh.
    if (body.kind == KindS && data->GetColors() != nullptr) {
        const float alpha = IsMarchfallRegion() ? 1.0f : 0.65f;
        std::fill_n(data->GetColors(), data->GetVertexCount(), NiRGBA{1.0f, 1.0f, 1.0f, alpha});
    }
    // Planar coordinates replace those by row and column, so the texture size does not depend on
    // the tesselation. The scale cancels out: a bank x of 10 gives u = 5.
    NiPoint2* set0 = data->GetTextureSet(0);
    for (std::uint16_t i = 0; i < data->GetVertexCount(); ++i) {
        const NiVec3& p = data->GetVertices()[i];
        set0[i] = NiPoint2{p.x / (2.0f * scale_), p.y / (2.0f * scale_)};
    }
    result = ApplyWaterMaterial(body, body.kind == KindD, true);
    if (result != kWaterOk) body.geometry = nullptr;
    return result;
}

// A mesh exists only for two or more bank pairs, so bankPointCount - 2 below cannot wrap around.
std::int32_t RiverManager::BuildLavaBody(WaterBody& body) {
    std::int32_t result = BuildBankMesh(body);
    if (result != kWaterOk || !body.geometry) return result;
    body.geometry->SetName("RiverManager lava");
    NiGeometryData* data = body.geometry->GetModelData();
    const std::uint16_t vertices = data->GetVertexCount();
    for (std::uint16_t i = 0; i < vertices; ++i) {
        // A random grey from 0 to 1 for each vertex; a build therefore takes as many numbers from
        // CrtRand as the mesh has vertices.
        const float grey = static_cast<float>(CrtRand()) / static_cast<float>(kCrtRandMax);
        data->GetColors()[i] = NiRGBA{grey, grey, grey, 1.0f};
    }
    const std::uint32_t columns = body.columns;
    const std::uint32_t rows = vertices / columns;
    const std::uint32_t t = body.tesselation;
    const float s = scale_;
    auto* set1 = new NiPoint2[vertices];
    auto* set2 = new NiPoint2[vertices];
    NiPoint2* set0 = data->GetTextureSet(0);
    const NiVec3* positions = data->GetVertices();
    float v = 0.0f;
    for (std::uint32_t r = 0; r < rows; ++r) {
        if (r > 0) {
            // The segment of the row's pair: the first row of a pair already
            // counts the next segment; the last row stays on the last one.
            const std::uint32_t segment = std::min(r / t, body.bankPointCount - 2);
            // v follows the length of the left bank, one unit per 8 bank units: a segment 32 long
            // with t = 4 adds 1 per row.
            v += Distance(body.left[segment], body.left[segment + 1]) * s / static_cast<float>(t) / (8.0f * s);
        }
        const NiVec3 span = positions[r * columns + columns - 1] - positions[r * columns];
        // Measured on the row itself, so u spreads further where the lava is wide.
        const float uStep = span.Length() / (8.0f * s) / static_cast<float>(columns);
        for (std::uint32_t j = 0; j < columns; ++j) {
            const float u = static_cast<float>(j) * uStep;
            const std::uint32_t i = r * columns + j;
            set0[i] = NiPoint2{2.0f * u, 2.0f * v};
            set1[i] = NiPoint2{u, v};
            set2[i] = NiPoint2{4.0f * u, 4.0f * v};
        }
    }
    // The order of appending fixes the indices: sets 1 and 2, then the mask as set 3.
    data->AppendTextureSet(set1);
    data->AppendTextureSet(set2);
    data->AppendTextureSet(EdgeMask(vertices, columns));
    result = ApplyWaterMaterial(body, true, true);
    if (result != kWaterOk) body.geometry = nullptr;
    return result;
}

// Returns the entry index, or -1 before any entry is changed when no entry is free or the mesh has
// no vertices.
int RiverManager::AddWaterGeometry(NiGeometry* geometry, WaterKind kind, bool isProxy) {
    const int index = FirstFreeEntry();
    NiGeometryData* data = geometry != nullptr ? geometry->GetModelData() : nullptr;
    if (index < 0 || data == nullptr || data->GetVertices() == nullptr || data->GetVertexCount() == 0) return -1;
    data->SetDirtyFlags(static_cast<std::uint16_t>(data->GetDirtyFlags() & kChangeBits));
    WaterBody& body = Body(index);
    body.isProxy = isProxy;
    body.originX = body.originY = 0.0f;
    body.kind = kind;
    body.flow = 0;
    // Without bank points the body must not go through BuildBankMesh, which would drop the
    // geometry and still return kWaterOk.
    body.bankPointCount = 0;
    body.tesselation = 0;
    body.extendPosX = body.extendNegX = body.extendPosY = body.extendNegY = false;
    body.geometry = geometry;
    // The first vertex stands for the whole surface; on a sloping mesh the others are not looked
    // at.
    body.height = mode_ == Reflective ? 0.0f : geometry->GetWorldTransform().Apply(data->GetVertices()[0]).z;
    const std::uint16_t vertices = data->GetVertexCount();
    // Adds only the missing sets, so that the indices written below exist.
    const auto appendUntil = [&](std::uint16_t sets) {
        while (data->GetTextureSets() < sets) data->AppendTextureSet(new NiPoint2[vertices]{});
    };
    if (kind == River) {
        appendUntil(2);
        // The rows and columns of a given mesh are not known, so no edge is masked.
        std::fill_n(data->GetTextureSet(1), vertices, NiPoint2{1.0f, 1.0f});
    } else if (kind == Lava) {
        appendUntil(4);
        const NiPoint2* set0 = data->GetTextureSet(0);
        for (std::uint16_t i = 0; i < vertices; ++i) {
            // Keeps the ratio of BuildLavaBody, where sets 0, 1 and 2 are 2, 1 and 4 times the
            // base coordinates.
            data->GetTextureSet(1)[i] = NiPoint2{set0[i].u * 0.5f, set0[i].v * 0.5f};
            data->GetTextureSet(2)[i] = NiPoint2{set0[i].u * 2.0f, set0[i].v * 2.0f};
            data->GetTextureSet(3)[i] = NiPoint2{1.0f, 1.0f};
        }
    } else if (data->GetTextureSets() == 0) {
        auto* planar = new NiPoint2[vertices];
        for (std::uint16_t i = 0; i < vertices; ++i) {
            // One repeat per 500 units in the mesh's own space, used only when it brings no
            // texture set.
            planar[i] = NiPoint2{data->GetVertices()[i].x * 0.002f, data->GetVertices()[i].y * 0.002f};
        }
        data->AppendTextureSet(planar);
    }
    // Sets may have been rewritten in place through their pointers, so the change is flagged by
    // hand.
    data->SetDirtyFlags(static_cast<std::uint16_t>(data->GetDirtyFlags() | kTextureCoordinatesChanged));
    ApplyWaterMaterial(body, false, !isProxy);
    std::copy_n(kDefaultBaseColour, 4, body.baseColour);
    EnterBody(body);
    return index;
}
