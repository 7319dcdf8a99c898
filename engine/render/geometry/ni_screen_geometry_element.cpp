/*
 * Replaces an element's vertex count and arrays together, taking ownership of what it is given.
 */
#include "engine/render/geometry/ni_screen_geometry_element.h"

void NiScreenGeometryElement::SetArrays(uint16_t usVertices, NiPoint2* pkPositions, NiRGBA* pkColors,
                                        NiPoint2* pkTextures, uint16_t usTextureSets)
{
    if (usVertices != m_usVertices) {
        m_pkPositions.reset();
        m_pkColors.reset();
        m_pkTextures.reset();
        m_usVertices = usVertices;
    }
    // Resetting a unique_ptr to the pointer it already holds would free the array and leave it
    // dangling, so an equal pointer is passed over.
    if (pkPositions != m_pkPositions.get())
        m_pkPositions.reset(pkPositions);
    if (pkColors != m_pkColors.get())
        m_pkColors.reset(pkColors);
    if (pkTextures != m_pkTextures.get() || usTextureSets != m_usTextureSets) {
        if (pkTextures != m_pkTextures.get())
            m_pkTextures.reset(pkTextures);
        m_usTextureSets = usTextureSets;
    }
}
