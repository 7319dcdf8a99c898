/*
 * Runs a window: it owns the controls, lays them out, passes mouse input on to them and handles
 * dragging, resizing and fading. Mouse points arrive in screen coordinates and are made
 * window-local before controls see them. A click on a control comes back through OnControlClicked,
 * which may start a move or a resize; later mouse moves then drive that action until the button
 * goes up. Setters call the matching Apply operation before storing the value, so that operation
 * can still read the old one. Size and position are kept within the screen.
 */
#include "ui/framework/core/ui_window_base.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/render/renderer/ni_renderer.h"
#include "platform/system/clock.h"
#include "ui/framework/core/interface_host.h"
#include "ui/framework/core/ui_layer.h"

namespace {

// The screen the windows are kept on: the manager's, else the renderer's
// target; unbounded without either.
UISize ScreenSize()
{
    if (const InterfaceHost* pkHost = GetInterfaceHost())
        return {pkHost->GetScreenWidth(), pkHost->GetScreenHeight()};
    if (const NiRenderer* pkRenderer = NiRenderer::GetRenderer())
        return {static_cast<int32_t>(pkRenderer->GetTargetWidth()), static_cast<int32_t>(pkRenderer->GetTargetHeight())};
    // With these limits the clamps in SetSize and SetPosition leave ordinary values alone.
    return {INT_MAX, INT_MAX};
}

void SetHostCursor(int iCursor)
{
    if (InterfaceHost* pkHost = GetInterfaceHost())
        pkHost->SetCursor(iCursor);
}

// A corner combines a side with an end and gets the one diagonal cursor, whichever corner it is.
int CursorOfEdges(unsigned uiEdges)
{
    const bool bSide = uiEdges & (UI_EDGE_LEFT | UI_EDGE_RIGHT);
    const bool bEnd = uiEdges & (UI_EDGE_TOP | UI_EDGE_BOTTOM);
    if (bSide && bEnd)
        return UI_CURSOR_DIAGONAL;
    if (bSide)
        return UI_CURSOR_LEFT_RIGHT;
    if (bEnd)
        return UI_CURSOR_UP_DOWN;
    return UI_CURSOR_ARROW;
}

// Resize edges of the resize handles 106 to 113.
constexpr unsigned kHandleEdges[] = {
    UI_EDGE_TOP, UI_EDGE_BOTTOM, UI_EDGE_LEFT, UI_EDGE_RIGHT, UI_EDGE_TOP | UI_EDGE_LEFT,
    UI_EDGE_TOP | UI_EDGE_RIGHT, UI_EDGE_BOTTOM | UI_EDGE_LEFT, UI_EDGE_BOTTOM | UI_EDGE_RIGHT,
};

}  // namespace

UIWindowBase::UIWindowBase(int iWindowId, int iWidth, int iHeight) : m_iWindowId(iWindowId), m_kSize{iWidth, iHeight}
{
}

UIWindowBase::~UIWindowBase() = default;

// Turns an offset from the right or bottom edge into an ordinary position from the left or top. In
// a window 300 wide, a control 20 wide with offset 5 lands at 275. This must happen once per
// control: a second pass would turn 275 back into 5.
void UIWindowBase::Place(UIControl& kControl)
{
    const uint32_t uiFlags = kControl.GetAlignment();
    if (!(uiFlags & (UI_ALIGN_OFFSET_RIGHT | UI_ALIGN_OFFSET_BOTTOM)))
        return;
    UIPoint kPosition = kControl.GetPosition();
    if (uiFlags & UI_ALIGN_OFFSET_RIGHT)
        kPosition.x = m_kSize.width - kControl.GetWidth() - kPosition.x;
    if (uiFlags & UI_ALIGN_OFFSET_BOTTOM)
        kPosition.y = m_kSize.height - kControl.GetHeight() - kPosition.y;
    kControl.SetPosition(kPosition);
}

void UIWindowBase::AddControl(std::unique_ptr<UIControl> spControl)
{
    if (!spControl)
        return;
    m_kChildren.push_back(std::move(spControl));
    Place(*m_kChildren.back());
}

// Takes ownership. The returned pointer stays valid until the control is removed or the window
// destroyed.
UIControl* UIWindowBase::AddControl(UIControl* pkControl)
{
    AddControl(std::unique_ptr<UIControl>(pkControl));
    return pkControl;
}

std::unique_ptr<UIControl> UIWindowBase::RemoveControl(UIControl* pkControl)
{
    std::unique_ptr<UIControl> spRemoved;
    if (!pkControl)
        return spRemoved;
    for (auto& spChild : m_kChildren)
        if (spChild.get() == pkControl)
            spRemoved = std::move(spChild);
    // Moving the control out left a null entry, which has to go because the other loops
    // dereference every child.
    std::erase(m_kChildren, nullptr);
    return spRemoved;
}

