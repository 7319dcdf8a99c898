#pragma once

#include <memory>

#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"

class HorizontalResizeImage;
class ImageArea;
class WidgetFactory;
struct HorizontalSliderTemplate;
struct ProgressValue;

// A track of evenly spaced ticks with a knob: the player drags or clicks the
// knob to a tick, which is written into a number of the data store.
class HorizontalSlider : public UIControl {
public:
    static constexpr int kBackgroundId = 100;
    static constexpr int kKnobId = 200;
    static constexpr int kClickTolerance = 2;

    // Fewer than one tick, or more than the track has pixels, means one tick
    // a pixel.
    HorizontalSlider(UIPoint kPosition, const HorizontalSliderTemplate& kTemplate, WidgetFactory& kFactory,
                     int iControlId, int iWidth, UIWindowBase* pkWindow, ProgressValue* pkValue,
                     uint32_t uiAlignment, int iTicks);
    ~HorizontalSlider() override;

    // Ticks past the last one are ignored.
    void SetTick(int iTick);

    void Update() override;
    void Draw(UIOverlay* pkOverlay) override;
    void Refresh() override;
    void OnMouseMove(UIPoint kPoint) override;
    bool OnLeftButtonDown(UIPoint kPoint) override;
    void OnButtonUp(UIPoint kPoint) override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplyPosition(UIPoint kPosition) override;
    void ApplySize(UISize kSize) override;
    int GetControlType() const override { return CONTROL_TYPE_HORIZONTAL_SLIDER; }

    int GetTick() const { return m_iTick; }
    int GetLastTick() const { return m_iLastTick; }
    float GetPixelsPerTick() const { return m_fPixelsPerTick; }
    bool IsDragging() const { return m_bDragging; }
    ImageArea* GetKnob() const { return m_spKnob.get(); }

private:
    // The tick nearest a control-local x, within 0 and the last tick.
    int TickAt(int iX) const;
    // Takes the tick at x; a change is stored and the window told.
    void Track(int iX);
    void Notify();
    void PlaceKnob(UIPoint kSliderScreen);

    std::unique_ptr<HorizontalResizeImage> m_spBackground;
    std::unique_ptr<ImageArea> m_spKnob;
    ProgressValue* m_pkValue;
    bool m_bRefresh = true;
    int m_iLeftMargin = 0;
    int m_iRightMargin = 0;
    bool m_bDragging = false;
    int m_iTrackLength;
    int m_iLastTick = 0;
    float m_fPixelsPerTick = 0.0f;
    int m_iTick = 0;
};
