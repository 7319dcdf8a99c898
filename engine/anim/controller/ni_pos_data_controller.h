#pragma once

#include "engine/anim/keys/ni_pos_data.h"
#include "engine/core/controller/ni_time_controller.h"
#include "engine/core/math/ni_color.h"

// Base of the colour controllers that read RGB colours from position keys:
// a 16-bit field of their own, the keys and the colour captured for blending.
class NiPosDataController : public NiTimeController {
public:
    NiPosData* GetPosData() const { return m_spPosData; }
    void SetPosData(NiPosData* pkData);
    // Replaces the keys (making empty data first) and takes the key range
    // from the first and last key.
    void SetKeys(NiPosKeys kKeys);
    const NiPosKeys* GetKeys() const { return m_spPosData ? &m_spPosData->GetKeys() : nullptr; }

    void InsertBoundaryKeys(float fBegin, float fEnd) override;
    bool SupportsSequences() const override;
    NiTimeController* CreateSubController(float fBegin, float fEnd, bool bLoop) override;

    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void Describe(NiTextList& kTexts) const override;

protected:
    // The bits of the field read from the flag word of files older than
    // 10.0.1.2, and the bits compared.
    NiPosDataController(uint16_t usOldFieldMask, uint16_t usComparedMask)
        : m_usOldFieldMask(usOldFieldMask), m_usComparedMask(usComparedMask)
    {
    }
    void CopyInto(NiPosDataController* pkCopy, NiCopyContext& kContext) const;
    // The keyed colour at the last scaled time, each component clamped to
    // [0, 1]; false without keys.
    bool ColorAtScaledTime(NiColor& kColor);
    static NiColor Blend(const NiColor& kSaved, const NiColor& kNew, float fWeight);

    uint16_t m_usField = 0;
    uint32_t m_uiHint = 0;
    ObjectRef<NiPosData> m_spPosData;
    NiColor m_kSavedColor;

private:
    uint16_t m_usOldFieldMask;
    uint16_t m_usComparedMask;
};
