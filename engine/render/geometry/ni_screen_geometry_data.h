#pragma once

#include <memory>
#include <vector>

#include "engine/render/geometry/ni_tri_shape_data.h"

// Triangle data of screen-space geometry, also carrying screen elements:
// small vertex sets of 2-D positions, colours and texture coordinates.
class NiScreenGeometryData : public NiTriShapeData {
    NI_DECLARE_CLASS(NiScreenGeometryData);
    NI_DECLARE_CREATE;

public:
    struct Element {
        uint16_t m_usVertices = 0;
        uint16_t m_usTextureSets = 0;
        std::vector<NiPoint2> m_kPositions;
        std::vector<NiRGBA> m_kColors;
        std::vector<NiPoint2> m_kTextures;

        bool operator==(const Element&) const = default;
    };

    NiScreenGeometryData() = default;
    ~NiScreenGeometryData() override = default;

    bool GetPixelAccurate() const { return m_bPixelAccurate; }
    void SetPixelAccurate(bool bAccurate) { m_bPixelAccurate = bAccurate; }
    // An element without vertices takes an empty slot.
    void AddElement(const Element& kElement)
    {
        m_kElements.push_back(kElement.m_usVertices ? std::make_unique<Element>(kElement) : nullptr);
    }
    uint32_t GetElementSlots() const { return static_cast<uint32_t>(m_kElements.size()); }
    const Element* GetElement(uint32_t uiSlot) const { return m_kElements[uiSlot].get(); }
    void RemoveAllElements() { m_kElements.clear(); }

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    void ReadBody(NiObjectStream& kStream) override;
    void WriteBody(NiObjectStream& kStream) const override;
    bool Matches(const NiObject* pkOther) const override;
    void Describe(NiTextList& kTexts) const override;

private:
    void ReadOldTriangles(NiObjectStream& kStream);

    bool m_bPixelAccurate = false;
    std::vector<std::unique_ptr<Element>> m_kElements;
};
