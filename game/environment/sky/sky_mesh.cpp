/*
 * Builds the canopy and the cloud layers as triangle meshes and later changes their colours and
 * texture coordinates in place. The factories compute plain arrays, create a shape from them and
 * attach its properties; the update methods then write straight into the shape's data and set a
 * dirty bit for the array they touched. Building, colouring and tiling find their vertices through
 * the same index rule, so the segment and ring counts kept in the mesh must match its arrays. A
 * default-constructed mesh has no geometry, and its update methods then do nothing.
 */
#include "game/environment/sky/sky_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/environment/sky/sky_properties.h"
#include "game/world/scene/render_group.h"
#include "game/world/scene/scene_helpers.h"

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kDegrees = kTwoPi / 360.0f;
constexpr int kSkyRenderGroup = 12;
constexpr std::uint16_t kPositionsChanged = 0x0001;
constexpr std::uint16_t kColoursChanged = 0x0004;
constexpr std::uint16_t kCoordinatesChanged = 0x0008;
constexpr NiRGBA kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The given point is the top of the sphere, not its middle: theta is measured down from it and phi
// around the vertical axis. With radius 100 and theta 60 degrees the point lies 86.6 out from the
// axis and 50 below c.
NiVec3 RingPoint(const NiVec3& c, float radius, float theta, float phi) {
    return {c.x + std::cos(phi) * radius * std::sin(theta), c.y + std::sin(phi) * radius * std::sin(theta),
            c.z - (radius - radius * std::cos(theta))};
}

float Azimuth(int meridian, int segments) { return static_cast<float>(meridian) * kTwoPi / static_cast<float>(segments); }

void AddTriangle(std::vector<std::uint16_t>& t, int a, int b, int c) {
    t.push_back(static_cast<std::uint16_t>(a));
    t.push_back(static_cast<std::uint16_t>(b));
    t.push_back(static_cast<std::uint16_t>(c));
}

// Triangles between neighbouring meridians M and N, the last pair closing
// the ring.
void AddMeridianTriangles(SkyMeshArrays& a, int segments, int rings, bool bottomCentre) {
    // The slot after all the rings, where the dome builder appends its bottom centre; with 8
    // segments and 4 rings that is vertex 33.
    const int bottom = 1 + segments * rings;
    for (int i = 1; i <= segments; ++i) {
        const int m = i - 1;
        const int n = i % segments;
        AddTriangle(a.triangles, 0, SkyMeshVertex(n, 0, rings), SkyMeshVertex(m, 0, rings));
        // Each gap between two rings is a four-sided patch split into two triangles.
        for (int j = 0; j + 1 < rings; ++j) {
            AddTriangle(a.triangles, SkyMeshVertex(n, j, rings), SkyMeshVertex(n, j + 1, rings), SkyMeshVertex(m, j, rings));
            AddTriangle(a.triangles, SkyMeshVertex(m, j, rings), SkyMeshVertex(n, j + 1, rings),
                        SkyMeshVertex(m, j + 1, rings));
        }
        if (bottomCentre) AddTriangle(a.triangles, SkyMeshVertex(m, rings - 1, rings), SkyMeshVertex(n, rings - 1, rings), bottom);
    }
}

NiGeometryData* DataOf(NiGeometry* geometry) { return geometry != nullptr ? geometry->GetModelData() : nullptr; }

// ORs the bits in so that changes already pending for other arrays stay marked.
void MarkChanged(NiGeometry* geometry, std::uint16_t bits) {
    if (NiGeometryData* data = DataOf(geometry)) data->SetDirtyFlags(static_cast<std::uint16_t>(data->GetDirtyFlags() | bits));
}

}  // namespace

