#pragma once

#include <vector>

#include "ui/framework/core/ui_geometry.h"

class UIWindowBase;
class WindowLayer;

// The screen regions that carry tooltip ids (rectangles in screen pixels,
// every edge inclusive), kept in ascending id order. A
// region takes part in hit tests once it has a rectangle and is enabled;
// its owner window must be the window under the pointer (a region without
// an owner is hit only where no window lies).
class TooltipRegions {
public:
    void Add(int id, const UIRect& rect);
    void SetEnabled(int id, bool enabled);
    void SetOwner(int id, UIWindowBase* owner);
    void Clear() { m_kRegions.clear(); }
    int Count() const { return static_cast<int>(m_kRegions.size()); }

    // The lowest id that the point hits, -1 for none. layerAt gives the
    // window layer under the point; it is asked at most once.
    template <typename LayerAt>
    int Find(int x, int y, LayerAt layerAt) const
    {
        bool bLayerKnown = false;
        const WindowLayer* pkLayer = nullptr;
        for (const Region& kRegion : m_kRegions) {
            if (!kRegion.hasRect || !kRegion.enabled || x < kRegion.rect.left || x > kRegion.rect.right ||
                y < kRegion.rect.top || y > kRegion.rect.bottom)
                continue;
            if (!bLayerKnown) {
                pkLayer = layerAt();
                bLayerKnown = true;
            }
            if (OwnerLayer(kRegion) == pkLayer)
                return kRegion.id;
        }
        return -1;
    }

private:
    struct Region {
        int id = 0;
        bool hasRect = false;
        bool enabled = false;
        UIRect rect;
        UIWindowBase* owner = nullptr;
    };
    Region& At(int id);
    static const WindowLayer* OwnerLayer(const Region& region);

    std::vector<Region> m_kRegions;
};
