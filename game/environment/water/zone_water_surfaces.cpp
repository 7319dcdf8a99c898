/*
 * Builds strip meshes from the water records of a zone slot and animates their vertices in place.
 * BuildZoneWaterSurfaces gives each record a node, has BuildWaterProxyShape put the mesh under it
 * and hangs a cached texturing property on it. UpdateWaterSurfaces finds a mesh again only by
 * position: child j of the water node belongs to record j, and the mesh is child 0 of that node.
 * The texture cache and the clock sit in one state shared by the slots.
 */
#include "game/environment/water/zone_water_surfaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/property/ni_stencil_property.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_collision_object.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "game/render/sorting/accumulator_extra_data.h"
#include "game/world/scene/render_group.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/terrain/terrain_world.h"
#include "game/world/zones/region_zones.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_feature_records.h"
#include "game/world/zones/zone_set.h"
#include "util/text/file_names.h"

namespace {

constexpr const char* kTextureFolder = "zones/textures/";
constexpr const char* kDefaultTexture = "watery.tga";
constexpr std::size_t kCacheNameLength = 31;
constexpr float kUnit = 256.0f;
constexpr float kInnerFraction = 0.35f;
constexpr float kWideWater = 1024.0f;
constexpr float kTexturePerUnit = 0.001f;
constexpr float kWaveHeight = 5.0f;
constexpr float kWaveFrequency = 0.02f;
constexpr float kPi = 3.14159f;
constexpr int kWaterRenderGroup = 3;
constexpr int kWaterDrawOrder = 3;
// Change bits of geometry data: positions 1, normals 2, texture coordinates 8.
constexpr std::uint16_t kPositionsChanged = 0x0001;
constexpr std::uint16_t kNormalsChanged = 0x0002;
constexpr std::uint16_t kCoordinatesChanged = 0x0008;

struct CacheEntry {
    std::string name;
    ObjectRef<NiTexturingProperty> property;
};

struct SurfaceState {
    std::array<CacheEntry, kWaterTextureCacheEntries> cache;
    float time = 0.0f;
};

SurfaceState& Surfaces() {
    static SurfaceState state;
    return state;
}

// A texturing property of "zones/textures/" + name, trilinear and wrapped;
// none when the file is not there.
ObjectRef<NiTexturingProperty> LoadTexturing(const std::string& name) {
    const std::string path = kTextureFolder + name;
    if (!FileExists(path.c_str())) return nullptr;
    ObjectRef<NiTexturingProperty> property = new NiTexturingProperty(path.c_str());
    property->SetBaseFilterMode(NiTextureSlot::FILTER_TRILERP);
    property->SetBaseClampMode(NiTextureSlot::WRAP_S_WRAP_T);
    return property;
}

// Entry 0 is filled with the default texture first, and the search stops at the first matching or
// free entry. A name whose file is missing leaves its entry free and gets entry 0, as does a new
// name once the cache is full. Null comes back only when entry 0 holds nothing as well.
NiTexturingProperty* TexturingFor(const char* texture) {
    std::array<CacheEntry, kWaterTextureCacheEntries>& cache = Surfaces().cache;
    if (!cache[0].property) {
        if (ObjectRef<NiTexturingProperty> property = LoadTexturing(kDefaultTexture)) {
            cache[0].property = property;
            cache[0].name = kDefaultTexture;
        }
    }
    const std::string name(texture, strnlen(texture, kRiverTextureSize));
    std::size_t index = 0;
    while (index < cache.size() && !cache[index].name.empty() && cache[index].name != name) ++index;
    if (index == cache.size()) return cache[0].property;
    CacheEntry& entry = cache[index];
    if (entry.name.empty() && !entry.property && !name.empty()) {
        if (ObjectRef<NiTexturingProperty> property = LoadTexturing(name)) {
            entry.property = property;
            entry.name = name.substr(0, kCacheNameLength);
        }
    }
    return entry.property ? entry.property.Get() : cache[0].property.Get();
}

// Only the kinds that reach the default case fade at the banks, 0.1 against 1.0 inside; the others
// use one opacity across the width.
float Alpha(int kind, bool bank) {
    switch (kind) {
        case kRiverKindOcean: return 0.95f;
        case kRiverKindSwamp: return IsMarchfallRegion() ? 1.0f : 0.65f;
        case kRiverKindDeep: return 1.0f;
        default: return bank ? 0.1f : 1.0f;
    }
}

// Bank point w of a side, a quarter step t mod 4 toward point w + 1.
NiVec3 CrossSectionPoint(const std::array<std::int16_t, kRiverBankPoints>& xs,
                         const std::array<std::int16_t, kRiverBankPoints>& ys, int t, int count, float originX,
                         float originY) {
    // For t = 6, w is 1 and f is 0.5, so the result lies halfway between points 1 and 2.
    const int w = t / 4;
    const float f = static_cast<float>(t % 4) / 4.0f;
    // At the last section t is 4 * (count - 1), so w + 1 would pass the end; the clamp changes
    // nothing else, because f is 0 there.
    const int next = std::min(w + 1, count - 1);
    const auto at = static_cast<std::size_t>(w);
    const auto after = static_cast<std::size_t>(next);
    // The signed 16-bit fields are read as unsigned: a stored -1 counts as 65535 before the scale
    // of 256.
    const float x = (1.0f - f) * static_cast<std::uint16_t>(xs[at]) + f * static_cast<std::uint16_t>(xs[after]);
    const float y = (1.0f - f) * static_cast<std::uint16_t>(ys[at]) + f * static_cast<std::uint16_t>(ys[after]);
    return NiVec3{originX + kUnit * x, originY + kUnit * y, 0.0f};
}

}  // namespace

