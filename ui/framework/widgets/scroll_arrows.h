#pragma once

#include "engine/core/object/object_ref.h"

class HotRegionPanel;
class UIImageElement;

// Up and down arrows (and a thumb) painted from the skin image "scrlbtns.bmp"
// into a code-built window's own image, with hot regions for them. All
// arrows share the skin image: loaded with the first, released with the last.
class ScrollArrows {
public:
    static constexpr int kSkinImage = 40;
    static constexpr int kArrowWidth = 8;
    static constexpr int kArrowHeight = 16;
    static constexpr int kThumbHeight = 16;
    // The thumb is drawn only for taller arrows.
    static constexpr int kThumbMinHeight = 40;
    static constexpr int kRegionKind = 3006;
    static constexpr int kUpId = 1006;
    static constexpr int kDownId = 1007;
    static constexpr int kThumbId = 1038;

    ScrollArrows() = default;
    ~ScrollArrows();
    ScrollArrows(const ScrollArrows&) = delete;
    ScrollArrows& operator=(const ScrollArrows&) = delete;

    // Stores the values, takes a share of the skin image, adds the hot
    // regions to the owner (when there is one) and draws.
    void Init(UIImageElement* pkTarget, HotRegionPanel* pkRegionOwner, int iX, int iTop, int iHeight, bool bThumb,
              int iKindOffset);
    // At the right of the target by the section's "ScrollOffset", from
    // "ScrollTop", "ScrollHeight" high; no thumb.
    void CreateFromSkin(UIImageElement* pkTarget, HotRegionPanel* pkRegionOwner, const char* pcSection);
    void Draw();
    // The up and down regions only.
    void AddRegionsTo(HotRegionPanel& kPanel) const;
    // True (and every pressed flag cleared) when any part was pressed.
    bool TakePressed();

    // 1 while pressed.
    int upPressed = 0;
    int downPressed = 0;
    int thumbPressed = 0;
    int thumbOffset = 0;

private:
    void Blit(int iY, int iLeft, int iTop, int iBottom);

    ObjectRef<UIImageElement> m_spTarget;
    int m_iX = 0;
    int m_iTop = 0;
    int m_iHeight = 0;
    int m_iKindOffset = 0;
    bool m_bThumb = false;
    bool m_bShared = false;
};
