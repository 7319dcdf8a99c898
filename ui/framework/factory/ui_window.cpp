/*
 * Assembles a window from its definition and turns clicks on its controls into UI events. The
 * constructor first lets ControlFactory create the template's controls, then adds the drag area,
 * invisible resize strips and decoration buttons that the definition switches on. Everything is
 * built by the window's own factory and added with AddControl. Later clicks come back through the
 * two handlers, which post an event under the window's id.
 */
#include "ui/framework/factory/ui_window.h"

#include "ui/framework/core/ui_events.h"
#include "ui/framework/factory/control_factory.h"
#include "ui/framework/templates/window_def.h"
#include "ui/framework/widgets/button.h"
#include "ui/framework/widgets/invisible_button.h"

namespace {

// Thickness of the arms of a two-way resize corner.
constexpr int kCornerArm = 3;

}  // namespace

// Only a reference to the definition is kept, so kDef must outlive the window. The factory is a
// member initialised before the body runs, which CreateControls relies on.
UIWindow::UIWindow(const WindowDef& kDef, UITemplateStore& kStore)
    : UIWindowBase(kDef.windowId, kDef.width, kDef.height), m_kDef(kDef), m_kFactory(kStore)
{
    ControlFactory::CreateControls(kDef, *this, m_kFactory);
    if (kDef.titleHeight > 0 && kDef.titleWidth > 0)
        SetDragRect(UIRect{0, 0, kDef.titleHeight, kDef.titleWidth});
    // Zero width means no side handles. With a width of 4 and a window height of 200, each side
    // gets a strip of 4 by 200 that grows with the window.
    if (kDef.resizeableWidth > 0) {
        AddResizeHandle(UI_CONTROL_RESIZE_LEFT, kDef.resizeableWidth, kDef.height, UI_ALIGN_GROW_HEIGHT);
        AddResizeHandle(UI_CONTROL_RESIZE_RIGHT, kDef.resizeableWidth, kDef.height,
                        UI_ALIGN_GROW_HEIGHT | UI_ALIGN_OFFSET_RIGHT);
    }
    if (kDef.resizeableHeight > 0) {
        AddResizeHandle(UI_CONTROL_RESIZE_TOP, kDef.width, kDef.resizeableHeight, UI_ALIGN_GROW_WIDTH);
        AddResizeHandle(UI_CONTROL_RESIZE_BOTTOM, kDef.width, kDef.resizeableHeight,
                        UI_ALIGN_GROW_WIDTH | UI_ALIGN_OFFSET_BOTTOM);
    }
    if (kDef.resizeableTwoWayHeight > 0 && kDef.resizeableTwoWayWidth > 0) {
        const uint32_t uiRight = UI_ALIGN_OFFSET_BOTTOM | UI_ALIGN_OFFSET_RIGHT;
        // Both arms of a corner carry the same control id, so either one stands for the same
        // corner.
        AddResizeHandle(UI_CONTROL_RESIZE_BOTTOM_LEFT, kDef.resizeableWidth, kCornerArm, UI_ALIGN_OFFSET_BOTTOM);
        AddResizeHandle(UI_CONTROL_RESIZE_BOTTOM_LEFT, kCornerArm, kDef.resizeableHeight, UI_ALIGN_OFFSET_BOTTOM);
        AddResizeHandle(UI_CONTROL_RESIZE_BOTTOM_RIGHT, kDef.resizeableWidth, kCornerArm, uiRight);
        AddResizeHandle(UI_CONTROL_RESIZE_BOTTOM_RIGHT, kCornerArm, kDef.resizeableHeight, uiRight);
    }
    const UIPoint kResizeOffset{kDef.resizeButtonOffsetX, kDef.resizeButtonOffsetY};
    if (kDef.closeButton)
        m_pkCloseButton = AddDecoration("window_close", UI_CONTROL_BUTTON_CLOSE, kDef.closeButtonOffset,
                                        UI_ALIGN_OFFSET_RIGHT);
    if (kDef.moveButton)
        m_pkMoveButton = AddDecoration("window_move", UI_CONTROL_BUTTON_MOVE, UIPoint{0, 0}, 0);
    // Each corner has a fixed slot: 0 bottom left, 1 bottom right, 2 top right. A button that is
    // switched off leaves its slot alone and does not shift the others.
    if (kDef.bottomLeftResizeButton)
        m_apkResizeButtons[0] = AddDecoration("resize_bottom_left", UI_CONTROL_RESIZE_BOTTOM_LEFT,
                                              kResizeOffset, UI_ALIGN_OFFSET_BOTTOM);
    if (kDef.bottomRightResizeButton)
        m_apkResizeButtons[1] = AddDecoration("resize_bottom_right", UI_CONTROL_RESIZE_BOTTOM_RIGHT,
                                              kResizeOffset, UI_ALIGN_OFFSET_BOTTOM | UI_ALIGN_OFFSET_RIGHT);
    if (kDef.topRightResizeButton)
        m_apkResizeButtons[2] = AddDecoration("resize_top_right", UI_CONTROL_RESIZE_TOP_RIGHT, kResizeOffset,
                                              UI_ALIGN_OFFSET_RIGHT);
    SetMinimumSize(UISize{kDef.minWidth, kDef.minHeight});
}

// All handles are placed at 0, 0; the alignment flags alone move them to the right or bottom edge.
// CreateInvisibleButton takes the height before the width, hence the swapped arguments.
void UIWindow::AddResizeHandle(int iControlId, int iWidth, int iHeight, uint32_t uiAlignment)
{
    AddControl(m_kFactory.CreateInvisibleButton(iHeight, iWidth, iControlId, UIPoint{0, 0}, -1, this, uiAlignment));
}

// Returns a pointer for looking at the button only, since the window owns it after AddControl.
// Null means the factory made no button, and the window goes on without it.
UIControl* UIWindow::AddDecoration(const char* pcTemplate, int iControlId, UIPoint kPosition, uint32_t uiAlignment)
{
    std::unique_ptr<Button> spButton =
        m_kFactory.CreateButton(pcTemplate, iControlId, kPosition, "", this, uiAlignment, -1, nullptr, nullptr);
    if (!spButton)
        return nullptr;
    spButton->SetScreenOrigin(GetScreenPosition());
    // The raw pointer must be taken before the move, which leaves spButton empty.
    UIControl* pkButton = spButton.get();
    AddControl(std::move(spButton));
    return pkButton;
}

// A click event of -1 means the control has none, and nothing is posted.
void UIWindow::OnControlClick(UIControl* pkControl)
{
    if (pkControl->GetClickEvent() != -1)
        PostUIEvent(GetWindowId(), pkControl->GetControlId(), pkControl->GetClickEvent(), 0, 0);
}

// Shift clicks carry their own event number, so a control may answer to one kind of click and
// ignore the other.
void UIWindow::OnControlShiftClick(UIControl* pkControl)
{
    if (pkControl->GetShiftClickEvent() != -1)
        PostUIEvent(GetWindowId(), pkControl->GetControlId(), pkControl->GetShiftClickEvent(), 0, 0);
}