int BuildWaterProxyShape(const RiverRecord& record, NiNode* parent, float originX, float originY) {
    const int n = std::clamp(record.bankPointCount, 0, kRiverBankPoints);
    if (n < 1 || parent == nullptr) return 0;
    // Each of the n - 1 gaps is cut into four steps and the last point closes the strip: 3 points
    // give 9 sections, or 36 vertices.
    const int sections = 4 * n - 3;
    const auto vertices = static_cast<std::size_t>(4 * sections);
    std::vector<NiVec3> positions(vertices);
    std::vector<NiRGBA> colours(vertices);
    std::vector<NiPoint2> coordinates(vertices);
    const float z = -static_cast<float>(record.height);
    float u = 0.0f;
    NiVec3 lastLeft, lastRight;
    for (int t = 0; t < sections; ++t) {
        NiVec3 left = CrossSectionPoint(record.leftX, record.leftY, t, n, originX, originY);
        NiVec3 right = CrossSectionPoint(record.rightX, record.rightY, t, n, originX, originY);
        left.z = right.z = z;
        const float width = (right - left).Length();
        const bool wide = record.kind == kRiverKindLake || record.kind == kRiverKindOcean || record.kind == kRiverKindDeep;
        // k is how far the inner columns sit from each bank, as a share of the width. Lake, ocean
        // and deep water wider than 1024 units keeps them 512 units in: a width of 4096 gives k =
        // 0.125. Otherwise it is 35 percent.
        const float k = wide && width > kWideWater ? kWideWater / width * 0.5f : kInnerFraction;
        // The average advance of the two banks times 0.001: steps of 400 and 600 units add 0.5.
        if (t > 0) u += ((left - lastLeft).Length() + (right - lastRight).Length()) * 0.0005f;
        lastLeft = left;
        lastRight = right;
        const std::size_t first = static_cast<std::size_t>(4 * t);
        positions[first] = left;
        positions[first + 1] = right * k + left * (1.0f - k);
        positions[first + 2] = left * k + right * (1.0f - k);
        positions[first + 3] = right;
        // v runs across the water with 0 at the centre line, at the same 0.001 per unit as u. A
        // width of 1000 with k = 0.35 gives 0.5, 0.15, -0.15 and -0.5.
        const float vs[4] = {width * 0.0005f, (0.5f - k) * width * kTexturePerUnit, -(0.5f - k) * width * kTexturePerUnit,
                             -width * 0.0005f};
        for (std::size_t i = 0; i < 4; ++i) {
            coordinates[first + i] = NiPoint2{u, vs[i]};
            colours[first + i] = NiRGBA{1.0f, 1.0f, 1.0f, Alpha(record.kind, i == 0 || i == 3)};
        }
    }
    std::vector<std::uint16_t> triangles;
    for (int i = 0; i + 1 < sections; ++i) {
        for (int j = 0; j < 3; ++j) {
            // m is one corner of a quad between this section and the next, which starts four
            // vertices later. For i = 0 and j = 0 the two triangles are 0, 1, 4 and 1, 5, 4.
            const auto m = static_cast<std::uint16_t>(4 * i + j);
            triangles.insert(triangles.end(), {m, static_cast<std::uint16_t>(m + 1), static_cast<std::uint16_t>(m + 4),
                                               static_cast<std::uint16_t>(m + 1), static_cast<std::uint16_t>(m + 5),
                                               static_cast<std::uint16_t>(m + 4)});
        }
    }
    ObjectRef<NiTriShape> shape =
        CreateTriShape(static_cast<std::uint16_t>(vertices), positions.data(), nullptr, colours.data(),
                       coordinates.data(), static_cast<std::uint16_t>(triangles.size() / 3), triangles.data());
    if (!shape) return 0;
    SetRenderGroupRecursive(shape, kWaterRenderGroup);
    shape->SetName("waterproxy geometry");
    SetAccumulatorOrder(shape, kWaterDrawOrder);
    shape->GetModelData()->ComputeNormals();
    parent->AddChild(shape, true);
    auto* depth = new NiZBufferProperty;
    depth->SetZBufferTest(true);
    // Only the deep kind writes depth; the other kinds leave the depth buffer alone, so geometry
    // drawn later behind them is not rejected.
    depth->SetZBufferWrite(record.kind == kRiverKindDeep);
    shape->AddProperty(depth);
    auto* stencil = new NiStencilProperty;
    stencil->m_eDrawMode = NiStencilProperty::DRAW_BOTH;
    shape->AddProperty(stencil);
    return 1;
}

