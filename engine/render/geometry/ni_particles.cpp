/*
 * Ties particle geometry to its data class and to the renderer's particle drawing. Effect sets
 * pass through the same filter as those of lines before the base class stores them.
 */
#include "engine/render/geometry/ni_particles.h"

#include "engine/core/light/ni_effect_set.h"
#include "engine/render/geometry/ni_lines.h"
#include "engine/render/geometry/ni_particles_data.h"
#include "engine/render/renderer/ni_renderer.h"

NI_IMPLEMENT_CLASS(NiParticles, NiGeometry)
NI_IMPLEMENT_CREATE(NiParticles)

NiParticles::NiParticles(uint16_t usVertices, NiVec3* pkVertex, NiVec3* pkNormal, NiRGBA* pkColor,
                         NiQuat* pkRotations)
    : NiGeometry(new NiParticlesData(usVertices, pkVertex, pkNormal, pkColor, pkRotations))
{
}

void NiParticles::DrawNow(NiRenderer* pkRenderer)
{
    PrepareDraw(pkRenderer);
    pkRenderer->DrawParticles(this);
}

void NiParticles::ChooseConsistency(bool)
{
    // The argument is ignored: particle data are marked volatile with or without hardware
    // skinning, and an object without data is left alone.
    if (GetModelData()) {
        GetModelData()->SetConsistency(NiGeometryData::VOLATILE);
    }
}

void NiParticles::PushEffectState(NiEffectSet* pkSet)
{
    // Owns a set that the filter may create, until the base call is done.
    ObjectRef<NiEffectSet> spState;
    NiPushLightsOnlyEffectState(pkSet, spState);
    NiGeometry::PushEffectState(spState);
}

NiObject* NiParticles::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiParticles;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiParticles::Describe(NiTextList& kTexts) const
{
    NiGeometry::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiParticles"));
}

const NiClassInfo* NiParticles::DataRecord() const { return &NiParticlesData::ms_kClassInfo; }
