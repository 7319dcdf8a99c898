#pragma once

#include <memory>

#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"

class Button;
class WidgetFactory;
class VerticalResizeImage;
struct VerticalScrollbarTemplate;

// Scrolls a list by whole items: arrows, a gutter and a thumb whose height
// shows the page. Lists, text areas and chat controls ask it for their first
// visible item.
class VerticalScrollbar : public UIControl {
public:
    enum Action : int { ACTION_UP = 1, ACTION_DOWN = 2, ACTION_PAGE_UP = 3, ACTION_PAGE_DOWN = 4, ACTION_THUMB = 5 };

    VerticalScrollbar(UIPoint kPosition, const VerticalScrollbarTemplate& kTemplate, WidgetFactory& kFactory,
                      int iControlId, int iHeight);
    ~VerticalScrollbar() override;

    // The count is raised to the page.
    void SetRange(int iCount, int iPage, int iStep);
    void SetTop(int iIndex);
    // The item the dragged thumb stands for while it is inside the active
    // zone, else the top.
    int GetTop() const;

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
    int GetMinHeight() const override;
    int GetControlType() const override { return CONTROL_TYPE_VERTICAL_SCROLLBAR; }

    int GetCount() const { return m_iCount; }
    int GetPage() const { return m_iPage; }
    float GetRatio() const { return m_fRatio; }
    int GetLastAction() const { return m_iLastAction; }
    bool IsDraggingThumb() const { return m_bDragging; }
    VerticalResizeImage* GetThumb() const { return m_spThumb.get(); }

private:
    void Layout(int iHeight);
    void PlaceThumb();
    int ClampTop(int iTop) const;
    int TopAt(int iY) const;
    bool InActiveZone(UIPoint kPoint) const;
    template <class Visit>
    void ForEachPart(Visit&& kVisit);

    const VerticalScrollbarTemplate& m_kTemplate;
    int m_iTop = 0;
    int m_iPage = 10;
    int m_iStep = 1;
    float m_fRatio = 0.0f;
    int m_iCount = 0;
    int m_iDragTop = 0;
    int m_iMinThumb = 0;
    int m_iTrackTop = 0;
    int m_iTrackBottom = 0;
    int m_iTrackLength = 0;
    int m_iGrabOffset = 0;
    bool m_bDragging = false;
    bool m_bInsideZone = false;
    int m_iLastAction = 0;
    std::unique_ptr<Button> m_spUp;
    std::unique_ptr<Button> m_spDown;
    std::unique_ptr<VerticalResizeImage> m_spGutter;
    std::unique_ptr<VerticalResizeImage> m_spThumb;
};
