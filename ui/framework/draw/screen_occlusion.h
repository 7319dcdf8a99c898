#pragma once

#include <vector>

#include "ui/framework/draw/screen_quad.h"
#include "ui/framework/draw/screen_quad_cover.h"

// Which of a frame's interface layers lie wholly behind opaque drawing of the
// layers drawn after them, so that drawing them changes no pixel. Layers
// begin in draw order; the sets of quads each draws, their extents and their
// opaque quads (screen pixels, as the quads give them) are what the frame's
// quad cover measured. A layer whose extent cannot be told is never hidden
// and hides nothing.
class ScreenOcclusion {
public:
    ScreenOcclusion();

    // Forgets the last frame's layers, keeping the storage.
    void Reset();
    // The next layer in draw order.
    void BeginLayer();
    // The current layer draws something of unknown extent.
    void NoteUnbounded();
    // Decides, from the last layer back, which layers are hidden, from the
    // sets of quads the cover measured in each. A layer is decided as the
    // last decision did while its extent and, in the layers after it, the
    // opaque quads it touches and whether their layers are hidden are those
    // of that decision.
    void Decide(const ScreenQuadCover& kCover);

    int GetLayerCount() const { return static_cast<int>(m_kLayers.size()); }
    bool IsHidden(int iLayer) const;

private:
    struct Layer {
        UIFloatRect bounds;
        bool hasBounds = false;
        bool unbounded = false;
        bool hidden = false;
        int firstOpaque = 0;
        int opaqueCount = 0;
        // The extent of the opaque quads, when there are any.
        UIFloatRect opaqueBounds;
    };

    // Gives each layer the extent and the opaque quads of its sets.
    void Gather(const ScreenQuadCover& kCover);
    // Whether the occluders of layers after iLayer leave nothing of kRect.
    bool Covered(const UIFloatRect& kRect, int iLayer, const ScreenQuadCover& kCover);
    // Whether layer iLayer has the extent, or the opaque quads, it had in
    // the last decision.
    bool SameExtentAsDecided(int iLayer) const;
    bool SameOpaqueAsDecided(int iLayer, const std::vector<ScreenQuadCover::Opaque>& kOpaque) const;

    std::vector<Layer> m_kLayers;
    // The layers and the opaque quads of the last decision.
    std::vector<Layer> m_kDecidedLayers;
    std::vector<ScreenQuadCover::Opaque> m_kDecidedOpaque;
    std::vector<UIFloatRect> m_kPieces;
    std::vector<UIFloatRect> m_kNextPieces;
};