SkyMeshArrays BuildDomeArrays(const NiVec3& centre, int segments, int rings, float radius, float capDegrees,
                              const NiRGBA& top, const NiRGBA& bottom, bool bottomCentre) {
    SkyMeshArrays a;
    const float step = capDegrees * kDegrees / static_cast<float>(rings);
    float theta = 0.25f * step;
    for (int j = 0; j < rings; ++j) {
        // With 5 rings and a 100 degree cap the step is 20 and the angles are 5, 20, 40, 60 and
        // 100; the double last step brings the final ring to the cap. That takes three rings or
        // more: with two, the last ring stops at one step, half the cap.
        if (j == 1) theta = step;
        else if (j > 1) theta += j == rings - 1 ? 2.0f * step : step;
        a.ringAngles.push_back(theta);
    }
    a.vertices.push_back(centre);
    a.colours.push_back(top);
    for (int i = 0; i < segments; ++i) {
        const float phi = Azimuth(i, segments);
        for (int j = 0; j < rings; ++j) {
            a.vertices.push_back(RingPoint(centre, radius, a.ringAngles[static_cast<std::size_t>(j)], phi));
            // Starts at 1 / rings, as the top vertex already holds the pure top colour, and
            // reaches 1 on the last ring.
            const float share = static_cast<float>(j + 1) / static_cast<float>(rings);
            a.colours.push_back({top.r + share * (bottom.r - top.r), top.g + share * (bottom.g - top.g),
                                 top.b + share * (bottom.b - top.b), top.a + share * (bottom.a - top.a)});
        }
    }
    if (bottomCentre) {
        // Takes its height from the vertex added last, the lowest ring of the last meridian, so
        // nothing may be appended between the rings and this point.
        a.vertices.push_back({0.0f, 0.0f, a.vertices.back().z});
        a.colours.push_back(bottom);
    }
    AddMeridianTriangles(a, segments, rings, bottomCentre);
    return a;
}

SkyMeshArrays BuildCloudArrays(const NiVec3& centre, int segments, int rings, float radius, float capDegrees) {
    SkyMeshArrays a;
    for (int j = 0; j < rings; ++j)
        a.ringAngles.push_back(static_cast<float>(j + 1) * capDegrees * kDegrees / static_cast<float>(rings));
    a.vertices.push_back(centre);
    for (int i = 0; i < segments; ++i) {
        for (int j = 0; j < rings; ++j)
            a.vertices.push_back(RingPoint(centre, radius, a.ringAngles[static_cast<std::size_t>(j)], Azimuth(i, segments)));
    }
    a.colours.assign(a.vertices.size(), kWhite);
    AddMeridianTriangles(a, segments, rings, false);
    return a;
}

void ApplyGradientColours(NiRGBA* colours, int segments, int rings, bool bottomCentre, const GradientColours& g) {
    colours[0] = g.zenith;
    const bool even = g.east == g.west;
    for (int i = 0; i < segments; ++i) {
        const float phi = Azimuth(i, segments);
        // A gradient holds four rings, so further rings of a finer mesh keep the colours they
        // have.
        for (int j = 0; j < rings && j < kGradientRings; ++j) {
            const NiRGBA& e = g.east[static_cast<std::size_t>(j)];
            const NiRGBA& w = g.west[static_cast<std::size_t>(j)];
            NiRGBA& out = colours[SkyMeshVertex(i, j, rings)];
            if (even) {
                out = e;
            } else if (phi < kSkyPi) {
                // The weight of the side being left falls from 1 to 0 over half a turn. With 8
                // segments, meridian 2 is an even mix, meridian 4 is west and meridian 6 is an
                // even mix again.
                out = SkyLerp(e, w, 1.0f - phi / kSkyPi);
            } else {
                out = SkyLerp(w, e, 1.0f - (phi - kSkyPi) / kSkyPi);
            }
        }
    }
    if (bottomCentre) colours[1 + segments * rings] = g.nadir;
}

