/*
 * Connects line geometry to its data class, to the renderer's line drawing and to the effect
 * state. An offered effect set first goes through NiPushLightsOnlyEffectState, and the base class
 * then receives the set which that function chose.
 */
#include "engine/render/geometry/ni_lines.h"

#include "engine/core/light/ni_effect_set.h"
#include "engine/core/light/ni_light.h"
#include "engine/render/geometry/ni_lines_data.h"
#include "engine/render/renderer/ni_renderer.h"

NI_IMPLEMENT_CLASS(NiLines, NiGeometry)
NI_IMPLEMENT_CREATE(NiLines)

NiLines::NiLines(uint16_t usVertices, NiVec3* pkVertex, NiRGBA* pkColor, NiPoint2* pkTexture,
                 uint16_t usNumTextureSets, uint16_t usNBTFlags, uint8_t* pucFlags)
    : NiGeometry(new NiLinesData(usVertices, pkVertex, pkColor, pkTexture, usNumTextureSets, usNBTFlags, pucFlags))
{
}

void NiLines::DrawNow(NiRenderer* pkRenderer)
{
    PrepareDraw(pkRenderer);
    pkRenderer->DrawLines(this);
}

void NiLines::PushEffectState(NiEffectSet* pkSet)
{
    // The local reference keeps a newly built set alive until the base call has returned.
    ObjectRef<NiEffectSet> spState;
    NiPushLightsOnlyEffectState(pkSet, spState);
    NiGeometry::PushEffectState(spState);
}

NiObject* NiLines::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiLines;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiLines::Describe(NiTextList& kTexts) const
{
    NiGeometry::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiLines"));
}

const NiClassInfo* NiLines::DataRecord() const { return &NiLinesData::ms_kClassInfo; }

void NiPushLightsOnlyEffectState(NiEffectSet* pkSet, ObjectRef<NiEffectSet>& spState)
{
    NiEffectSet* pkLast = NiEffectSet::GetLastShared();
    // A null set or one without texture effects needs no filtering, so it is passed on as it is
    // and no new set is allocated.
    if (!pkSet || !pkSet->HasTextureEffects() || (pkLast && pkLast->Equals(*pkSet))) {
        spState = pkSet;
        return;
    }
    // The lights go into a fresh set, which leaves the offered one unchanged for its other users.
    NiEffectSet* pkLights = new NiEffectSet;
    for (NiLight* pkLight : pkSet->GetLights()) {
        pkLights->Add(pkLight);
    }
    spState = pkLights;
}
