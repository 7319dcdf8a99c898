/*
 * Runs a fixed pool of splash triangles that share one mesh, created when rain starts and freed
 * once it has stopped and the last splash has died. RainSplashUpdate drives it all: it ages the
 * slots, frees the expired ones, places new splashes in free slots and then marks the mesh as
 * changed. A slot's age is the only record of its use, and 0 means free. Slot s owns vertices 3s
 * to 3s + 2, so the ages and the mesh have to be reset together.
 */
#include "game/environment/weather/rain_splash.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/texture/ni_texture.h"
#include "game/environment/sky/sky_mesh.h"
#include "game/environment/sky/sky_properties.h"
#include "game/environment/sky/sky_textures.h"
#include "game/environment/weather/precipitation_shelters.h"
#include "game/render/setup/render_setup.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/terrain/terrain_heights.h"
#include "game/world/water/river_water.h"
#include "game/world/zones/world_origin.h"
#include "platform/runtime/crt_rand.h"
#include "util/folders/data_folders.h"

namespace {

constexpr int kSplashFolder = 26;
constexpr int kSpread = 1024;
constexpr float kHalfSpread = 512.0f;
// At an amount of 1 and a life of 0.15 s about 112 splashes are alive at once, which fits in the
// 150 slots.
constexpr float kSplashesPerSecond = 750.0f;
constexpr float kHalfWidth = 8.5f;
constexpr float kHeight = 14.0f;
// Alpha is the age times this, so a splash brightens until it vanishes, staying just below 0.6 at
// the end of its 0.15 s.
constexpr float kAlphaRise = 4.0f;
// Must not be 0, or the slot would still count as free and be filled again.
constexpr float kNewAge = 0.01f;
constexpr std::uint16_t kAllChanged = 0x000F;

struct SplashState {
    std::array<float, kRainSplashSlots> ages{};
    ObjectRef<NiNode> node;
    ObjectRef<NiTexturingProperty> texturing;
};

SplashState& State() {
    static SplashState state;
    return state;
}

// Keeps the property after the first success until RainSplashDestroy drops it. A failure is not
// remembered, so the next creation tries again.
bool LoadSplashTexture() {
    SplashState& s = State();
    if (s.texturing) return true;
    const std::string path = std::string(GetFolderName(kSplashFolder)) + "/rainsplash.tga";
    ObjectRef<NiTexture> texture = LoadSkyTexture(path, true);
    if (!texture) return false;
    s.texturing = NewBaseTexturing(texture, NiTextureSlot::FILTER_TRILERP);
    return true;
}

ObjectRef<NiTriShape> BuildSplashMesh() {
    constexpr int kVertices = 3 * kRainSplashSlots;
    // All corners start at one point, so an unused slot has no area until PlaceSplash fills it.
    std::array<NiVec3, kVertices> positions{};
    std::array<NiVec3, kVertices> normals;
    std::array<NiRGBA, kVertices> colours;
    std::array<NiPoint2, kVertices> uv;
    std::array<std::uint16_t, 6 * kRainSplashSlots> triangles{};
    for (int s = 0; s < kRainSplashSlots; ++s) {
        const int v = 3 * s;
        uv[v] = {0.5f, 1.0f};
        uv[v + 1] = {0.0f, 0.0f};
        uv[v + 2] = {1.0f, 0.0f};
        for (int k = 0; k < 3; ++k) {
            normals[v + k] = {0.0f, 0.0f, -1.0f};
            colours[v + k] = {1.0f, 1.0f, 1.0f, 0.0f};
        }
        const std::uint16_t a = static_cast<std::uint16_t>(v);
        // Both windings of the same three corners, so the splash can be seen from either side
        // under back-face culling. Slot 2 uses vertices 6 to 8 and writes its indices from 12 on.
        const std::uint16_t windings[6] = {a, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(a + 2),
                                           a, static_cast<std::uint16_t>(a + 2), static_cast<std::uint16_t>(a + 1)};
        std::copy(std::begin(windings), std::end(windings), triangles.begin() + 6 * s);
    }
    return CreateTriShape(kVertices, positions.data(), normals.data(), colours.data(), uv.data(),
                          2 * kRainSplashSlots, triangles.data());
}

// Relies on the mesh being the node's first child.
NiTriShape* SplashMesh() {
    NiNode* node = State().node;
    return node != nullptr ? NiDynamicCast<NiTriShape>(node->GetChildAt(0)) : nullptr;
}

void SetSplashAlpha(NiRGBA* colours, int slot, float alpha) {
    for (int k = 0; k < 3; ++k) colours[3 * slot + k].a = alpha;
}

// Where a new splash goes and which way it faces the camera.
void PlaceSplash(NiVec3* positions, int slot, float x, float y) {
    float originX = 0.0f;
    float originY = 0.0f;
    WldGetWorldOrigin(originX, originY);
    // Subtracting the origin takes the player's position into the scene's coordinates; the random
    // part then lands from -512 to 511 around it.
    const float px = static_cast<float>(CrtRand() % kSpread) + (x - originX - kHalfSpread);
    const float py = static_cast<float>(CrtRand() % kSpread) + (y - originY - kHalfSpread);
    const float h = RainSplashGroundHeight(px, py, WldGetTerrainHeight(px, py));
    const NiVec3 camera = Rendering().camera ? Rendering().camera->GetWorldTransform().m_kTranslate : NiVec3{};
    // The horizontal direction at right angles to the line towards the camera. With the splash at
    // (0, 0) and the camera at (100, 0) it is (0, -1), so the two side corners lie 8.5 to either
    // side along y.
    float nx = camera.y - py;
    float ny = px - camera.x;
    const float length = std::sqrt(nx * nx + ny * ny);
    // With the camera straight above or below there is no direction to normalise; zeros avoid the
    // division and leave the triangle without width.
    if (length > 0.000001f) {
        nx /= length;
        ny /= length;
    } else {
        nx = ny = 0.0f;
    }
    NiVec3* v = positions + 3 * slot;
    v[0] = {px, py, h};
    v[1] = {px + kHalfWidth * nx, py + kHalfWidth * ny, h - kHeight};
    v[2] = {px - kHalfWidth * nx, py - kHalfWidth * ny, h - kHeight};
}

}  // namespace

