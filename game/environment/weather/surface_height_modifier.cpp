/*
 * Moves a newborn particle's own vertex to the set height, in the vertex array of the NiParticles
 * its controller drives, then lets the base class initialise the particle.
 */
#include "game/environment/weather/surface_height_modifier.h"

#include "engine/anim/controller/ni_particle_system_controller.h"
#include "engine/anim/particle/ni_particle_info.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/geometry/ni_particles_data.h"

void SurfaceHeightModifier::InitParticle(NiParticleInfo& particle) {
    NiParticleSystemController* controller = GetController();
    auto* target = controller != nullptr ? NiDynamicCast<NiParticles>(controller->GetTarget()) : nullptr;
    auto* data = target != nullptr ? NiDynamicCast<NiParticlesData>(target->GetModelData()) : nullptr;
    // Without vertices, or with an index past the array, the write is skipped.
    if (data != nullptr && data->GetVertices() != nullptr && particle.m_usVertex < data->GetVertexCount()) {
        data->GetVertices()[particle.m_usVertex].z = height_;
    }
    NiParticleModifier::InitParticle(particle);
}