void SetCloudCoordinates(NiPoint2* uv, int segments, int rings, const std::vector<float>& ringAngles, float tile) {
    uv[0] = {0.0f, 0.0f};
    for (int i = 0; i < segments; ++i) {
        const float phi = Azimuth(i, segments);
        for (int j = 0; j < rings; ++j) {
            // The sine is the ring's horizontal distance on a unit sphere: with a tile of 2, a
            // ring at 30 degrees lies 1 from the texture origin. Every coordinate is rewritten,
            // which also drops any scroll so far.
            const float s = std::sin(ringAngles[static_cast<std::size_t>(j)]);
            uv[SkyMeshVertex(i, j, rings)] = {tile * s * std::cos(phi), tile * s * std::sin(phi)};
        }
    }
}

void ScrollCloudCoordinates(NiPoint2* uv, int count, float dt, float speed) {
    if (count <= 0) return;
    // Vertex 0 starts at u = 0 and so measures the total scroll. Taking a whole 1 off every vertex
    // leaves a repeating texture looking the same. With dt 0.02 and speed 50 a call adds 0.001, so
    // the drop comes after about 1000 calls.
    const float shift = uv[0].u >= 1.0f ? -1.0f : dt * speed * 0.001f;
    for (int i = 0; i < count; ++i) uv[i].u += shift;
}

SkyMesh SkyMesh::Dome(int segments, int rings, float radius, float capDegrees, bool bottomCentre) {
    const NiRGBA black{0.0f, 0.0f, 0.0f, 1.0f};
    const SkyMeshArrays a = BuildDomeArrays({}, segments, rings, radius, capDegrees, black, black, bottomCentre);
    SkyMesh mesh;
    mesh.segments_ = segments;
    mesh.rings_ = rings;
    mesh.radius_ = radius;
    mesh.bottomCentre_ = bottomCentre;
    mesh.ringAngles_ = a.ringAngles;
    // The counts are narrowed to 16 bits, as are the triangle indices, so the vertex total must
    // stay within 65535.
    mesh.geometry_ = CreateTriShape(static_cast<std::uint16_t>(a.vertices.size()), a.vertices.data(), nullptr,
                                    a.colours.data(), nullptr, static_cast<std::uint16_t>(a.triangles.size() / 3),
                                    a.triangles.data());
    SetRenderGroupRecursive(mesh.geometry_, kSkyRenderGroup);
    mesh.geometry_->AddProperty(NewEmissiveVertexColours());
    return mesh;
}

SkyMesh SkyMesh::Cloud(int segments, int rings, float radius, float capDegrees, float tile, NiTexture* texture) {
    const SkyMeshArrays a = BuildCloudArrays({}, segments, rings, radius, capDegrees);
    // The zeros stand in until SetCloudTile computes the real coordinates, which it can do only in
    // an array the shape already has.
    std::vector<NiPoint2> uv(a.vertices.size());
    SkyMesh mesh;
    mesh.segments_ = segments;
    mesh.rings_ = rings;
    mesh.radius_ = radius;
    mesh.ringAngles_ = a.ringAngles;
    mesh.geometry_ = CreateTriShape(static_cast<std::uint16_t>(a.vertices.size()), a.vertices.data(), nullptr,
                                    a.colours.data(), uv.data(), static_cast<std::uint16_t>(a.triangles.size() / 3),
                                    a.triangles.data());
    // SetCloudTexture only fills a base map slot that exists, so this empty one must be attached
    // before the call below.
    mesh.geometry_->AddProperty(NewBaseTexturing(nullptr, NiTextureSlot::FILTER_BILERP));
    mesh.geometry_->AddProperty(NewBlending(NiAlphaProperty::ALPHA_SRCALPHA, NiAlphaProperty::ALPHA_INVSRCALPHA, true));
    mesh.geometry_->AddProperty(NewEmissiveVertexColours());
    SetRenderGroupRecursive(mesh.geometry_, kSkyRenderGroup);
    mesh.SetCloudTile(tile);
    mesh.SetCloudTexture(texture);
    return mesh;
}

