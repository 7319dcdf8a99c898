#pragma once

#include <cstdint>

#include "engine/core/object/object_ref.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/geometry/ni_tri_shape.h"

// Wake particles: every particle is drawn as a textured square lying in the
// water plane, from a quad mesh made on the first draw.
class WakeParticles : public NiParticles {
    NI_DECLARE_CLASS(WakeParticles);

public:
    // Takes the arrays (new[]); no sizes.
    WakeParticles(std::uint16_t count, NiVec3* positions, NiVec3* normals, NiRGBA* colours);

    void DrawNow(NiRenderer* renderer) override;
    // The particles' bound grown by the half diagonal of the largest quad:
    // the quads lie around the particles, and a wake whose particles all sit
    // on one point (an object standing in the water) still has an extent, so
    // that its nodes merge it into their bounds and the camera keeps it.
    void ComputeWorldBound() override;
    // Rewrites the quads of the active particles; false when the mesh cannot
    // be made.
    bool BuildQuads();

    NiTriShape* QuadMesh() const { return quadMesh_; }
    // Quads written by the last build.
    std::uint16_t QuadCount() const { return quads_; }

private:
    // Half the side of the largest quad of the active particles.
    float LargestHalfSide() const;

    ObjectRef<NiTriShape> quadMesh_;
    std::uint16_t quads_ = 0;
};
