/*
 * Turns scaled time into a frame number and puts that frame's texture on one map of the target
 * texturing property. The duration is derived from the seconds per frame and the number of
 * textures, so the setters, loading and copying all end in RefreshDuration, which also moves the
 * upper key time. Textures are streamed as links, so the list and the duration are complete only
 * after ResolveLinks.
 */
#include "engine/anim/controller/ni_flip_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/texture/ni_texture.h"

NI_IMPLEMENT_CLASS(NiFlipController, NiTimeController)
NI_IMPLEMENT_CREATE(NiFlipController)

NiFlipController::NiFlipController() = default;

NiFlipController::~NiFlipController() = default;

NiTexture* NiFlipController::GetTextureAt(uint32_t uiIndex) const
{
    return uiIndex < m_kTextures.size() ? m_kTextures[uiIndex].Get() : nullptr;
}

void NiFlipController::RefreshDuration()
{
    // Four textures at 0.5 seconds each give a duration of 2; with a start time of 1 the upper key
    // time becomes 3.
    m_fDuration = m_fSecsPerFrame * static_cast<float>(m_kTextures.size());
    m_fHiKeyTime = m_fFlipStartTime + m_fDuration;
    // A shorter list can leave the index past its end, so it goes back to the first frame. It is
    // also 0 for an empty list, where no texture stands behind it.
    if (m_uiIndex >= m_kTextures.size())
        m_uiIndex = 0;
}

void NiFlipController::SetTexture(NiTexture* pkTexture, uint32_t uiIndex)
{
    // Slots skipped by the growth hold null but count as frames: setting index 3 on an empty list
    // makes four entries and a duration of four frames.
    if (uiIndex >= m_kTextures.size())
        m_kTextures.resize(uiIndex + 1);
    m_kTextures[uiIndex] = pkTexture;
    RefreshDuration();
}

void NiFlipController::SetFlipStartTime(float fTime)
{
    m_fFlipStartTime = fTime;
    // The lower key time is the origin Update measures frames from, so it has to move together
    // with the start time.
    m_fLoKeyTime = fTime;
    RefreshDuration();
}

void NiFlipController::SetSecsPerFrame(float fSecs)
{
    m_fSecsPerFrame = fSecs;
    RefreshDuration();
}

void NiFlipController::Update(float fTime)
{
    if (SkipUpdate(fTime))
        return;
    uint32_t uiCount = GetTextureCount();
    // Without textures or frame time there is nothing to show.
    if (uiCount == 0 || !(m_fDuration > 0.0f))
        return;
    // With a lower key time of 1, a duration of 2 and four textures, a scaled time of 2.2 gives
    // 0.6 * 4 = 2.4, so frame 2 is shown.
    float fFrame = (m_fLastScaledTime - m_fLoKeyTime) / m_fDuration * static_cast<float>(uiCount);
    // Converting a negative, non-finite or too large float to an unsigned integer is undefined in
    // C++. Times before the start and non-finite results therefore give frame 0, and the cap of
    // 4.0e9 still fits 32 bits.
    uint32_t uiIndex = fFrame > 0.0f && std::isfinite(fFrame) ? static_cast<uint32_t>(std::min(fFrame, 4.0e9f)) : 0;
    // The exact end of the cycle computes a frame equal to the count, which has no texture; the
    // last frame is held instead.
    if (uiIndex >= uiCount)
        uiIndex = uiCount - 1;
    m_uiIndex = uiIndex;
    auto* pkProperty = GetTargetAs<NiTexturingProperty>();
    if (!pkProperty)
        return;
    NiTexture* pkTexture = m_kTextures[uiIndex];
    // Numbers below the map count address the ordinary maps, and from kShaderMapBase on the shader
    // maps, so 1026 means shader map 2. A slot that does not exist is left alone.
    if (m_uiAffectedMap < pkProperty->GetMapCount() && pkProperty->GetMap(m_uiAffectedMap)) {
        pkProperty->GetMap(m_uiAffectedMap)->SetTexture(pkTexture);
    } else if (m_uiAffectedMap >= kShaderMapBase) {
        if (NiTextureSlot* pkMap = pkProperty->GetShaderMap(m_uiAffectedMap - kShaderMapBase))
            pkMap->SetTexture(pkTexture);
    }
}

bool NiFlipController::TargetIsValid() const
{
    return GetTargetAs<NiTexturingProperty>() != nullptr;
}

NiObject* NiFlipController::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiFlipController;
    CopyInto(pkCopy, kContext);
    pkCopy->m_uiAffectedMap = m_uiAffectedMap;
    pkCopy->m_fFlipStartTime = m_fFlipStartTime;
    pkCopy->m_fLoKeyTime = m_fFlipStartTime;
    pkCopy->m_fSecsPerFrame = m_fSecsPerFrame;
    // Only the list is duplicated; its references point to the same texture objects as the
    // original's. The current index is not carried over, so the copy reports frame 0 until its
    // first update.
    pkCopy->m_kTextures = m_kTextures;
    pkCopy->RefreshDuration();
    return pkCopy;
}

void NiFlipController::ReadBody(NiObjectStream& kStream)
{
    NiTimeController::ReadBody(kStream);
    kStream.Read(m_uiAffectedMap);
    kStream.Read(m_fFlipStartTime);
    kStream.Read(m_fSecsPerFrame);
    kStream.ReadLinkList();
}

void NiFlipController::ResolveLinks(NiObjectStream& kStream)
{
    NiTimeController::ResolveLinks(kStream);
    // Links come back in the order they were read, so the base class must take its own before the
    // texture count is asked for.
    uint32_t uiCount = kStream.NextLinkCount();
    m_kTextures.assign(uiCount, nullptr);
    for (uint32_t i = 0; i < uiCount; ++i)
        m_kTextures[i] = kStream.NextLinkedAs<NiTexture>("a flip controller's texture is not a texture");
    // The number of textures is known only now, so the duration could not be worked out in
    // ReadBody.
    RefreshDuration();
}

void NiFlipController::DetachLinks()
{
    NiTimeController::DetachLinks();
    m_kTextures.clear();
}

bool NiFlipController::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiTimeController::EnlistLinked(kStream))
        return false;
    for (const auto& spTexture : m_kTextures)
        if (spTexture)
            spTexture->EnlistLinked(kStream);
    return true;
}

void NiFlipController::WriteBody(NiObjectStream& kStream) const
{
    NiTimeController::WriteBody(kStream);
    kStream.Write(m_uiAffectedMap);
    kStream.Write(m_fFlipStartTime);
    kStream.Write(m_fSecsPerFrame);
    // The count goes before the links, and null entries are written too, so each texture keeps its
    // frame position after loading.
    kStream.Write(GetTextureCount());
    for (const auto& spTexture : m_kTextures)
        kStream.WriteLink(spTexture);
}

bool NiFlipController::Matches(const NiObject* pkOther) const
{
    if (!NiTimeController::Matches(pkOther))
        return false;
    const auto* o = static_cast<const NiFlipController*>(pkOther);
    return m_uiAffectedMap == o->m_uiAffectedMap && m_fFlipStartTime == o->m_fFlipStartTime &&
           m_fDuration == o->m_fDuration && m_fSecsPerFrame == o->m_fSecsPerFrame;
}

void NiFlipController::Describe(NiTextList& kTexts) const
{
    NiTimeController::Describe(kTexts);
    kTexts.Add(NiDescribeHeader(GetClassName()));
}
