#pragma once

#include <memory>

#include "ui/framework/core/ui_control.h"
#include "ui/framework/widgets/control_types.h"

class HorizontalResizeImage;
class VerticalResizeImage;
class UITemplateStore;
struct ProgressValue;
struct StatusBarTemplate;
struct VerticalStatusBarTemplate;

// A horizontal bar whose fill width follows a number of the data store; a
// negative value or a maximum near 0 hides the whole bar.
class StatusBar : public UIControl {
public:
    StatusBar(UIPoint kPosition, const StatusBarTemplate& kTemplate, UITemplateStore& kStore, int iControlId,
              int iWidth, uint32_t uiAlignment, ProgressValue* pkValue);
    ~StatusBar() override;

    void Update() override;
    void Draw(UIOverlay* pkOverlay) override;
    void Refresh() override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplyPosition(UIPoint kPosition) override;
    void ApplySize(UISize kSize) override;
    int GetControlType() const override { return CONTROL_TYPE_STATUS_BAR; }

    HorizontalResizeImage* GetFill() const { return m_spFill.get(); }
    HorizontalResizeImage* GetBackground() const { return m_spBackground.get(); }

private:
    void PlaceImages(UIPoint kTopLeft);

    std::unique_ptr<HorizontalResizeImage> m_spBackground;
    std::unique_ptr<HorizontalResizeImage> m_spFill;
    UIPoint m_kOffset;
    ProgressValue* m_pkValue;
    bool m_bForce = true;
    int m_iLastFill = -1;
};

// The same upright: the fill grows from the bar's bottom edge.
class VerticalStatusBar : public UIControl {
public:
    VerticalStatusBar(UIPoint kPosition, const VerticalStatusBarTemplate& kTemplate, UITemplateStore& kStore,
                      int iControlId, int iHeight, uint32_t uiAlignment, ProgressValue* pkValue,
                      bool bDontDrawWhenZero);
    ~VerticalStatusBar() override;

    void Update() override;
    void Draw(UIOverlay* pkOverlay) override;
    void Refresh() override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplyPosition(UIPoint kPosition) override;
    void ApplySize(UISize kSize) override;
    int GetControlType() const override { return CONTROL_TYPE_VERTICAL_STATUS_BAR; }

    VerticalResizeImage* GetFill() const { return m_spFill.get(); }

private:
    void PlaceImages(UIPoint kTopLeft);
    void Evaluate(int iHeight);

    std::unique_ptr<VerticalResizeImage> m_spBackground;
    std::unique_ptr<VerticalResizeImage> m_spFill;
    UIPoint m_kOffset;
    ProgressValue* m_pkValue;
    bool m_bDontDrawWhenZero;
    bool m_bForce = true;
    int m_iLastFill = -1;
};