bool UIWindowBase::ContainsControl(const UIControl* pkControl) const
{
    return std::any_of(m_kChildren.begin(), m_kChildren.end(),
                       [pkControl](const auto& spChild) { return spChild.get() == pkControl; });
}

UIControl* UIWindowBase::FindControlById(int iControlId) const
{
    for (const auto& spChild : m_kChildren)
        if (spChild->GetControlId() == iControlId)
            return spChild.get();
    return nullptr;
}

// Searches from the back because Draw paints from the front: where controls overlap, the one
// painted last is on top and gets the click.
UIControl* UIWindowBase::ChildAt(UIPoint kLocal) const
{
    for (auto it = m_kChildren.rbegin(); it != m_kChildren.rend(); ++it)
        if ((*it)->HitTest(kLocal))
            return it->get();
    return nullptr;
}

void UIWindowBase::UpdateFlash()
{
    // Controls step first, so while the window itself flashes, its alphas overwrite theirs in the
    // same frame. Update runs last and sees the final values.
    for (const auto& spChild : m_kChildren)
        spChild->UpdateFlash();
    float fAlpha = 0.0f;
    float fTextAlpha = 0.0f;
    if (m_kFlash.StepNow(fAlpha, fTextAlpha)) {
        SetAlpha(fAlpha);
        SetTextAlpha(fTextAlpha);
    }
    Update();
}

void UIWindowBase::StartFlash()
{
    m_kFlash.Start(GetTickCount(), m_fAlpha, m_fTextAlpha);
    OnFlashStart();
}

// Overwrites the alpha of each child, so a control keeps no alpha of its own across this call.
void UIWindowBase::SetAlpha(float fAlpha)
{
    ApplyAlpha(fAlpha);
    for (const auto& spChild : m_kChildren)
        spChild->SetAlpha(fAlpha);
    m_fAlpha = fAlpha;
}

void UIWindowBase::SetTextAlpha(float fAlpha)
{
    ApplyTextAlpha(fAlpha);
    for (const auto& spChild : m_kChildren)
        spChild->SetTextAlpha(fAlpha);
    m_fTextAlpha = fAlpha;
}

void UIWindowBase::SetSize(UISize kSize)
{
    const UISize kScreen = ScreenSize();
    // The screen limit is applied last and wins over a minimum size larger than the screen.
    kSize.width = std::min(std::max(kSize.width, m_kMinimumSize.width), kScreen.width);
    kSize.height = std::min(std::max(kSize.height, m_kMinimumSize.height), kScreen.height);
    ApplySize(kSize);
    // Taken after clamping, so the controls follow the size really reached and not the one asked
    // for. The old size must still be stored at this point.
    const int iDeltaW = kSize.width - m_kSize.width;
    const int iDeltaH = kSize.height - m_kSize.height;
    for (const auto& spChild : m_kChildren) {
        const uint32_t uiFlags = spChild->GetAlignment();
        if (uiFlags == 0)
            continue;
        // Growing comes before centring, which needs the control's new size. In a window going
        // from 300 to 400, a growing control of width 100 becomes 200 wide and is then centred at
        // 100.
        if (uiFlags & (UI_ALIGN_GROW_WIDTH | UI_ALIGN_GROW_HEIGHT)) {
            UISize kChild = spChild->GetSize();
            if (uiFlags & UI_ALIGN_GROW_WIDTH)
                kChild.width += iDeltaW;
            if (uiFlags & UI_ALIGN_GROW_HEIGHT)
                kChild.height += iDeltaH;
            spChild->SetSize(kChild);
        }
        if (uiFlags & UI_ALIGN_CENTER_HORIZONTALLY)
            spChild->SetPosition({(kSize.width - spChild->GetWidth()) / 2, spChild->GetPosition().y});
        if (uiFlags & UI_ALIGN_CENTER_VERTICALLY)
            spChild->SetPosition({spChild->GetPosition().x, (kSize.height - spChild->GetHeight()) / 2});
        // Adding the change keeps the distance to the far edge. When the width goes from 300 to
        // 400, a control 20 wide at 275 moves to 375 and stays 5 from the right.
        if (uiFlags & (UI_ALIGN_OFFSET_BOTTOM | UI_ALIGN_OFFSET_RIGHT)) {
            UIPoint kPosition = spChild->GetPosition();
            if (uiFlags & UI_ALIGN_OFFSET_BOTTOM)
                kPosition.y += iDeltaH;
            if (uiFlags & UI_ALIGN_OFFSET_RIGHT)
                kPosition.x += iDeltaW;
            spChild->SetPosition(kPosition);
        }
    }
    m_kSize = kSize;
    // A drag strip with a positive width is stretched or cut to the window's width; an empty one
    // stays empty.
    const int iDragWidth = m_kDragRect.right - m_kDragRect.left;
    if (iDragWidth > 0 && iDragWidth != kSize.width)
        m_kDragRect.right = m_kDragRect.left + kSize.width;
}

