#pragma once

#include <cstdint>

#include "engine/core/object/ni_object.h"
#include "engine/core/object/object_ref.h"

class NiPixelData;
class NiPixelLayout;

// The layout of a default-made image element: 8-bit palettized.
struct PixelLayoutDesc {
    static void InitDefault(NiPixelLayout& kLayout);
};

// A counted holder of one pixel buffer that the interface composes into.
class UIImageElement : public NiObject {
public:
    // 2 by 2 pixels in the default layout, no palette.
    UIImageElement();
    // The engine's standard layout of the kind; a palettized one gets a
    // palette of 256 zero entries.
    UIImageElement(int iKind, uint32_t uiWidth, uint32_t uiHeight);
    explicit UIImageElement(NiPixelData* pkPixels);
    ~UIImageElement() override;

    // Reads an image file. Without convert the pixels become what was read
    // (none on failure); with convert a palettized image is turned into
    // 24-bit pixels and a failed read leaves the image unchanged.
    static bool Load(const char* pcFileName, UIImageElement& kImage, bool bConvert);

    uint8_t* PixelAt(uint32_t uiX, uint32_t uiY);
    // Zero bytes in the rectangle; a right or bottom of 0 means the image's
    // width or height.
    void ClearRect(uint32_t uiLeft, uint32_t uiTop, uint32_t uiRight, uint32_t uiBottom);
    // The 256 four-byte palette entries, or none.
    uint8_t* GetPaletteEntries() const;
    static void CopyPalette(const UIImageElement& kFrom, UIImageElement& kTo);

    NiPixelData* GetPixels() const { return m_spPixels; }
    void SetPixels(NiPixelData* pkPixels);
    uint32_t GetWidth() const;
    uint32_t GetHeight() const;

private:
    ObjectRef<NiPixelData> m_spPixels;
};
