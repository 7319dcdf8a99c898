#pragma once

#include <memory>
#include <vector>

#include "ui/framework/core/ui_control.h"
#include "ui/framework/core/ui_geometry.h"

class UIOverlay;
class WindowLayer;

// Control ids by which a window's decorations act.
enum UIDecorationId : int {
    UI_CONTROL_BUTTON_MOVE = 100,
    UI_CONTROL_BUTTON_CLOSE = 101,
    UI_CONTROL_BUTTON_MINIMIZE = 102,
    UI_CONTROL_BUTTON_INFO = 103,
    UI_CONTROL_TITLE_TEXT = 104,
    UI_CONTROL_BACKGROUND_IMAGE = 105,
    UI_CONTROL_RESIZE_TOP = 106,
    UI_CONTROL_RESIZE_BOTTOM = 107,
    UI_CONTROL_RESIZE_LEFT = 108,
    UI_CONTROL_RESIZE_RIGHT = 109,
    UI_CONTROL_RESIZE_TOP_LEFT = 110,
    UI_CONTROL_RESIZE_TOP_RIGHT = 111,
    UI_CONTROL_RESIZE_BOTTOM_LEFT = 112,
    UI_CONTROL_RESIZE_BOTTOM_RIGHT = 113,
};

// Edges moved by a resize under the mouse.
enum UIResizeEdge : unsigned {
    UI_EDGE_LEFT = 1,
    UI_EDGE_RIGHT = 2,
    UI_EDGE_TOP = 4,
    UI_EDGE_BOTTOM = 8,
};

// The chat window's id and the control of it whose presses the manager keeps
// routing.
constexpr int kChatWindowId = 11;
constexpr int kChatPassThroughControl = 1005;

// The base of every window that owns controls: its screen rectangle, its
// children (drawn in list order, hit from the back), moving and resizing
// under the mouse, visibility, alphas and a flash.
class UIWindowBase {
public:
    UIWindowBase(int iWindowId, int iWidth, int iHeight);
    virtual ~UIWindowBase();
    UIWindowBase(const UIWindowBase&) = delete;
    UIWindowBase& operator=(const UIWindowBase&) = delete;

    virtual void Update() {}
    virtual void DrawOverlay(UIOverlay*) {}
    virtual void HandleMouseMove(UIPoint) {}
    virtual bool HandleLeftButtonDown(UIPoint) { return false; }
    virtual bool HandleRightButtonDown(UIPoint kLocal);
    virtual void HandleShiftLeftButtonDown(UIPoint) {}
    virtual void HandleShiftRightButtonDown(UIPoint) {}
    virtual void HandleButtonUp(UIPoint) {}
    virtual void HandleMouseWheel(UIPoint, int) {}
    virtual void ApplyAlpha(float) {}
    virtual void ApplyTextAlpha(float) {}
    virtual void ApplyPosition(UIPoint) {}
    virtual void ApplySize(UISize) {}
    virtual void OnControlClick(UIControl*) {}
    virtual void OnControlRightClick(UIControl*) {}
    virtual void OnControlShiftClick(UIControl*) {}
    virtual void OnControlShiftRightClick(UIControl*) {}
    virtual void OnControlSelectionChanged(UIControl*, int) {}
    virtual void ApplyVisible(bool) {}
    virtual void OnHide() {}
    virtual void OnFlashStart() {}
    virtual void Draw(UIOverlay* pkOverlay);

    // Appends the control at the back and applies its offset flags. The
    // caller sets its window and screen origin.
    void AddControl(std::unique_ptr<UIControl> spControl);
    UIControl* AddControl(UIControl* pkControl);
    // Takes every entry of the control out of the list, not deleting it; the
    // caller receives its ownership.
    std::unique_ptr<UIControl> RemoveControl(UIControl* pkControl);
    bool ContainsControl(const UIControl* pkControl) const;
    UIControl* FindControlById(int iControlId) const;