// Keeps the window on the screen. With a screen 800 wide and a window 300 wide, x = 600 would end
// at 900 and becomes 500. The sum is formed in 64 bits so that a large coordinate cannot overflow.
// The controls receive the clamped position as their screen origin.
void UIWindowBase::SetPosition(UIPoint kPosition)
{
    const UISize kScreen = ScreenSize();
    if (kPosition.x < 0)
        kPosition.x = 0;
    else if (int64_t{kPosition.x} + m_kSize.width > kScreen.width)
        kPosition.x = kScreen.width - m_kSize.width;
    if (kPosition.y < 0)
        kPosition.y = 0;
    else if (int64_t{kPosition.y} + m_kSize.height > kScreen.height)
        kPosition.y = kScreen.height - m_kSize.height;
    ApplyPosition(kPosition);
    for (const auto& spChild : m_kChildren)
        spChild->SetScreenOrigin(kPosition);
    m_kScreenPosition = kPosition;
}

// Raises the window when hiding it too. OnHide is not called from here; the layer does that once
// it notices the change.
void UIWindowBase::SetVisible(bool bVisible)
{
    if (InterfaceHost* pkHost = GetInterfaceHost())
        pkHost->RaiseWindow(this);
    ApplyVisible(bVisible);
    m_bVisible = bVisible;
}

void UIWindowBase::SetMoving(bool bMoving)
{
    // Without this test, ending a move that never began would reset a cursor set by something
    // else.
    if (m_bMoving == bMoving)
        return;
    m_bMoving = bMoving;
    SetHostCursor(bMoving ? UI_CURSOR_FOUR_WAY : UI_CURSOR_ARROW);
}

// Zero ends the resize and brings back the arrow.
void UIWindowBase::SetResizeEdges(unsigned uiEdges)
{
    m_uiResizeEdges = uiEdges;
    SetHostCursor(CursorOfEdges(uiEdges));
}

int UIWindowBase::GetWindowIndex() const { return m_pkLayer ? m_pkLayer->GetWindowIndex() : -1; }

void UIWindowBase::Draw(UIOverlay* pkOverlay)
{
    if (!m_bVisible)
        return;
    for (const auto& spChild : m_kChildren)
        spChild->DrawIfVisible(pkOverlay);
    // Comes after the controls and so lies over them.
    DrawOverlay(pkOverlay);
}

// Dragging the left or top edge moves the position and changes the size the opposite way, so the
// far edge stays put. With x = 100, width 300 and a drag of -10, x becomes 90 and the width 310,
// and the right edge remains at 400. The results are neither clamped nor stored here.
void UIWindowBase::ResizedBy(UIPoint kDelta, UIPoint& kPosition, UISize& kSize) const
{
    kPosition = m_kScreenPosition;
    kSize = m_kSize;
    if (m_uiResizeEdges & UI_EDGE_LEFT) {
        kPosition.x += kDelta.x;
        kSize.width -= kDelta.x;
    } else if (m_uiResizeEdges & UI_EDGE_RIGHT) {
        kSize.width += kDelta.x;
    }
    if (m_uiResizeEdges & UI_EDGE_TOP) {
        kPosition.y += kDelta.y;
        kSize.height -= kDelta.y;
    } else if (m_uiResizeEdges & UI_EDGE_BOTTOM) {
        kSize.height += kDelta.y;
    }
}

void UIWindowBase::OnMouseMove(UIPoint kPoint)
{
    if (!m_bVisible)
        return;
    if (m_bMoving) {
        SetPosition(m_kScreenPosition + (kPoint - m_kLastMouse));
    } else if (m_uiResizeEdges) {
        UIPoint kPosition;
        UISize kSize;
        ResizedBy(kPoint - m_kLastMouse, kPosition, kSize);
        // The size goes in first, so SetPosition clamps with the new size.
        SetSize(kSize);
        SetPosition(kPosition);
    } else {
        // Each control hears of the move, not just the one under the pointer, so the one being
        // left can notice it.
        const UIPoint kLocal = kPoint - m_kScreenPosition;
        for (const auto& spChild : m_kChildren)
            spChild->DispatchMouseMove(kLocal);
        HandleMouseMove(kLocal);
    }
    // Updated in all three cases, because a move or resize started by a click measures its first
    // step from here.
    m_kLastMouse = kPoint;
}

