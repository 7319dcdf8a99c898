/*
 * Scales particles through the size array of the particle data: up from almost nothing after
 * birth, and down again before death. Update works out a grow and a fade factor from the
 * particle's age, stores the smaller one and passes the particle on along the chain. The size is
 * overwritten on each update, not multiplied.
 */
#include "engine/anim/particle/ni_particle_grow_fade.h"

#include <algorithm>

#include "engine/anim/controller/ni_particle_system_controller.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_particles_data.h"

NI_IMPLEMENT_CLASS(NiParticleGrowFade, NiParticleModifier)
NI_IMPLEMENT_CREATE(NiParticleGrowFade)

bool NiParticleGrowFade::Update(float fTime, NiParticleInfo& kParticle)
{
    NiParticlesData* pkData = GetParticleData();
    if (pkData && pkData->GetSizes() && kParticle.m_usVertex < pkData->GetVertexCount()) {
        float fGrow = 1.0f;
        // Only generation 0 grows; spawned children start at full size. With a grow time of 2, an
        // age of 0.5 gives 0.25.
        if (kParticle.m_usGeneration == 0 && kParticle.m_fAge < m_fGrowTime)
            fGrow = kParticle.m_fAge / m_fGrowTime;
        float fFade = 1.0f;
        float fLeft = kParticle.m_fLifeSpan - kParticle.m_fAge;
        // Only the last spawn generation fades. With a life span of 5, an age of 4.5 and a fade
        // time of 2, 0.5 is left and the factor is 0.25. The controller is not null here, since
        // the particle data came from it.
        if (kParticle.m_usGeneration == m_pkController->m_usNumSpawnGenerations && fLeft < m_fFadeTime)
            fFade = fLeft / m_fFadeTime;
        // The floor keeps the size above zero at birth, and also when the age has passed the life
        // span.
        pkData->GetSizes()[kParticle.m_usVertex] = std::max(std::min(fGrow, fFade), 0.0001f);
    }
    return NiParticleModifier::Update(fTime, kParticle);
}

NiObject* NiParticleGrowFade::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiParticleGrowFade;
    CopyInto(pkCopy, kContext);
    pkCopy->m_fGrowTime = m_fGrowTime;
    pkCopy->m_fFadeTime = m_fFadeTime;
    return pkCopy;
}

void NiParticleGrowFade::ReadBody(NiObjectStream& kStream)
{
    NiParticleModifier::ReadBody(kStream);
    kStream.Read(m_fGrowTime);
    kStream.Read(m_fFadeTime);
}

void NiParticleGrowFade::WriteBody(NiObjectStream& kStream) const
{
    NiParticleModifier::WriteBody(kStream);
    kStream.Write(m_fGrowTime);
    kStream.Write(m_fFadeTime);
}

bool NiParticleGrowFade::Matches(const NiObject* pkOther) const
{
    if (!NiParticleModifier::Matches(pkOther))
        return false;
    const auto* o = static_cast<const NiParticleGrowFade*>(pkOther);
    return m_fGrowTime == o->m_fGrowTime && m_fFadeTime == o->m_fFadeTime;
}
