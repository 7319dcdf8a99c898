/*
 * Builds the curtain, farground and skyline meshes and hangs each under a node of its own. The
 * array builders only do the geometry; Shape turns their arrays into a NiTriShape,
 * AddHorizonProperties sets its render state, and Hang wraps it in a node and attaches that to the
 * parent. ReadSkylineSettings fills the settings that BuildSkyline takes, and its clamp on the
 * segment count keeps the skyline's indices within 16 bits.
 */
#include "game/environment/sky/sky_horizon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_fog_property.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/texture/ni_texture.h"
#include "game/environment/sky/sky_properties.h"
#include "game/environment/sky/sky_textures.h"
#include "game/environment/sky/sky_values.h"
#include "game/render/shaders/library/game_shaders.h"
#include "game/world/scene/scene_helpers.h"
#include "util/ini/ini_reader.h"

namespace {

constexpr float kDegrees = 0.017453292f;
constexpr int kCurtainColumns = 9;
constexpr int kRimVertices = 12;
// Two rings of n + 1 vertices make 2n + 2: 32766 gives 65534, while 32767 would give 65536, which
// wraps to 0 in the 16-bit vertex count.
constexpr int kMaxSkylineSegments = 32766;
constexpr int kPathSize = 256;

void Triangle(std::vector<std::uint16_t>& t, int a, int b, int c) {
    for (int i : {a, b, c}) t.push_back(static_cast<std::uint16_t>(i));
}

// Fog off, vertex colours as emissive, no depth test or write, alpha
// blending without sorting.
void AddHorizonProperties(NiAVObject* object) {
    object->AddProperty(new NiFogProperty);
    object->AddProperty(NewEmissiveVertexColours());
    object->AddProperty(NewDepth(false, false));
    object->AddProperty(NewBlending(NiAlphaProperty::ALPHA_SRCALPHA, NiAlphaProperty::ALPHA_INVSRCALPHA, true));
}

ObjectRef<NiTriShape> Shape(const SkyMeshArrays& a) {
    return CreateTriShape(static_cast<std::uint16_t>(a.vertices.size()), a.vertices.data(), nullptr, a.colours.data(),
                          a.uv.data(), static_cast<std::uint16_t>(a.triangles.size() / 3), a.triangles.data());
}

// The shape has to be the first child, where HorizonGeometry looks for it. With a null parent only
// the returned reference holds the node.
ObjectRef<NiNode> Hang(NiNode* parent, NiTriShape* shape) {
    ObjectRef<NiNode> node = new NiNode;
    node->AddChild(shape);
    if (parent != nullptr) parent->AddChild(node);
    return node;
}

// Numbers missing at the end keep the value NiVec3 starts with, while an empty one between commas
// counts as 0: "1,,3" gives (1, 0, 3).
NiVec3 ParseOffset(const char* text) {
    NiVec3 offset;
    float* parts[] = {&offset.x, &offset.y, &offset.z};
    const char* at = text;
    for (float* part : parts) {
        if (at == nullptr || *at == '\0') break;
        *part = static_cast<float>(std::atof(at));
        at = std::strchr(at, ',');
        if (at != nullptr) ++at;
    }
    return offset;
}

}  // namespace

// Column i owns vertices 3i to 3i + 2, and the apex is 27. Column 8 stands where column 0 does but
// has u = 3 instead of 0, so u runs round the ring without jumping back at the seam.
SkyMeshArrays BuildCurtainArrays(float r, const NiColor& colour) {
    SkyMeshArrays a;
    for (int i = 0; i < kCurtainColumns; ++i) {
        const float angle = static_cast<float>(i) * 45.0f * kDegrees;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        a.vertices.insert(a.vertices.end(), {{r * c, r * s, -0.4f * r}, {r * c, r * s, -0.2f * r}, {0.5f * r * c, 0.5f * r * s, r}});
        const float u = 0.375f * static_cast<float>(i);
        a.uv.insert(a.uv.end(), {{u, 0.01f}, {u, 0.1f}, {u, 0.99f}});
        // Alpha rises from 0 on the bottom ring to 1 on the middle one, which fades the lower
        // edge; at radius 1000 that is z -400 to -200.
        a.colours.insert(a.colours.end(), {{colour.r, colour.g, colour.b, 0.0f}, {colour.r, colour.g, colour.b, 1.0f},
                                           {colour.r, colour.g, colour.b, 1.0f}});
    }
    a.vertices.push_back({0.0f, 0.0f, r});
    a.uv.push_back({0.5f, 1.0f});
    a.colours.push_back({colour.r, colour.g, colour.b, 1.0f});
    for (int j = 0; j < kCurtainColumns - 1; ++j) {
        const int m = 3 * j;
        Triangle(a.triangles, m, m + 1, m + 3);
        Triangle(a.triangles, m + 3, m + 1, m + 4);
        Triangle(a.triangles, m + 1, m + 2, m + 4);
        Triangle(a.triangles, m + 4, m + 2, m + 5);
        // The cap wraps by % 8: for j = 7 it takes vertex 2 of column 0 instead of 26 of column 8,
        // which lies at the same place.
        Triangle(a.triangles, 3 * ((j + 1) % 8) + 2, 3 * j + 2, 27);
    }
    return a;
}

