#pragma once

#include <vector>

#include "ui/framework/draw/screen_quad.h"

// Which of a frame's interface layers lie wholly behind opaque drawing of the
// layers drawn after them, so that drawing them changes no pixel. Each layer,
// in draw order, reports the rectangles it may touch and those it covers with
// fully opaque quads (screen pixels, as the quads give them); a layer whose
// extent cannot be told is never hidden and hides nothing.
class ScreenOcclusion {
public:
    ScreenOcclusion();

    // Forgets the last frame's layers, keeping the storage.
    void Reset();
    // The next layer in draw order; the notes below go to it.
    void BeginLayer();
    void NoteBounds(const UIFloatRect& kRect);
    void NoteOpaque(const UIFloatRect& kRect);
    void NoteUnbounded();
    // Decides, from the last layer back, which layers are hidden.
    void Decide();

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
    };

    // Whether the occluders of layers after iLayer leave nothing of kRect.
    bool Covered(const UIFloatRect& kRect, int iLayer);

    std::vector<Layer> m_kLayers;
    std::vector<UIFloatRect> m_kOpaque;
    std::vector<UIFloatRect> m_kPieces;
    std::vector<UIFloatRect> m_kNextPieces;
};
