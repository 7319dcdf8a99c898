#pragma once

#include <cstdint>
#include <memory>

#include "ui/framework/core/ui_layer.h"

class UIImageElement;

// What the quick-bar layer asks of the quick bar it carries (the game's
// quick bar windows implement it).
class QuickbarLayerWindow {
public:
    virtual ~QuickbarLayerWindow() = default;

    virtual void SetPosition(int32_t iX, int32_t iY, UILayer* pkLayer) = 0;
    virtual void GetPosition(int32_t& iX, int32_t& iY) const = 0;
    // 0, 1 or 2.
    virtual int GetOrientation() const = 0;
    // The background picture of an orientation.
    virtual UIImageElement* GetPicture(int iOrientation) const = 0;
    virtual void Update() = 0;
    virtual void Draw(UIOverlay* pkOverlay) = 0;
    virtual HotRegion* HitTestCell(int32_t iX, int32_t iY) = 0;
    virtual void SetAlphaPercent(int32_t iPercent) = 0;
};

// The layer that owns one quick bar and forwards the layer's operations to
// it; its size is the bar's picture of its orientation plus the 8-pixel
// handle along the bar.
class QuickbarLayer : public UILayer {
public:
    static constexpr int32_t kHandle = 8;

    explicit QuickbarLayer(std::unique_ptr<QuickbarLayerWindow> spBar);
    ~QuickbarLayer() override;

    void SetPosition(int32_t iX, int32_t iY) override;
    void GetPosition(int32_t& iX, int32_t& iY) const override;
    int32_t GetWidth() const override;
    int32_t GetHeight() const override;
    void Update() override;
    void Draw(UIOverlay* pkOverlay) override;
    HotRegion* HitTestCell(int32_t iX, int32_t iY) override;
    void SetAlphaPercent(int32_t iPercent) override;

    QuickbarLayerWindow* GetBar() const { return m_spBar.get(); }

private:
    std::unique_ptr<QuickbarLayerWindow> m_spBar;
};