// The rim lies at ten radii and z 0 with alpha 0, the centre at height r with alpha 1, so the mesh
// is a shallow cone that fades outwards.
SkyMeshArrays BuildFargroundArrays(float r) {
    SkyMeshArrays a;
    for (int k = 0; k < kRimVertices; ++k) {
        const float c = std::cos(static_cast<float>(k) * 30.0f * kDegrees);
        const float s = std::sin(static_cast<float>(k) * 30.0f * kDegrees);
        a.vertices.push_back({10.0f * r * c, 10.0f * r * s, 0.0f});
        a.uv.push_back({(c + 1.0f) * 2.0f, (s + 1.0f) * 2.0f});
        a.colours.push_back({1.0f, 1.0f, 1.0f, 0.0f});
    }
    a.vertices.push_back({0.0f, 0.0f, r});
    a.uv.push_back({2.0f, 2.0f});
    a.colours.push_back({1.0f, 1.0f, 1.0f, 1.0f});
    // The rim needs no doubled seam vertex because u and v follow position, not angle; j = 11
    // closes the ring with vertex 0.
    for (int j = 0; j < kRimVertices; ++j) Triangle(a.triangles, (j + 1) % kRimVertices, j, kRimVertices);
    return a;
}

// n must be at least 1, as it is a divisor. Each ring repeats its first point at the end with u =
// uTile, so the top ring is 0 to n and the bottom one n + 1 to 2n + 1; n = 32 makes 66 vertices
// and 64 triangles.
SkyMeshArrays BuildSkylineArrays(int n, float r, float height, float uTile, float vTile, const NiRGBA& colour) {
    SkyMeshArrays a;
    for (int ring = 0; ring < 2; ++ring) {
        for (int k = 0; k <= n; ++k) {
            const float share = static_cast<float>(k) / static_cast<float>(n);
            const float angle = share * 6.2831853f;
            a.vertices.push_back({r * std::cos(angle), r * std::sin(angle), ring == 0 ? 0.0f : -height});
            a.uv.push_back({share * uTile, ring == 0 ? vTile : 0.0f});
            a.colours.push_back(colour);
        }
    }
    for (int i = 0; i < n; ++i) {
        Triangle(a.triangles, i, i + 1, n + 1 + i);
        Triangle(a.triangles, n + 1 + i, i + 1, n + 2 + i);
    }
    return a;
}

bool ReadSkylineSettings(IniReader& reader, std::string& dataPath, SkylineSettings& out) {
    // Reset before the check, so a false return leaves defaults in out and dataPath untouched.
    out = SkylineSettings{};
    if (!reader.FindSection("main")) return false;
    char text[kPathSize];
    reader.GetString("data_path", text, 80, "");
    dataPath = text;
    // The reads name no section, so data_path has to be read before this call moves on from
    // [main].
    reader.FindSection("skyline");
    out.enabled = ReadSkyInt(reader, "enabled", 0) != 0;
    out.segments = std::clamp(ReadSkyInt(reader, "num_segments", 32), 1, kMaxSkylineSegments);
    out.height = ReadSkyFloat(reader, "height", 250.0f);
    out.uTile = ReadSkyFloat(reader, "u_tile", 1.0f);
    out.vTile = ReadSkyFloat(reader, "v_tile", 1.0f);
    reader.GetString("offset", text, sizeof text, "0,0,0");
    out.offset = ParseOffset(text);
    reader.GetString("texture", text, sizeof text, "");
    out.texture = text;
    reader.GetString("glow_map", text, sizeof text, "");
    out.glowMap = text;
    reader.GetString("color", text, sizeof text, "255, 255, 255, 255");
    out.colour = ParseSkyColour(text);
    return true;
}

ObjectRef<NiNode> BuildHorizonCurtain(NiNode* parent, float radius, const NiColor& colour) {
    ObjectRef<NiTriShape> shape = Shape(BuildCurtainArrays(radius, colour));
    AddHorizonProperties(shape);
    ObjectRef<NiNode> node = Hang(parent, shape);
    // The curtain starts hidden; to show it, the flag has to be cleared on this node, not on the
    // shape.
    node->SetAppCulled(true);
    return node;
}

ObjectRef<NiNode> BuildFarground(NiNode* parent, float radius, const std::string& texturePath) {
    ObjectRef<NiTriShape> shape = Shape(BuildFargroundArrays(radius));
    AddHorizonProperties(shape);
    // Without a texture the farground keeps just its white vertex colours.
    if (ObjectRef<NiTexture> texture = LoadSkyTexture(texturePath, true))
        shape->AddProperty(NewBaseTexturing(texture, NiTextureSlot::FILTER_BILERP_MIPNEAREST));
    return Hang(parent, shape);
}

ObjectRef<NiNode> BuildSkyline(NiNode* parent, const SkylineSettings& settings, float radius,
                               const std::string& texturePath) {
    ObjectRef<NiTriShape> shape = Shape(BuildSkylineArrays(settings.segments, radius, settings.height, settings.uTile,
                                                           settings.vTile, settings.colour));
    AddHorizonProperties(shape);
    // Has to come after AddHorizonProperties, which adds the property removed here.
    shape->RemoveProperty(shape->FindProperty(NiProperty::VERTEX_COLOR));
    shape->AddProperty(NewBaseTexturing(LoadSkyTexture(texturePath, true), NiTextureSlot::FILTER_BILERP_MIPNEAREST));
    ApplySkylineShader(shape);
    ObjectRef<NiNode> node = Hang(parent, shape);
    node->m_localTranslate = settings.offset;
    return node;
}

// Null for a null node or a first child of another type.
NiTriShape* HorizonGeometry(NiNode* node) {
    return node != nullptr ? NiDynamicCast<NiTriShape>(node->GetChildAt(0)) : nullptr;
}
