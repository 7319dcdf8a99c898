#pragma once

#include <cstdint>

#include "engine/core/object/ni_object.h"

class NiPixelData;

// A small summary of an image: a picture of at most 32 x 32 pixels of 16
// bits and the minimum, mean and maximum colour.
class NiTextureThumbnail : public NiObject {
    NI_DECLARE_CLASS(NiTextureThumbnail);

public:
    static constexpr uint32_t kMaxSide = 32;
    enum AlphaKind : uint32_t { ALPHA_NONE = 0, ALPHA_BINARY = 1, ALPHA_GRADED = 4 };

    // Null pixel data, or pixel data that cannot be summarised, give the
    // defaults: a mid-grey pixel and the full range.
    explicit NiTextureThumbnail(const NiPixelData* pkPixelData);

    NiObject* MakeCopy(NiCopyContext& kContext) const override;

    const float* GetMinColor() const { return m_afMin; }
    const float* GetMeanColor() const { return m_afMean; }
    const float* GetMaxColor() const { return m_afMax; }
    uint32_t GetWidth() const { return m_uiWidth; }
    uint32_t GetHeight() const { return m_uiHeight; }
    float GetWidthF() const { return m_fWidth; }
    float GetHeightF() const { return m_fHeight; }
    uint32_t GetAlphaKind() const { return m_uiAlphaKind; }
    uint16_t GetPixel(uint32_t uiX, uint32_t uiY) const
    {
        return uiX < kMaxSide && uiY < kMaxSide ? m_ausPixels[uiY][uiX] : 0;
    }

private:
    NiTextureThumbnail() = default;
    void SetDefaults();
    bool Build(const NiPixelData& kRgba);

    float m_afMin[4] = {};
    float m_afMean[4] = {};
    float m_afMax[4] = {};
    uint32_t m_uiWidth = 1;
    uint32_t m_uiHeight = 1;
    float m_fWidth = 1.0f;
    float m_fHeight = 1.0f;
    uint32_t m_uiAlphaKind = ALPHA_NONE;
    uint16_t m_ausPixels[kMaxSide][kMaxSide] = {};
};
