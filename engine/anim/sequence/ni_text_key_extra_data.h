#pragma once

#include <vector>

#include "engine/core/extra/ni_extra_data.h"
#include "engine/core/extra/ni_text_key.h"

// Timed text labels of an animation (the start and end of a cycle, the
// moment a foot lands).
class NiTextKeyExtraData : public NiExtraData {
    NI_DECLARE_CLASS(NiTextKeyExtraData);
    NI_DECLARE_CREATE;

public:
    NiTextKeyExtraData() = default;
    ~NiTextKeyExtraData() override = default;

    uint32_t GetNumKeys() const { return static_cast<uint32_t>(m_kKeys.size()); }
    const std::vector<NiTextKey>& GetKeys() const { return m_kKeys; }
    void SetKeys(std::vector<NiTextKey> kKeys) { m_kKeys = std::move(kKeys); }

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    std::vector<NiTextKey> m_kKeys;
};
