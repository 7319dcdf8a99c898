#pragma once

#include "engine/anim/keys/ni_anim_key.h"
#include "engine/core/object/ni_object.h"

// The transform animation of a scene object: rotation, translation and
// uniform scale key channels. Copies of controllers share one data object.
class NiKeyframeData : public NiObject {
    NI_DECLARE_CLASS(NiKeyframeData);
    NI_DECLARE_CREATE;

public:
    NiKeyframeData() = default;
    ~NiKeyframeData() override = default;

    // An empty array empties the channel.
    void SetRotKeys(NiRotKeys kKeys);
    void SetPosKeys(NiPosKeys kKeys);
    void SetScaleKeys(NiFloatKeys kKeys);

    uint32_t GetNumRotKeys() const { return m_kRotKeys.GetCount(); }
    uint32_t GetNumPosKeys() const { return m_kPosKeys.GetCount(); }
    uint32_t GetNumScaleKeys() const { return m_kScaleKeys.GetCount(); }
    NiRotKeys& GetRotKeys() { return m_kRotKeys; }
    const NiRotKeys& GetRotKeys() const { return m_kRotKeys; }
    const NiPosKeys& GetPosKeys() const { return m_kPosKeys; }
    const NiFloatKeys& GetScaleKeys() const { return m_kScaleKeys; }

    // Keys at the two times in every non-empty channel.
    void AddBoundaryKeys(float fBegin, float fEnd);
    // The earliest first and latest last key time; false without keys.
    bool GetKeyRange(float& fLo, float& fHi) const;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    NiRotKeys m_kRotKeys;
    NiPosKeys m_kPosKeys;
    NiFloatKeys m_kScaleKeys;
};