int RainSplashCreate(float x, float y) {
    SplashState& s = State();
    if (x == -1.0f && y == -1.0f) {
        // RainSplashDestroy leaves the ages alone, so they are cleared here; otherwise a new mesh
        // would start with slots that look occupied.
        s.ages.fill(0.0f);
        RainSplashDestroy();
        return 0;
    }
    if (s.node) return 1;
    s.node = new NiNode;
    if (gspObjects) gspObjects->AddChild(s.node, true);
    s.node->AddProperty(NewBlending(NiAlphaProperty::ALPHA_SRCALPHA, NiAlphaProperty::ALPHA_INVSRCALPHA, false));
    s.node->AddProperty(NewVertexColours(NiVertexColorProperty::SOURCE_AMB_DIFF, NiVertexColorProperty::LIGHTING_E_A_D));
    s.node->AddProperty(NewDepth(true, false));
    auto* material = new NiMaterialProperty;
    material->SetAmbientColor({0.0f, 0.0f, 0.0f});
    material->SetDiffuseColor({0.0f, 0.0f, 0.0f});
    material->SetEmittance({1.0f, 1.0f, 1.0f});
    material->SetAlpha(1.0f);
    s.node->AddProperty(material);
    // Without a texture the node is still built, just without this property.
    if (LoadSplashTexture()) s.node->AddProperty(s.texturing);
    s.node->AddChild(BuildSplashMesh());
    RefreshSceneObject(s.node);
    return 1;
}

void RainSplashDestroy() {
    SplashState& s = State();
    // Detached before the reference goes, because the parent would otherwise keep the node in the
    // scene.
    if (s.node && s.node->GetParent() != nullptr) s.node->GetParent()->RemoveChild(s.node);
    s.node = nullptr;
    s.texturing = nullptr;
}

int RainSplashLiveCount() {
    int live = 0;
    for (float age : State().ages) live += age != 0.0f ? 1 : 0;
    return live;
}

int RainSplashUpdate(float x, float y, float dt, float amount) {
    SplashState& s = State();
    // Comes before the early returns so that the water also hears of an amount of 0.
    SetRainOnWater(amount);
    if (!s.node) {
        if (amount == 0.0f) return 0;
        // Clears ages left from an earlier mesh before the new one is made.
        RainSplashCreate(-1.0f, -1.0f);
        RainSplashCreate(x, y);
    }
    NiTriShape* mesh = SplashMesh();
    NiGeometryData* data = mesh != nullptr ? mesh->GetModelData() : nullptr;
    if (data == nullptr) return 0;
    NiVec3* positions = data->GetVertices();
    NiRGBA* colours = data->GetColors();
    int live = 0;
    for (int i = 0; i < kRainSplashSlots; ++i) {
        float& age = s.ages[static_cast<std::size_t>(i)];
        if (age == 0.0f) continue;
        age += dt;
        // Expired slots are emptied before new splashes are placed, so they can be used again in
        // the same call.
        if (age >= kRainSplashLife) {
            SetSplashAlpha(colours, i, 0.0f);
            for (int k = 0; k < 3; ++k) positions[3 * i + k] = {};
            age = 0.0f;
        } else {
            ++live;
            SetSplashAlpha(colours, i, age * kAlphaRise);
        }
    }
    // The fraction is dropped: an amount of 0.5 over 0.02 s gives 7.5, so 7 splashes.
    const int wanted = static_cast<int>(amount * dt * kSplashesPerSecond);
    // Once the rain stops, living splashes finish first and only then is the mesh freed. The
    // pointers into it must not be used after that, hence the return.
    if (amount == 0.0f && live == 0) {
        RainSplashCreate(-1.0f, -1.0f);
        return 0;
    }
    // Only moves forward, as a slot just filled is no longer free; one pass over the slots serves
    // all the new splashes.
    int cursor = 0;
    for (int n = 0; n < wanted; ++n) {
        while (cursor < kRainSplashSlots && s.ages[static_cast<std::size_t>(cursor)] != 0.0f) ++cursor;
        // With every slot in use the remaining splashes are dropped, not saved for the next call.
        if (cursor >= kRainSplashSlots) break;
        PlaceSplash(positions, cursor, x, y);
        SetSplashAlpha(colours, cursor, 0.0f);
        s.ages[static_cast<std::size_t>(cursor)] = kNewAge;
    }
    // Added to the flags already set, so changes marked elsewhere are kept.
    data->SetDirtyFlags(static_cast<std::uint16_t>(data->GetDirtyFlags() | kAllChanged));
    // The corners have moved, so the bound is computed again before RunUpdate carries it up to the
    // node.
    mesh->ComputeModelBound();
    s.node->RunUpdate(0.0f, false);
    return 1;
}
