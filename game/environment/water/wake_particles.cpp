/*
 * Turns the active particles into a packed list of flat squares and draws them as one triangle
 * mesh. A draw rebuilds the quads in the particles' own space, then lends the mesh this object's
 * states and world transform. The mesh is allocated once, at the particle data's capacity, and
 * later builds only rewrite its contents and active counts. The world bound uses the same size
 * rule as the quads, so a change to one must be made in the other.
 */
#include "game/environment/water/wake_particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/geometry/ni_particles_data.h"
#include "engine/render/geometry/ni_tri_shape_dynamic_data.h"
#include "engine/render/renderer/ni_renderer.h"

NI_IMPLEMENT_CLASS(WakeParticles, NiParticles)

namespace {

// A particle of size 1 gets a side of 128. A size of 0.1 would give 12.8 and is raised to the
// smallest side, 25.
constexpr float kSizeScale = 128.0f;
constexpr float kSmallestSide = 25.0f;
// Change bits of geometry data: positions 1, normals 2, colours 4.
constexpr std::uint16_t kPositionsChanged = 0x0001;
constexpr std::uint16_t kNormalsChanged = 0x0002;
constexpr std::uint16_t kColoursChanged = 0x0004;
constexpr std::uint16_t kQuadsChanged = 0x0020;

}  // namespace

WakeParticles::WakeParticles(std::uint16_t count, NiVec3* positions, NiVec3* normals, NiRGBA* colours)
    : NiParticles(count, positions, normals, colours, nullptr) {}

// Without a size array each particle counts as size 1, which gives 64. Particle 0 is included
// though it gets no quad, and sizes are taken as absolute values, so the result can exceed the
// largest drawn quad but not fall below it.
float WakeParticles::LargestHalfSide() const {
    const auto* data = NiDynamicCast<NiParticlesData>(GetModelData());
    const float* sizes = data != nullptr ? data->GetSizes() : nullptr;
    float size = sizes != nullptr ? 0.0f : 1.0f;
    for (std::uint16_t p = 0; sizes != nullptr && p < data->GetActiveVertexCount(); ++p)
        size = std::max(size, std::fabs(sizes[p]));
    return std::max(size * kSizeScale, kSmallestSide) / 2.0f;
}

void WakeParticles::ComputeWorldBound() {
    NiParticles::ComputeWorldBound();
    if (GetModelData() == nullptr) return;
    // Half the side times the square root of two is the half diagonal: 64 gives about 90.5. The
    // sizes are in model space, hence the world scale. The base call has to come first, as this
    // adds to the radius it computes.
    m_kWorldBound.m_fRadius += LargestHalfSide() * std::numbers::sqrt2_v<float> * m_worldScale;
}

