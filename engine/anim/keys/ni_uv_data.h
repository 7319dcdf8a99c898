#pragma once

#include "engine/anim/keys/ni_anim_key.h"
#include "engine/core/object/ni_object.h"

// Texture-coordinate animation keys: U offset, V offset, U tiling and V
// tiling, and the values last applied to the geometry.
class NiUVData : public NiObject {
    NI_DECLARE_CLASS(NiUVData);
    NI_DECLARE_CREATE;

public:
    enum Channel : uint32_t { U_OFFSET = 0, V_OFFSET = 1, U_TILING = 2, V_TILING = 3 };

    NiUVData() = default;
    ~NiUVData() override = default;

    const NiFloatKeys& GetKeys(Channel eChannel) const { return m_akKeys[eChannel]; }
    NiFloatKeys& GetKeys(Channel eChannel) { return m_akKeys[eChannel]; }
    void SetKeys(Channel eChannel, NiFloatKeys kKeys) { m_akKeys[eChannel] = std::move(kKeys); }
    void ResetApplied();

    // Values last applied (offsets 0, tilings 1 by default).
    float m_afApplied[4] = {0.0f, 0.0f, 1.0f, 1.0f};

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    NiFloatKeys m_akKeys[4];
};