bool UIWindowBase::OnLeftButtonDown(UIPoint kPoint)
{
    if (!m_bVisible)
        return false;
    const UIPoint kLocal = kPoint - m_kScreenPosition;
    // Tested before the drag strip, so a close button lying inside the strip still works.
    if (m_pkCloseButton && m_pkCloseButton->HitTest(kLocal)) {
        m_pkCloseButton->DispatchLeftButtonDown(kLocal);
        return true;
    }
    // The strip comes before the other controls; a left click inside it moves the window and does
    // not reach them.
    if (m_kDragRect.Contains(kLocal)) {
        SetMoving(true);
        return true;
    }
    if (UIControl* pkChild = ChildAt(kLocal)) {
        const bool bHandled = pkChild->DispatchLeftButtonDown(kLocal);
        // This control gets the click, but the caller is told it was not handled.
        if (m_iWindowId == kChatWindowId && pkChild->GetControlId() == kChatPassThroughControl)
            return false;
        return bHandled;
    }
    return HandleLeftButtonDown(kLocal);
}

bool UIWindowBase::HandleRightButtonDown(UIPoint kLocal)
{
    UIControl* pkChild = ChildAt(kLocal);
    return pkChild && pkChild->DispatchRightButtonDown(kLocal);
}

bool UIWindowBase::OnRightButtonDown(UIPoint kPoint)
{
    return m_bVisible && HandleRightButtonDown(kPoint - m_kScreenPosition);
}

void UIWindowBase::OnShiftLeftButtonDown(UIPoint kPoint)
{
    if (!m_bVisible)
        return;
    const UIPoint kLocal = kPoint - m_kScreenPosition;
    if (UIControl* pkChild = ChildAt(kLocal)) {
        pkChild->DispatchShiftLeftButtonDown(kLocal);
        return;
    }
    // A shifted click on a spot without a control starts a move, so the window can be dragged from
    // outside its strip.
    SetMoving(true);
    HandleShiftLeftButtonDown(kLocal);
}

void UIWindowBase::OnShiftRightButtonDown(UIPoint kPoint)
{
    if (!m_bVisible)
        return;
    const UIPoint kLocal = kPoint - m_kScreenPosition;
    if (UIControl* pkChild = ChildAt(kLocal))
        pkChild->DispatchShiftRightButtonDown(kLocal);
    else
        HandleShiftRightButtonDown(kLocal);
}

void UIWindowBase::OnMouseWheel(UIPoint kPoint, int iNotches) { HandleMouseWheel(kPoint - m_kScreenPosition, iNotches); }

// Does not ask whether the window is visible, so a drag also ends if the window was hidden
// meanwhile.
void UIWindowBase::OnButtonUp(UIPoint kPoint)
{
    if (m_bMoving) {
        SetMoving(false);
        SetPosition(m_kScreenPosition + (kPoint - m_kLastMouse));
    } else if (m_uiResizeEdges) {
        UIPoint kPosition;
        UISize kSize;
        ResizedBy(kPoint - m_kLastMouse, kPosition, kSize);
        SetPosition(kPosition);
        SetSize(kSize);
        SetResizeEdges(0);
    }
    // Computed after the last move or resize step, so it refers to the final position. All
    // controls get the release, as a pressed one may no longer be under the pointer.
    const UIPoint kLocal = kPoint - m_kScreenPosition;
    HandleButtonUp(kLocal);
    for (const auto& spChild : m_kChildren)
        spChild->DispatchButtonUp(kLocal);
    m_kLastMouse = kPoint;
}

// Handles the window's own buttons and resize handles here and passes only other controls on to
// OnControlClick. The minimise and info buttons end here without effect.
void UIWindowBase::OnControlClicked(UIControl* pkControl)
{
    if (!m_bVisible || !pkControl)
        return;
    const int iId = pkControl->GetControlId();
    switch (iId) {
    case UI_CONTROL_BUTTON_MOVE:
        SetMoving(true);
        return;
    case UI_CONTROL_BUTTON_CLOSE:
        SetVisible(false);
        return;
    case UI_CONTROL_BUTTON_MINIMIZE:
    case UI_CONTROL_BUTTON_INFO:
        return;
    default:
        break;
    }
    if (iId >= UI_CONTROL_RESIZE_TOP && iId <= UI_CONTROL_RESIZE_BOTTOM_RIGHT) {
        // The table follows the order of the handle ids: the first handle pulls the top edge, the
        // fifth the top and left edges together.
        SetResizeEdges(kHandleEdges[iId - UI_CONTROL_RESIZE_TOP]);
        return;
    }
    OnControlClick(pkControl);
}

// Clicks reported while the window is hidden are dropped, as in the two methods below.
void UIWindowBase::NotifyControlRightClick(UIControl* pkControl)
{
    if (m_bVisible)
        OnControlRightClick(pkControl);
}

void UIWindowBase::NotifyControlShiftClick(UIControl* pkControl)
{
    if (m_bVisible)
        OnControlShiftClick(pkControl);
}

void UIWindowBase::NotifyControlShiftRightClick(UIControl* pkControl)
{
    if (m_bVisible)
        OnControlShiftRightClick(pkControl);
}
