/*
 * Makes the particle classes known to the class factory under their names and takes them out
 * again. Start and stop walk the same table, so a class added there is covered by both. The
 * modifier and collider base classes are not listed, as they declare no create function.
 */
#include "engine/anim/particle/ni_particle_library.h"

#include "engine/anim/controller/ni_particle_system_controller.h"
#include "engine/anim/particle/ni_gravity.h"
#include "engine/anim/particle/ni_particle_bomb.h"
#include "engine/anim/particle/ni_particle_color_modifier.h"
#include "engine/anim/particle/ni_particle_grow_fade.h"
#include "engine/anim/particle/ni_particle_mesh_modifier.h"
#include "engine/anim/particle/ni_particle_rotation.h"
#include "engine/anim/particle/ni_planar_collider.h"
#include "engine/anim/particle/ni_spherical_collider.h"
#include "engine/core/stream/ni_class_factory.h"

namespace {

// Ties the name given to the factory to the function that creates the object.
struct ClassEntry {
    const char* m_pcName;
    NiClassFactory::CreateFunction m_pfnCreate;
};

// In registration order.
const ClassEntry gakClasses[] = {
    {"NiGravity", NiGravity::CreateObject},
    {"NiParticleBomb", NiParticleBomb::CreateObject},
    {"NiParticleColorModifier", NiParticleColorModifier::CreateObject},
    {"NiParticleGrowFade", NiParticleGrowFade::CreateObject},
    {"NiParticleMeshModifier", NiParticleMeshModifier::CreateObject},
    {"NiParticleRotation", NiParticleRotation::CreateObject},
    {"NiParticleSystemController", NiParticleSystemController::CreateObject},
    {"NiPlanarCollider", NiPlanarCollider::CreateObject},
    {"NiSphericalCollider", NiSphericalCollider::CreateObject},
};

// A flag and not a counter: after two starts, a single stop unregisters the classes.
bool gbStarted = false;

}  // namespace

void NiParticleLibraryStart()
{
    if (gbStarted)
        return;
    gbStarted = true;
    for (const ClassEntry& kEntry : gakClasses)
        NiClassFactory::Register(kEntry.m_pcName, kEntry.m_pfnCreate);
}

void NiParticleLibraryStop()
{
    // A stop without a start does nothing, so names this library has not registered are left
    // alone.
    if (!gbStarted)
        return;
    gbStarted = false;
    for (const ClassEntry& kEntry : gakClasses)
        NiClassFactory::Unregister(kEntry.m_pcName);
}
