#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/object/ni_object.h"
#include "engine/render/image/ni_palette.h"
#include "engine/render/image/ni_pixel_layout.h"

// One image: a pixel layout, an optional palette and one byte block holding a
// chain of mipmap levels, level 0 first.
class NiPixelData : public NiObject {
    NI_DECLARE_CLASS(NiPixelData);
    NI_DECLARE_CREATE;

public:
    static constexpr uint32_t kMaxLevels = 16;

    // Empty, for the stream.
    NiPixelData();
    // Levels 0 means the full chain; more than 16 are cut to 16. The pixel
    // bytes are left as allocated (zero).
    NiPixelData(uint32_t uiWidth, uint32_t uiHeight, const NiPixelLayout& kLayout, uint32_t uiLevels = 1);
    // The same with the pixel bytes left unset, for a maker that writes every
    // one of them.
    struct LeftUnset {};
    NiPixelData(uint32_t uiWidth, uint32_t uiHeight, const NiPixelLayout& kLayout, uint32_t uiLevels, LeftUnset);
    explicit NiPixelData(const NiPixelData& kOther);
    ~NiPixelData() override;

    // Address of a pixel; null for block-compressed kinds and for a level or
    // position outside the image. 4-bit layouts yield the level's first byte.
    uint8_t* PixelAt(uint32_t uiX, uint32_t uiY, uint32_t uiLevel = 0);
    const uint8_t* PixelAt(uint32_t uiX, uint32_t uiY, uint32_t uiLevel = 0) const;

    bool IsCompressed() const { return m_kLayout.IsCompressed(); }
    bool IsPalettized() const { return m_kLayout.IsPalettized(); }

    uint32_t GetWidth(uint32_t uiLevel = 0) const { return uiLevel < m_uiLevels ? m_puiWidth[uiLevel] : 0; }
    uint32_t GetHeight(uint32_t uiLevel = 0) const { return uiLevel < m_uiLevels ? m_puiHeight[uiLevel] : 0; }
    uint32_t GetNumMipmapLevels() const { return m_uiLevels; }
    uint32_t GetBytesPerPixel() const { return m_uiBytesPerPixel; }
    // Offset of a level; the offset of the level count is the total size.
    uint32_t GetOffset(uint32_t uiLevel) const { return uiLevel <= m_uiLevels ? m_puiOffset[uiLevel] : 0; }
    uint32_t GetSizeInBytes(uint32_t uiLevel) const
    {
        return uiLevel < m_uiLevels ? m_puiOffset[uiLevel + 1] - m_puiOffset[uiLevel] : 0;
    }
    uint32_t GetTotalSizeInBytes() const { return m_puiOffset[m_uiLevels]; }
    uint8_t* GetPixels(uint32_t uiLevel = 0) { return m_pucPixels.get() + GetOffset(uiLevel); }
    const uint8_t* GetPixels(uint32_t uiLevel = 0) const { return m_pucPixels.get() + GetOffset(uiLevel); }

    const NiPixelLayout& GetPixelLayout() const { return m_kLayout; }
    NiPalette* GetPalette() const { return m_spPalette; }
    void SetPalette(NiPalette* pkPalette) { m_spPalette = pkPalette; }
    uint32_t GetRevisionID() const { return m_uiRevID; }
    // A change anywhere.
    void MarkAsChanged();
    // A change within the rectangle of level 0, right and bottom excluded.
    struct Rect {
        uint32_t left = 0;
        uint32_t top = 0;
        uint32_t right = 0;
        uint32_t bottom = 0;
    };
    void MarkAsChanged(const Rect& kRect);
    // For the one who took the pixels at revision uiRevision: the rectangle
    // of level 0 holding every change since, after which changes count
    // anew; false when a change anywhere came since (or before the last
    // taking), which has the pixels taken whole.
    bool TakeChangedRect(uint32_t uiRevision, Rect& kRect);

    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void Describe(NiTextList& kTexts) const override;

private:
    // The pixel block comes from calloc when zeroed: a large block is then
    // fresh zero pages that cost nothing until written.
    struct FreeBytes {
        void operator()(uint8_t* pucBytes) const;
    };

    void Allocate(uint32_t uiLevels, uint32_t uiTotalBytes, bool bZero = true);
    void Shape(uint32_t uiWidth, uint32_t uiHeight, uint32_t uiLevels, bool bZero);

    NiPixelLayout m_kLayout;
    ObjectRef<NiPalette> m_spPalette;
    std::unique_ptr<uint8_t[], FreeBytes> m_pucPixels;
    std::unique_ptr<uint32_t[]> m_puiWidth;
    std::unique_ptr<uint32_t[]> m_puiHeight;
    std::unique_ptr<uint32_t[]> m_puiOffset;
    uint32_t m_uiLevels = 0;
    uint32_t m_uiBytesPerPixel = 0;
    uint32_t m_uiRevID = 1;
    // The changes since revision m_uiRectFrom all lie within m_kChanged.
    uint32_t m_uiRectFrom = 1;
    Rect m_kChanged;
};