    void UpdateFlash();
    void StartFlash();
    void SetAlpha(float fAlpha);
    void SetTextAlpha(float fAlpha);
    void SetPosition(UIPoint kPosition);
    void SetSize(UISize kSize);
    void SetVisible(bool bVisible);
    void SetMoving(bool bMoving);
    void SetResizeEdges(unsigned uiEdges);
    int GetWindowIndex() const;

    // Screen points.
    void OnMouseMove(UIPoint kPoint);
    bool OnLeftButtonDown(UIPoint kPoint);
    bool OnRightButtonDown(UIPoint kPoint);
    void OnShiftLeftButtonDown(UIPoint kPoint);
    void OnShiftRightButtonDown(UIPoint kPoint);
    void OnButtonUp(UIPoint kPoint);
    void OnMouseWheel(UIPoint kPoint, int iNotches);

    void OnControlClicked(UIControl* pkControl);
    void NotifyControlRightClick(UIControl* pkControl);
    void NotifyControlShiftClick(UIControl* pkControl);
    void NotifyControlShiftRightClick(UIControl* pkControl);

    bool IsVisible() const { return m_bVisible; }
    bool IsMoving() const { return m_bMoving; }
    unsigned GetResizeEdges() const { return m_uiResizeEdges; }
    float GetAlpha() const { return m_fAlpha; }
    float GetTextAlpha() const { return m_fTextAlpha; }
    int GetWindowId() const { return m_iWindowId; }
    UIPoint GetScreenPosition() const { return m_kScreenPosition; }
    UISize GetSize() const { return m_kSize; }
    int GetWidth() const { return m_kSize.width; }
    int GetHeight() const { return m_kSize.height; }
    UISize GetMinimumSize() const { return m_kMinimumSize; }
    void SetMinimumSize(UISize kSize) { m_kMinimumSize = kSize; }
    const UIRect& GetDragRect() const { return m_kDragRect; }
    void SetDragRect(const UIRect& kRect) { m_kDragRect = kRect; }
    WindowLayer* GetLayer() const { return m_pkLayer; }
    void SetLayer(WindowLayer* pkLayer) { m_pkLayer = pkLayer; }
    const std::vector<std::unique_ptr<UIControl>>& GetChildren() const { return m_kChildren; }
    bool IsFlashing() const { return m_kFlash.running; }

protected:
    UIControl* m_pkCloseButton = nullptr;
    UIControl* m_pkMoveButton = nullptr;
    UIControl* m_apkResizeButtons[3] = {};

private:
    void Place(UIControl& kControl);
    UIControl* ChildAt(UIPoint kLocal) const;
    // The rectangle after a resize drag of d: position and size.
    void ResizedBy(UIPoint kDelta, UIPoint& kPosition, UISize& kSize) const;

    bool m_bMoving = false;
    unsigned m_uiResizeEdges = 0;
    bool m_bVisible = false;
    float m_fAlpha = 100.0f;
    float m_fTextAlpha = 1.0f;
    int m_iWindowId;
    UIPoint m_kLastMouse;
    UIPoint m_kScreenPosition;
    UISize m_kSize;
    std::vector<std::unique_ptr<UIControl>> m_kChildren;
    UISize m_kMinimumSize;
    UIRect m_kDragRect;
    WindowLayer* m_pkLayer = nullptr;
    UIFlash m_kFlash;
};

// Hands a control built for the window to it: the control learns its window
// and the window's screen origin. The control, or null when none was given.
template <class T>
T* AdoptControl(UIWindowBase& kWindow, std::unique_ptr<T> spControl)
{
    T* pkControl = spControl.get();
    if (!pkControl)
        return nullptr;
    pkControl->SetWindow(&kWindow);
    kWindow.AddControl(std::move(spControl));
    pkControl->SetScreenOrigin(kWindow.GetScreenPosition());
    return pkControl;
}

