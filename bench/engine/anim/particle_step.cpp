// One step of a 1,000-particle system with every modifier and both
// colliders: time per step and heap allocations per step in steady state.

#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "engine/anim/controller/ni_particle_system_controller.h"
#include "engine/anim/particle/ni_gravity.h"
#include "engine/anim/particle/ni_particle_bomb.h"
#include "engine/anim/particle/ni_particle_color_modifier.h"
#include "engine/anim/particle/ni_particle_grow_fade.h"
#include "engine/anim/particle/ni_particle_rotation.h"
#include "engine/anim/particle/ni_planar_collider.h"
#include "engine/anim/particle/ni_spherical_collider.h"
#include "engine/core/scene/ni_node.h"
#include "engine/start/ni_engine_start.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/geometry/ni_particles_data.h"
#include "platform/runtime/crt_rand.h"

namespace {

// Times updates of one particle controller once its system has filled. The node holds the
// particles, the controller emits and moves them, and each modifier and collider joins the
// controller through SetOwner. An untimed loop first steps the system up to its working
// population, and the timed loop then carries on from the same clock. Allocations are counted from
// the end of the filling, so what the growth costs stays out of the figure.
constexpr uint16_t kCapacity = 1001;

void BM_ParticleStep(benchmark::State& kState)
{
    // Comes before the first engine object is made; the block below drops its references before
    // the matching NiStopEngine.
    NiStartEngine();
    {
        // A fixed seed, set before anything is emitted, makes the random spread repeat from run to
        // run.
        CrtSrand(3);
        ObjectRef<NiNode> spRoot = new NiNode;
        // Each array has kCapacity elements, to match the count passed with them.
        ObjectRef<NiParticles> spParticles = new NiParticles(
            kCapacity, new NiVec3[kCapacity], new NiVec3[kCapacity], new NiRGBA[kCapacity], new NiQuat[kCapacity]);
        spRoot->AddChild(spParticles);
        ObjectRef<NiParticleSystemController> spController = new NiParticleSystemController;
        NiParticleSystemController& kController = *spController;
        kController.SetBeginKeyTime(0.0f);
        // The end key, life span and emission stop are all set to a million, far beyond the times
        // the loops reach, so that particles do not age out and the population holds.
        kController.SetEndKeyTime(1.0e6f);
        kController.m_bUseBirthRate = true;
        // At 2000 births a second, a step of 1/60 adds about 33 particles, so the filling takes
        // around 30 steps.
        kController.m_fBirthRate = 2000.0f;
        kController.m_fLifeSpan = 1.0e6f;
        kController.m_fEmitStop = 1.0e6f;
        kController.m_fSpeed = 2.0f;
        kController.m_fSpeedVar = 1.0f;
        kController.m_fDeclinationVar = 1.0f;
        kController.m_fPlanarAngleVar = 3.14f;
        // Gives the emitter equal extents on all three axes, so particles start spread out rather
        // than at one point.
        kController.m_fEmitterWidth = kController.m_fEmitterHeight = kController.m_fEmitterDepth = 1.0f;
        kController.m_bStaticBound = false;
        kController.SetTarget(spParticles);

        ObjectRef<NiParticleGrowFade> spGrow = new NiParticleGrowFade;
        spGrow->m_fGrowTime = 0.5f;
        spGrow->m_fFadeTime = 0.5f;
        spGrow->SetOwner(&kController);
        ObjectRef<NiColorData> spColors = new NiColorData;
        NiColorKeys kKeys;
        kKeys.m_eType = KI_LINEAR;
        kKeys.m_kKeys = {{0, {1, 1, 1, 1}}, {0.5f, {1, 0.5f, 0, 1}}, {1, {0, 0, 0, 0}}};
        spColors->SetKeys(kKeys);
        ObjectRef<NiParticleColorModifier> spColor = new NiParticleColorModifier;
        spColor->SetColorData(spColors);
        spColor->SetOwner(&kController);
        ObjectRef<NiParticleRotation> spRotation = new NiParticleRotation;
        spRotation->m_bRandomInitialAxis = true;
        spRotation->m_fRotationSpeed = 2.0f;
        spRotation->SetOwner(&kController);
        ObjectRef<NiParticleBomb> spBomb = new NiParticleBomb;
        // As long as the controller's own span, so the bomb stays at work through the timed steps.
        spBomb->m_fDuration = 1.0e6f;
        spBomb->m_fDeltaV = 0.1f;
        spBomb->SetOwner(&kController);
        ObjectRef<NiGravity> spGravity = new NiGravity;
        spGravity->m_kDirection = NiVec3(0, 0, -1);
        spGravity->SetOwner(&kController);
        ObjectRef<NiPlanarCollider> spFloor = new NiPlanarCollider;
        // The plane's normal is opposite to gravity's direction, so the pull works against this
        // collider.
        spFloor->m_kPlane = NiPlaneEq(NiVec3::UNIT_Z, -2.0f);
        spFloor->m_kXAxis = NiVec3::UNIT_X;
        spFloor->m_kYAxis = NiVec3::UNIT_Y;
        spFloor->m_fWidth = spFloor->m_fHeight = 100.0f;
        spFloor->m_fBounce = 0.8f;
        spFloor->SetOwner(&kController);
        ObjectRef<NiSphericalCollider> spSphere = new NiSphericalCollider;
        spSphere->SetRadius(20.0f);
        spSphere->SetOwner(&kController);

        // Fill the system, then measure steady steps.
        float fTime = 0.0f;
        // Stops one short of the capacity: with 1001 slots the loop ends once 1000 particles are
        // valid.
        while (kController.GetNumValid() + 1 < kCapacity) {
            fTime += 1.0f / 60.0f;
            kController.Update(fTime);
        }
        uint64_t uiStart = AllocationCount();
        for (auto _ : kState) {
            // Goes on from the time the filling reached; starting again from zero would send the
            // controller's clock backwards.
            fTime += 1.0f / 60.0f;
            kController.Update(fTime);
            benchmark::ClobberMemory();
        }
        // Read after the timed loop, so the counter shows whether the population held at the
        // filled level.
        kState.counters["particles"] = kController.GetNumValid();
        kState.counters["allocs_per_step"] =
            static_cast<double>(AllocationCount() - uiStart) / static_cast<double>(kState.iterations());
    }
    NiStopEngine();
}

}  // namespace

BENCHMARK(BM_ParticleStep)->Unit(benchmark::kMicrosecond);
