#pragma once

#include <vector>

#include "engine/anim/keys/ni_anim_key.h"
#include "engine/core/object/ni_object.h"

// Visibility keys: shown or hidden from each key time on. Copies of
// controllers share the object.
class NiVisData : public NiObject {
    NI_DECLARE_CLASS(NiVisData);
    NI_DECLARE_CREATE;

public:
    NiVisData() = default;
    ~NiVisData() override = default;

    uint32_t GetNumKeys() const { return static_cast<uint32_t>(m_kKeys.size()); }
    const std::vector<NiBoolKey>& GetKeys() const { return m_kKeys; }
    void SetKeys(std::vector<NiBoolKey> kKeys) { m_kKeys = std::move(kKeys); }
    void InsertBoundaryKeys(float fBegin, float fEnd);

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    std::vector<NiBoolKey> m_kKeys;
};
