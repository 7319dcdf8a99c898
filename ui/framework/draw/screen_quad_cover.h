#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/d3d9/d3d9_types.h"
#include "ui/framework/draw/screen_quad.h"

class ScreenOcclusion;
class UIOverlay;

// Leaves out of the frame every set of screen quads whose extent opaque
// quads drawn after it cover wholly: what it would draw is overwritten
// anyway. The measuring pass notes each set's place in the draw order, its
// extent and its opaque quads; the screen is cut into cells, each noting the
// latest place whose opaque quad covers it wholly, and a set is covered when
// every cell it touches is covered by a later place. Opaque quads of layers
// the occlusion hides are not drawn and cover nothing. The frame's pixels
// stay the same.
class ScreenQuadCover {
public:
    // A set of quads measured this frame: its layer and the extent of its
    // quads of some area.
    struct Place {
        int layer = -1;
        bool hasBounds = false;
        UIFloatRect bounds;
        bool covered = false;
    };
    // Opaque quad number quad of the set measured at place.
    struct Opaque {
        UIFloatRect rect;
        int place = 0;
        int quad = 0;
    };

    // Forgets the last frame's places and opaque quads; a new frame.
    void Reset();
    // The place of the next set of quads measured, drawn in layer iLayer;
    // sets are measured in layer order.
    ScreenQuadPlace NoteDraw(int iLayer);
    // A quad of some area of the set last noted, at kRect on the screen, and
    // whether it, the set's quad number iQuad, covers its area opaquely.
    void NoteBounds(const UIFloatRect& kRect);
    void NoteOpaque(const UIFloatRect& kRect, int iQuad);

    // What this frame measured, in draw order.
    const std::vector<Place>& GetPlaces() const { return m_kPlaces; }
    const std::vector<Opaque>& GetOpaque() const { return m_kOpaque; }

    // After measuring: which sets are covered, over the renderer's viewport
    // (outside it nothing shows). Without a viewport no set is.
    void Decide(UIOverlay& kOverlay, const ScreenOcclusion& kOcclusion);
    // Whether kPlace is a place measured this frame.
    bool IsMeasured(const ScreenQuadPlace& kPlace) const
    {
        return kPlace.frame == m_uiFrame && kPlace.index >= 0 && kPlace.index < static_cast<int>(m_kPlaces.size());
    }
    // After deciding: the opaque quads large enough to be worth cutting
    // other quads by, in draw order, outside the layers the occlusion hides.
    std::span<const Opaque> GetOccluders() const { return m_kOccluders; }
    // Whether the set measured at kPlace this frame is covered.
    bool IsCovered(const ScreenQuadPlace& kPlace) const;
    // The extent of the quads of some area of the set measured at kPlace
    // this frame; none when it has none or was not measured.
    const UIFloatRect* GetBounds(const ScreenQuadPlace& kPlace) const;

private:
    // Notes, for the cells wholly inside an opaque quad, the latest place
    // covering them.
    void CoverCells(const ScreenOcclusion& kOcclusion);
    // Whether every cell kBounds touches is covered by a place after iPlace.
    bool CellsCoveredAfter(const UIFloatRect& kBounds, int iPlace) const;

    std::vector<Place> m_kPlaces;
    std::vector<Opaque> m_kOpaque;
    std::vector<Opaque> m_kOccluders;
    std::vector<int> m_kCellCover;
    int m_iCellsAcross = 0;
    int m_iCellsDown = 0;
    uint32_t m_uiFrame = 0;
};