// Writes alpha as well as colour, so ring alphas set earlier by SetRingAlpha are lost on the rings
// the gradient covers.
void SkyMesh::ApplyGradient(const GradientColours& gradient) {
    NiGeometryData* data = DataOf(geometry_);
    if (data == nullptr || data->GetColors() == nullptr) return;
    ApplyGradientColours(data->GetColors(), segments_, rings_, bottomCentre_, gradient);
    MarkColoursChanged(geometry_);
}

void SkyMesh::SetCloudTexture(NiTexture* texture) {
    if (geometry_ == nullptr) return;
    auto* texturing = static_cast<NiTexturingProperty*>(geometry_->FindProperty(NiProperty::TEXTURING));
    if (texturing != nullptr && texturing->GetBaseMap() != nullptr) texturing->GetBaseMap()->SetTexture(texture);
    MarkCoordinatesChanged(geometry_);
}

void SkyMesh::SetCloudTile(float tile) {
    NiGeometryData* data = DataOf(geometry_);
    if (data == nullptr || data->GetTextures() == nullptr) return;
    SetCloudCoordinates(data->GetTextures(), segments_, rings_, ringAngles_, tile);
    MarkCoordinatesChanged(geometry_);
}

void SkyMesh::Scroll(float dt, float speed) {
    NiGeometryData* data = DataOf(geometry_);
    if (data == nullptr || data->GetTextures() == nullptr) return;
    ScrollCloudCoordinates(data->GetTextures(), data->GetVertexCount(), dt, speed);
    MarkCoordinatesChanged(geometry_);
}

void SkyMesh::SetRingAlpha(int ring, float alpha) {
    NiGeometryData* data = DataOf(geometry_);
    // A ring out of range would index another meridian's vertex or run past the array.
    if (data == nullptr || data->GetColors() == nullptr || ring < 0 || ring >= rings_) return;
    for (int i = 0; i < segments_; ++i) data->GetColors()[SkyMeshVertex(i, ring, rings_)].a = alpha;
    MarkColoursChanged(geometry_);
}

void SetAllVertexColours(NiGeometry* geometry, const NiRGBA& colour) {
    NiGeometryData* data = DataOf(geometry);
    if (data == nullptr || data->GetColors() == nullptr) return;
    std::fill_n(data->GetColors(), data->GetVertexCount(), colour);
    MarkColoursChanged(geometry);
}

void MultiplyVertexAlphas(NiGeometry* geometry, float factor) {
    NiGeometryData* data = DataOf(geometry);
    if (data == nullptr || data->GetColors() == nullptr) return;
    // Works on the stored alphas, so repeated calls compound: two calls with 0.5 leave a quarter.
    for (std::uint16_t i = 0; i < data->GetVertexCount(); ++i) data->GetColors()[i].a *= factor;
    MarkColoursChanged(geometry);
}

void BlendVertexAlphas(NiGeometry* geometry, float a, float b) {
    NiGeometryData* data = DataOf(geometry);
    if (data == nullptr || data->GetColors() == nullptr) return;
    b = std::clamp(b, 0.0f, 1.0f);
    for (std::uint16_t i = 0; i < data->GetVertexCount(); ++i) {
        float& alpha = data->GetColors()[i].a;
        // b is the share of the old alpha that stays: with a = 1, b = 0.25 and an old alpha of 0.8
        // the result is 0.75 + 0.2 = 0.95.
        alpha = (1.0f - b) * a + b * alpha;
    }
    MarkColoursChanged(geometry);
}

void MarkColoursChanged(NiGeometry* geometry) { MarkChanged(geometry, kColoursChanged); }
void MarkPositionsChanged(NiGeometry* geometry) { MarkChanged(geometry, kPositionsChanged); }
void MarkCoordinatesChanged(NiGeometry* geometry) { MarkChanged(geometry, kCoordinatesChanged); }
