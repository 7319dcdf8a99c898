#pragma once

#include <memory>

#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"

class HorizontalResizeImage;
class VerticalResizeImage;
class WidgetFactory;
struct ProgressValue;
struct StatusBarTemplate;
struct VerticalStatusBarTemplate;

// A background image and a fill image that follow a bar: drawn, refreshed,
// faded and placed together.
template <class Image>
class BarImages : public UIControl {
public:
    void Draw(UIOverlay* pkOverlay) override;
    void Refresh() override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override { PlaceImages(kOrigin + GetPosition()); }
    void ApplyPosition(UIPoint kPosition) override { PlaceImages(GetScreenOrigin() + kPosition); }

    Image* GetFill() const { return m_spFill.get(); }
    Image* GetBackground() const { return m_spBackground.get(); }

protected:
    BarImages(UIPoint kPosition, int iControlId, UISize kSize, uint32_t uiAlignment, std::unique_ptr<Image> spBackground,
              std::unique_ptr<Image> spFill, UIPoint kOffset, ProgressValue* pkValue);
    ~BarImages() override;

    void PlaceImages(UIPoint kTopLeft);

    std::unique_ptr<Image> m_spBackground;
    std::unique_ptr<Image> m_spFill;
    UIPoint m_kOffset;
    ProgressValue* m_pkValue;
    // Re-evaluate even when the value is unchanged.
    bool m_bForce = true;
    int m_iLastFill = -1;
};

// A horizontal bar whose fill width follows a number of the data store; a
// negative value or a maximum near 0 hides the whole bar.
class StatusBar : public BarImages<HorizontalResizeImage> {
public:
    StatusBar(UIPoint kPosition, const StatusBarTemplate& kTemplate, WidgetFactory& kFactory, int iControlId,
              int iWidth, uint32_t uiAlignment, ProgressValue* pkValue);

    void Update() override;
    void ApplySize(UISize kSize) override;
    int GetControlType() const override { return CONTROL_TYPE_STATUS_BAR; }
};

// The same upright: the fill grows from the bar's bottom edge.
class VerticalStatusBar : public BarImages<VerticalResizeImage> {
public:
    VerticalStatusBar(UIPoint kPosition, const VerticalStatusBarTemplate& kTemplate, WidgetFactory& kFactory,
                      int iControlId, int iHeight, uint32_t uiAlignment, ProgressValue* pkValue,
                      bool bDontDrawWhenZero);

    void Update() override;
    void ApplySize(UISize kSize) override;
    int GetControlType() const override { return CONTROL_TYPE_VERTICAL_STATUS_BAR; }

private:
    void Evaluate(int iHeight);

    bool m_bDontDrawWhenZero;
};
