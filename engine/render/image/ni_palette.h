#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/object/ni_object.h"

// What the renderer keeps for a palette.
class NiPaletteRendererData {
public:
    virtual ~NiPaletteRendererData() = default;
};

// The colours that palettized layouts index: entries of red, green, blue and
// alpha bytes.
class NiPalette : public NiObject {
    NI_DECLARE_CLASS(NiPalette);
    NI_DECLARE_CREATE;

public:
    struct Entry {
        uint8_t m_ucRed;
        uint8_t m_ucGreen;
        uint8_t m_ucBlue;
        uint8_t m_ucAlpha;
    };

    // No entries, count 0, revision 1.
    NiPalette();
    NiPalette(bool bAlpha, uint32_t uiEntries, const Entry* pkEntries);
    explicit NiPalette(const NiPalette& kOther);
    ~NiPalette() override;

    // Takes the other's alpha flag and entries; revision back to 1.
    void SetEntries(const NiPalette& kOther);

    bool GetAlpha() const { return m_bAlpha; }
    void SetAlpha(bool bAlpha) { m_bAlpha = bAlpha; }
    uint32_t GetNumEntries() const { return m_uiEntries; }
    const Entry* GetEntries() const { return m_pkEntries.get(); }
    Entry* GetEntries() { return m_pkEntries.get(); }
    uint32_t GetRevisionID() const { return m_uiRevID; }
    void MarkAsChanged() { ++m_uiRevID; }

    NiPaletteRendererData* GetRendererData() const { return m_pkRendererData.get(); }
    void SetRendererData(NiPaletteRendererData* pkData) { m_pkRendererData.reset(pkData); }

    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    void Assign(bool bAlpha, uint32_t uiEntries, const Entry* pkEntries);
    void AnnounceToRenderer();

    bool m_bAlpha = false;
    uint32_t m_uiEntries = 0;
    uint32_t m_uiRevID = 1;
    std::unique_ptr<Entry[]> m_pkEntries;
    std::unique_ptr<NiPaletteRendererData> m_pkRendererData;
};
