#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/object/ni_describe.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/property/ni_texture_transform.h"

class NiObject;
class NiObjectStream;
class NiTexture;

// One texture map of a texturing property: the texture with its addressing,
// filtering, coordinate set and optional coordinate transform.
class NiTextureSlot {
public:
    enum ClampMode : uint32_t { CLAMP_S_CLAMP_T, CLAMP_S_WRAP_T, WRAP_S_CLAMP_T, WRAP_S_WRAP_T };
    enum FilterMode : uint32_t {
        FILTER_NEAREST,
        FILTER_BILERP,
        FILTER_TRILERP,
        FILTER_NEAREST_MIPNEAREST,
        FILTER_NEAREST_MIPLERP,
        FILTER_BILERP_MIPNEAREST,
    };
    // The names of the clamp and filter modes, in the order of their values.
    static constexpr const char* ms_apcClampNames[] = {"CLAMP_S_CLAMP_T", "CLAMP_S_WRAP_T", "WRAP_S_CLAMP_T",
                                                       "WRAP_S_WRAP_T"};
    static constexpr const char* ms_apcFilterNames[] = {"FILTER_NEAREST",         "FILTER_BILERP",
                                                        "FILTER_TRILERP",         "FILTER_NEAREST_MIPNEAREST",
                                                        "FILTER_NEAREST_MIPLERP", "FILTER_BILERP_MIPNEAREST"};

    NiTextureSlot();
    // Takes a reference to the texture and keeps the transform.
    NiTextureSlot(NiTexture* pkTexture, uint32_t uiTexCoord, uint32_t eClamp = WRAP_S_WRAP_T,
                  uint32_t eFilter = FILTER_BILERP, NiTextureTransform* pkTransform = nullptr);
    NiTextureSlot(const NiTextureSlot& kOther);
    NiTextureSlot& operator=(const NiTextureSlot&) = delete;
    virtual ~NiTextureSlot();

    virtual NiTextureSlot* MakeCopy() const;
    // Records the texture link.
    virtual void Read(NiObjectStream& kStream);
    virtual void Write(NiObjectStream& kStream) const;
    virtual bool Matches(const NiTextureSlot& kOther) const;
    virtual void Describe(NiTextList& kTexts) const;

    NiTexture* GetTexture() const;
    void SetTexture(NiTexture* pkTexture);
    void ResolveTexture(NiObjectStream& kStream);

    uint32_t m_eClamp = WRAP_S_WRAP_T;
    uint32_t m_eFilter = FILTER_NEAREST;
    uint32_t m_uiTexCoord = 0;
    int16_t m_sL = 0;
    int16_t m_sK = -75;
    std::unique_ptr<NiTextureTransform> m_pkTransform;

private:
    ObjectRef<NiTexture> m_spTexture;
};

// The bump map: a map with the luminance scale and offset and the bump
// matrix.
class NiBumpMapSlot : public NiTextureSlot {
public:
    NiBumpMapSlot() = default;
    NiBumpMapSlot(const NiBumpMapSlot& kOther) = default;

    NiTextureSlot* MakeCopy() const override;
    void Read(NiObjectStream& kStream) override;
    void Write(NiObjectStream& kStream) const override;
    bool Matches(const NiTextureSlot& kOther) const override;
    void Describe(NiTextList& kTexts) const override;

    float m_fLumaScale = 1.0f;
    float m_fLumaOffset = 0.0f;
    float m_fBumpMat00 = 0.5f;
    float m_fBumpMat01 = 0.0f;
    float m_fBumpMat10 = 0.0f;
    float m_fBumpMat11 = 0.5f;
};

// A map for shader programs, with its id.
class NiShaderMapSlot : public NiTextureSlot {
public:
    NiShaderMapSlot() = default;
    NiShaderMapSlot(const NiShaderMapSlot& kOther) = default;

    NiTextureSlot* MakeCopy() const override;
    void Read(NiObjectStream& kStream) override;
    void Write(NiObjectStream& kStream) const override;
    bool Matches(const NiTextureSlot& kOther) const override;
    void Describe(NiTextList& kTexts) const override;

    uint32_t m_uiID = 0;
};
