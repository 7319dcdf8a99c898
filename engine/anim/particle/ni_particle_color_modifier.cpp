/*
 * Colours each particle by sampling colour keys at the fraction of its life already lived. The
 * first and last key times are cached whenever the colour data is set, and Update clamps its
 * sample time to that range. Copying and link resolving both go through SetColorData, which keeps
 * the cache in step with the data. Keys edited in place afterwards need a call to RefreshKeyRange.
 */
#include "engine/anim/particle/ni_particle_color_modifier.h"

#include <algorithm>

#include "engine/anim/controller/ni_particle_system_controller.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_particles_data.h"

NI_IMPLEMENT_CLASS(NiParticleColorModifier, NiParticleModifier)
NI_IMPLEMENT_CREATE(NiParticleColorModifier)

namespace {

float Clamp01(float f) { return std::min(std::max(f, 0.0f), 1.0f); }

}  // namespace

void NiParticleColorModifier::SetColorData(NiColorData* pkData)
{
    m_spColorData = pkData;
    RefreshKeyRange();
}

// Takes the front and back keys as the range, so the keys must be in ascending time order. Without
// keys the range is 0 to 0.
void NiParticleColorModifier::RefreshKeyRange()
{
    m_fFirstKeyTime = m_fLastKeyTime = 0.0f;
    if (m_spColorData && m_spColorData->GetNumKeys() > 0) {
        m_fFirstKeyTime = m_spColorData->GetKeys().m_kKeys.front().m_fTime;
        m_fLastKeyTime = m_spColorData->GetKeys().m_kKeys.back().m_fTime;
    }
}

bool NiParticleColorModifier::Update(float fTime, NiParticleInfo& kParticle)
{
    NiParticlesData* pkData = GetParticleData();
    if (pkData && pkData->GetColors() && m_spColorData && m_spColorData->GetNumKeys() > 0 &&
        kParticle.m_usVertex < pkData->GetVertexCount()) {
        // An age of 1 in a life span of 4 samples at 0.25; if the first key lies at 0.5, the
        // sample moves up to 0.5.
        float fX = kParticle.m_fAge / kParticle.m_fLifeSpan;
        fX = std::min(std::max(fX, m_fFirstKeyTime), m_fLastKeyTime);
        NiRGBA kColor = NiKeyValueAt(fX, m_spColorData->GetKeys());
        // Each channel is clamped on its own, so key values outside 0 to 1 never reach the vertex
        // colours.
        pkData->GetColors()[kParticle.m_usVertex] = {Clamp01(kColor.r), Clamp01(kColor.g), Clamp01(kColor.b),
                                                     Clamp01(kColor.a)};
    }
    return NiParticleModifier::Update(fTime, kParticle);
}

NiObject* NiParticleColorModifier::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiParticleColorModifier;
    CopyInto(pkCopy, kContext);
    // The copy refers to the same colour data object, and the call also fills the copy's key
    // range.
    pkCopy->SetColorData(m_spColorData);
    return pkCopy;
}

void NiParticleColorModifier::ReadBody(NiObjectStream& kStream)
{
    NiParticleModifier::ReadBody(kStream);
    kStream.ReadLink();
}

void NiParticleColorModifier::ResolveLinks(NiObjectStream& kStream)
{
    NiParticleModifier::ResolveLinks(kStream);
    // The base class must take its own links first, since links come back in the order ReadBody
    // read them.
    SetColorData(kStream.NextLinkedAs<NiColorData>("a particle colour modifier's data is not colour data"));
}

bool NiParticleColorModifier::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiParticleModifier::EnlistLinked(kStream))
        return false;
    if (m_spColorData)
        m_spColorData->EnlistLinked(kStream);
    return true;
}

void NiParticleColorModifier::WriteBody(NiObjectStream& kStream) const
{
    NiParticleModifier::WriteBody(kStream);
    kStream.WriteLink(m_spColorData);
}

bool NiParticleColorModifier::Matches(const NiObject* pkOther) const
{
    if (!NiParticleModifier::Matches(pkOther))
        return false;
    const NiColorData* pkOtherData = static_cast<const NiParticleColorModifier*>(pkOther)->m_spColorData;
    return NiObjectsMatch(m_spColorData, pkOtherData);
}