int BuildZoneWaterSurfaces(int slot) {
    const ZoneSlot* zone = GetZoneSlot(slot);
    NiNode* water = GetRiverNode(slot);
    if (zone == nullptr || water == nullptr) return 1;
    for (const RiverRecord& record : zone->rivers) {
        // The node is added even if its shape then fails, because UpdateWaterSurfaces counts
        // children and records together; leaving one out would pair the later records with the
        // wrong mesh.
        ObjectRef<NiNode> node = new NiNode;
        water->AddChild(node);
        const WorldOrigin& origin = CurrentWorldOrigin();
        BuildWaterProxyShape(record, node, zone->originX - origin.x, zone->originY - origin.y);
        if (NiTexturingProperty* texturing = TexturingFor(record.texture)) node->AddProperty(texturing);
    }
    return 1;
}

void UpdateWaterSurfaces(float seconds) {
    SurfaceState& state = Surfaces();
    // The clock also runs for hidden slots: when one is shown again its waves take up the current
    // phase, while its scroll resumes where it stopped.
    state.time += seconds;
    for (int slot = 0; slot < kZoneSlots; ++slot) {
        NiNode* water = GetRiverNode(slot);
        const ZoneSlot* zone = GetZoneSlot(slot);
        if (water == nullptr || zone == nullptr || water->GetAppCulled()) continue;
        std::uint32_t j = 0;
        for (const RiverRecord& record : zone->rivers) {
            auto* node = NiDynamicCast<NiNode>(j < water->GetArrayCount() ? water->GetChildAt(j) : nullptr);
            ++j;
            auto* shape = node != nullptr && node->GetArrayCount() > 0 ? NiDynamicCast<NiTriShape>(node->GetChildAt(0))
                                                                        : nullptr;
            NiGeometryData* data = shape != nullptr ? shape->GetModelData() : nullptr;
            if (data == nullptr || data->GetTextures() == nullptr) continue;
            const std::uint16_t count = data->GetVertexCount();
            NiPoint2* uv = data->GetTextures();
            float du = static_cast<float>(record.flow) * seconds * kTexturePerUnit;
            // Dropping a whole repeat does not show, as the texture wraps: with uv[0].u at 0.995
            // and du at 0.01, each u moves by -0.99 and the first becomes 0.005.
            if (uv[0].u + du >= 1.0f) du -= 1.0f;
            for (std::uint16_t i = 0; i < count; ++i) uv[i].u += du;
            std::uint16_t changed = kCoordinatesChanged;
            if (record.kind == kRiverKindRiver && count > 8) {
                NiVec3* p = data->GetVertices();
                const float phase = kPi * state.time;
                // The first and last sections of four vertices are left out, so both ends stay
                // flat. z is rebuilt from the record's height and not added to, so no error builds
                // up; the two sines together swing up to 10 units either way and repeat every 2
                // seconds.
                for (std::uint16_t i = 4; i + 4 < count; ++i) {
                    p[i].z = kWaveHeight * std::sin(phase + kWaveFrequency * p[i].y) +
                             kWaveHeight * std::sin(phase + kWaveFrequency * p[i].x) - static_cast<float>(record.height);
                }
                if (NiCollisionObject* collision = shape->GetCollisionObject()) collision->UpdateWorldData();
                // The waves have moved the vertices, so the bounding sphere is fitted to their new
                // positions.
                data->GetBound().FitPoints(count, p);
                changed |= kPositionsChanged | kNormalsChanged;
            }
            data->SetDirtyFlags(static_cast<std::uint16_t>(data->GetDirtyFlags() | changed));
        }
        water->RunUpdate(0.0f, false);
    }
}

void ReleaseWaterTextureCache() {
    for (CacheEntry& entry : Surfaces().cache) {
        // Name and property go together: TexturingFor loads a named texture only into a nameless
        // entry, so a name left behind would match and keep giving the default.
        entry.property = nullptr;
        entry.name.clear();
    }
}

const char* WaterTextureCacheName(int entry) {
    return entry >= 0 && entry < kWaterTextureCacheEntries ? Surfaces().cache[static_cast<std::size_t>(entry)].name.c_str()
                                                           : "";
}

float WaterSurfaceTime() { return Surfaces().time; }