bool WakeParticles::BuildQuads() {
    auto* data = NiDynamicCast<NiParticlesData>(GetModelData());
    if (data == nullptr) return false;
    const std::uint16_t capacity = data->GetVertexCount();
    if (!quadMesh_) {
        // 65532 is the largest multiple of four that fits in 16 bits, so at most 16383 particles
        // get room. The product is computed as int and cannot wrap before the limit is applied.
        const auto vertices = static_cast<std::uint16_t>(std::min(4 * capacity, 65532));
        const std::uint16_t particles = vertices / 4;
        // Normals and colours get arrays only if the particles have them at the first build; the
        // fill loop below checks both sides again.
        auto* normals = data->GetNormals() != nullptr ? new NiVec3[vertices]{} : nullptr;
        NiRGBA* colours = nullptr;
        if (data->GetColors() != nullptr) {
            colours = new NiRGBA[vertices];
            std::fill_n(colours, vertices, NiRGBA{0.0f, 0.0f, 0.0f, 1.0f});
        }
        auto* coordinates = new NiPoint2[vertices];
        auto* triangles = new std::uint16_t[6 * particles];
        const NiPoint2 corners[4] = {{1, 0}, {1, 1}, {0, 0}, {0, 1}};
        for (std::uint16_t k = 0; k < particles; ++k) {
            std::copy_n(corners, 4, coordinates + 4 * k);
            const auto first = static_cast<std::uint16_t>(4 * k);
            // Two triangles sharing the edge between the second and third corner. Particle slot 2
            // starts at vertex 8 and gets 8, 9, 10 and 10, 9, 11.
            const std::uint16_t quad[6] = {first, static_cast<std::uint16_t>(first + 1), static_cast<std::uint16_t>(first + 2),
                                           static_cast<std::uint16_t>(first + 2), static_cast<std::uint16_t>(first + 1),
                                           static_cast<std::uint16_t>(first + 3)};
            std::copy_n(quad, 6, triangles + 6 * k);
        }
        // Dynamic data: only the quads of the active particles are drawn.
        quadMesh_ = new NiTriShape(new NiTriShapeDynamicData(vertices, new NiVec3[vertices]{}, normals, colours,
                                                             coordinates, 1, 0, static_cast<std::uint16_t>(2 * particles),
                                                             triangles, 0, 0));
    }
    auto* mesh = static_cast<NiTriShapeDynamicData*>(quadMesh_->GetModelData());
    // Keeps the writes inside the mesh when there are more active particles than it has quads for.
    const std::uint16_t active = std::min<std::uint16_t>(data->GetActiveVertexCount(), mesh->GetVertexCount() / 4);
    const float* sizes = data->GetSizes();
    std::uint16_t quads = 0;
    // Particle 0 gets no quad.
    for (std::uint16_t p = 1; p < active; ++p) {
        const float size = sizes != nullptr ? sizes[p] : 1.0f;
        // Particles of size zero are left out before the minimum side could make them visible.
        if (size == 0.0f) continue;
        const float half = std::max(size * kSizeScale, kSmallestSide) / 2.0f;
        const NiVec3& centre = data->GetVertices()[p];
        const NiVec3 corners[4] = {{centre.x - half, centre.y + half, centre.z},
                                   {centre.x - half, centre.y - half, centre.z},
                                   {centre.x + half, centre.y + half, centre.z},
                                   {centre.x + half, centre.y - half, centre.z}};
        for (int c = 0; c < 4; ++c) {
            // Placed by the count of quads written, not by particle index, so skipped particles
            // leave no gaps. With four active particles and particle 2 at size zero, particles 1
            // and 3 fill vertices 0 to 3 and 4 to 7, and the mesh ends up with 8 active vertices
            // and 4 triangles.
            const std::size_t at = 4u * quads + static_cast<std::size_t>(c);
            mesh->GetVertices()[at] = corners[c];
            if (mesh->GetNormals() != nullptr && data->GetNormals() != nullptr) mesh->GetNormals()[at] = data->GetNormals()[p];
            if (mesh->GetColors() != nullptr && data->GetColors() != nullptr) mesh->GetColors()[at] = data->GetColors()[p];
        }
        ++quads;
    }
    quads_ = quads;
    mesh->SetActiveVertexCount(static_cast<std::uint16_t>(4 * quads));
    mesh->SetActiveTriangleCount(static_cast<std::uint16_t>(2 * quads));
    std::uint16_t changed = kPositionsChanged | kQuadsChanged;
    if (mesh->GetNormals() != nullptr) changed |= kNormalsChanged;
    if (mesh->GetColors() != nullptr) changed |= kColoursChanged;
    // Added to the flags already set, so changes still pending are not lost.
    mesh->SetDirtyFlags(static_cast<std::uint16_t>(mesh->GetDirtyFlags() | changed));
    return true;
}

void WakeParticles::DrawNow(NiRenderer* renderer) {
    if (renderer == nullptr || !BuildQuads()) return;
    quadMesh_->PushPropertyState(GetPropertyState());
    quadMesh_->PushEffectState(GetEffectState());
    // The corners were built from untransformed particle positions, so the mesh needs this
    // object's world transform to land in the right place.
    quadMesh_->m_worldRotate = m_worldRotate;
    quadMesh_->m_worldTranslate = m_worldTranslate;
    quadMesh_->m_worldScale = m_worldScale;
    renderer->DrawTriShape(quadMesh_);
}
