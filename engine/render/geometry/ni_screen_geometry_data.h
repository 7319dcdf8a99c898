#pragma once

#include <vector>

#include "engine/render/geometry/ni_screen_geometry_element.h"
#include "engine/render/geometry/ni_tri_shape_data.h"

// Triangle data of screen-space geometry, also carrying screen elements:
// small vertex sets of 2-D positions, colours and texture coordinates.
class NiScreenGeometryData : public NiTriShapeData {
    NI_DECLARE_CLASS(NiScreenGeometryData);
    NI_DECLARE_CREATE;

public:
    NiScreenGeometryData() = default;
    ~NiScreenGeometryData() override;

    // The class-wide pool of element records, from the engine's main library
    // start-up to its shut-down.
    static void CreateElementPool();
    static void DestroyElementPool();

    bool GetPixelAccurate() const { return m_bPixelAccurate; }
    void SetPixelAccurate(bool bAccurate) { m_bPixelAccurate = bAccurate; }
    // Appends an element holding the given heap arrays (new[]) or none; an
    // element without vertices takes an empty slot and its arrays are freed.
    void AddElement(uint16_t usVertices, NiPoint2* pkPositions, NiRGBA* pkColors, NiPoint2* pkTextures,
                    uint16_t usTextureSets);
    uint32_t GetElementSlots() const { return static_cast<uint32_t>(m_kElements.size()); }
    // The element of a slot, null for an empty slot.
    const NiScreenGeometryElement* GetElement(uint32_t uiSlot) const { return m_kElements[uiSlot]; }
    // Empties every element and gives its record back to the pool.
    void RemoveAllElements();

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    void ReadOldTriangles(NiObjectStream& kStream);

    bool m_bPixelAccurate = false;
    std::vector<NiScreenGeometryElement*> m_kElements;
};
