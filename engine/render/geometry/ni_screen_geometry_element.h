#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_point2.h"

// One screen element of screen geometry: a small vertex set of 2-D positions,
// colours and texture coordinates. The record owns its three arrays; a count
// and the arrays sized by it belong together.
class NiScreenGeometryElement {
public:
    NiScreenGeometryElement() = default;
    NiScreenGeometryElement(const NiScreenGeometryElement&) = delete;
    NiScreenGeometryElement& operator=(const NiScreenGeometryElement&) = delete;
    virtual ~NiScreenGeometryElement() = default;

    // Takes the given heap arrays (new[]) or none. A new vertex count frees
    // all three stored arrays first; then each stored array that differs from
    // the given one is freed and the given one kept (the texture coordinates
    // also when only the set count differs). Equal arguments change nothing.
    void SetArrays(uint16_t usVertices, NiPoint2* pkPositions, NiRGBA* pkColors, NiPoint2* pkTextures,
                   uint16_t usTextureSets);

    uint16_t GetVertexCount() const { return m_usVertices; }
    uint16_t GetTextureSets() const { return m_usTextureSets; }
    const NiPoint2* GetPositions() const { return m_pkPositions.get(); }
    const NiRGBA* GetColors() const { return m_pkColors.get(); }
    // Vertex count x texture-set count points, set after set.
    const NiPoint2* GetTextures() const { return m_pkTextures.get(); }

private:
    uint16_t m_usVertices = 0;
    uint16_t m_usTextureSets = 0;
    std::unique_ptr<NiPoint2[]> m_pkPositions;
    std::unique_ptr<NiRGBA[]> m_pkColors;
    std::unique_ptr<NiPoint2[]> m_pkTextures;
};
