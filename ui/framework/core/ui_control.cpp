/*
 * Gives controls their shared event handling, property setters and flashing, and builds the button
 * behaviour on top. The Dispatch methods take a point in the window's coordinates, subtract the
 * control's position and call the matching On hook; all but the button release are dropped while
 * the control is disabled. Setters call an Apply hook before they store the new value. ButtonBase
 * keeps its look in state bits and reports presses to its window.
 */
#include "ui/framework/core/ui_control.h"

#include "platform/system/clock.h"
#include "ui/framework/core/interface_host.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/core/ui_window_base.h"

UIControl::UIControl(UIPoint kPosition, int iControlId, int iWidth, int iHeight, uint32_t uiAlignment,
                     UIWindowBase* pkWindow)
    : m_kPosition(kPosition), m_kSize{iWidth, iHeight}, m_iControlId(iControlId), m_uiAlignment(uiAlignment),
      m_pkWindow(pkWindow)
{
}

UIControl::~UIControl() = default;

void UIFlash::Start(uint32_t uiNow, float fAlpha, float fTextAlpha)
{
    // The alphas are saved only when no flash is running. A restart during a flash just resets the
    // time, because the current alphas may be the hidden phase's 0.
    if (!running) {
        running = true;
        lastTick = uiNow;
        savedAlpha = fAlpha;
        savedTextAlpha = fTextAlpha;
    }
    elapsed = 0;
}

bool UIFlash::Step(uint32_t uiNow, float& fAlpha, float& fTextAlpha)
{
    if (!running)
        return false;
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFFB to 5 is 10 ms.
    elapsed += static_cast<int>(uiNow - lastTick);
    // The last step still returns true, so the caller puts the saved alphas back; later steps
    // return false.
    if (elapsed >= duration) {
        running = false;
        fAlpha = savedAlpha;
        fTextAlpha = savedTextAlpha;
        return true;
    }
    // Even half periods hide the control and odd ones show it, so a flash begins hidden.
    const bool bShown = (elapsed / kHalfMs) % 2 == 1;
    fAlpha = bShown ? savedAlpha : 0.0f;
    fTextAlpha = bShown ? savedTextAlpha : 0.0f;
    lastTick = uiNow;
    return true;
}

bool UIFlash::StepNow(float& fAlpha, float& fTextAlpha)
{
    return running && Step(GetTickCount(), fAlpha, fTextAlpha);
}

void UIControl::UpdateFlash()
{
    float fAlpha = 0.0f;
    float fTextAlpha = 0.0f;
    if (m_kFlash.StepNow(fAlpha, fTextAlpha)) {
        SetAlpha(fAlpha);
        SetTextAlpha(fTextAlpha);
    }
    Update();
}

void UIControl::StartFlash()
{
    m_kFlash.Start(GetTickCount(), m_fAlpha, m_fTextAlpha);
    OnFlashStart();
}

void UIControl::DrawIfVisible(UIOverlay* pkOverlay)
{
    if (m_bVisible)
        Draw(pkOverlay);
}

void UIControl::DispatchMouseMove(UIPoint kPoint)
{
    if (m_bDisabled)
        return;
    const UIPoint kLocal = kPoint - m_kPosition;
    // Called before the bounds check, so a control also hears of points outside it; ButtonBase
    // needs that to drop its hover bit.
    OnMouseMove(kLocal);
    if (m_iTooltipId == 0 || kLocal.x < 0 || kLocal.x >= m_kSize.width || kLocal.y < 0 || kLocal.y >= m_kSize.height)
        return;
    if (!m_pkWindow || !m_pkWindow->IsVisible())
        return;
    InterfaceHost* pkHost = GetInterfaceHost();
    if (!pkHost)
        return;
    const UIPoint kScreen = m_kScreenOrigin + kPoint;
    WindowLayer* pkLayer = pkHost->FindWindowAt(kScreen.x, kScreen.y);
    // A control covered by another window at this point must not show its tooltip, so the layer
    // found there has to be its own window's.
    if (pkLayer && pkLayer == m_pkWindow->GetLayer())
        pkHost->SetTooltipActive(this, m_iTooltipId);
}

bool UIControl::DispatchLeftButtonDown(UIPoint kPoint)
{
    return !m_bDisabled && OnLeftButtonDown(kPoint - m_kPosition);
}

bool UIControl::DispatchRightButtonDown(UIPoint kPoint)
{
    return !m_bDisabled && OnRightButtonDown(kPoint - m_kPosition);
}

void UIControl::DispatchShiftLeftButtonDown(UIPoint kPoint)
{
    if (!m_bDisabled)
        OnShiftLeftButtonDown(kPoint - m_kPosition);
}

void UIControl::DispatchShiftRightButtonDown(UIPoint kPoint)
{
    if (!m_bDisabled)
        OnShiftRightButtonDown(kPoint - m_kPosition);
}

// Not blocked by the disabled flag, so a control disabled while held down still gets its release.
void UIControl::DispatchButtonUp(UIPoint kPoint) { OnButtonUp(kPoint - m_kPosition); }

bool UIControl::HitTest(UIPoint kPoint) const { return !m_bDisabled && m_kHitRect.Contains(kPoint - m_kPosition); }

void UIControl::SetAlpha(float fAlpha)
{
    ApplyAlpha(fAlpha);
    m_fAlpha = fAlpha;
}

void UIControl::SetTextAlpha(float fAlpha)
{
    ApplyTextAlpha(fAlpha);
    m_fTextAlpha = fAlpha;
}

void UIControl::SetScreenOrigin(UIPoint kOrigin)
{
    ApplyScreenOrigin(kOrigin);
    m_kScreenOrigin = kOrigin;
}

void UIControl::SetPosition(UIPoint kPosition)
{
    // The hook runs first so that it can compare the new value with the old one, which is still
    // stored.
    ApplyPosition(kPosition);
    m_kPosition = kPosition;
}

void UIControl::SetSize(UISize kSize)
{
    // The minimum is applied before the hook, so ApplySize receives the size that will be stored.
    if (kSize.width < GetMinWidth())
        kSize.width = GetMinWidth();
    if (kSize.height < GetMinHeight())
        kSize.height = GetMinHeight();
    ApplySize(kSize);
    m_kSize = kSize;
}

ButtonBase::ButtonBase(UIPoint kPosition, int iControlId, int iWidth, int iHeight, uint32_t uiAlignment,
                       UIWindowBase* pkWindow)
    : UIControl(kPosition, iControlId, iWidth, iHeight, uiAlignment, pkWindow)
{
    // The rectangle takes its bottom before its right edge, hence height before width.
    SetHitRect(UIRect{0, 0, iHeight, iWidth});
}

void ButtonBase::SetStateBits(uint32_t uiBits, bool bSet)
{
    m_uiState = bSet ? (m_uiState | uiBits) : (m_uiState & ~uiBits);
    OnStateChanged();
}

void ButtonBase::SetPressed(bool bPressed) { SetStateBits(STATE_PRESSED, bPressed); }

void ButtonBase::Refresh()
{
    // The state passes through 0 and back, so the hook runs for the bare state and then for the
    // real one.
    const uint32_t uiState = m_uiState;
    m_uiState = 0;
    OnStateChanged();
    m_uiState = uiState;
    OnStateChanged();
}

void ButtonBase::OnMouseMove(UIPoint kPoint)
{
    const bool bHover = GetHitRect().Contains(kPoint);
    // The hook runs only when the pointer crosses the edge of the hit rectangle, not on every
    // move.
    if (bHover != ((m_uiState & STATE_HOVER) != 0))
        SetStateBits(STATE_HOVER, bHover);
}

bool ButtonBase::Press(UIPoint kPoint, bool bShift)
{
    if (!GetHitRect().Contains(kPoint) || (m_uiState & STATE_DISABLED))
        return false;
    // A press can arrive without a mouse move before it, so the hover bit is set here if needed.
    if (!(m_uiState & STATE_HOVER))
        SetStateBits(STATE_HOVER, true);
    // A negative mode toggles the pressed bit, 0 sets it, and a positive mode sets it and becomes
    // the value: mode 3 stores 3.
    if (m_iPressMode < 0) {
        SetPressed(!IsPressed());
    } else {
        SetStateBits(STATE_PRESSED, true);
        if (m_iPressMode > 0)
            m_iValue = m_iPressMode;
    }
    // The window is told last, so it sees the new state and value.
    if (UIWindowBase* pkWindow = GetWindow()) {
        if (bShift)
            pkWindow->NotifyControlShiftClick(this);
        else
            pkWindow->OnControlClicked(this);
    }
    return true;
}

bool ButtonBase::OnLeftButtonDown(UIPoint kPoint) { return Press(kPoint, false); }

void ButtonBase::OnShiftLeftButtonDown(UIPoint kPoint) { Press(kPoint, true); }

void ButtonBase::OnShiftRightButtonDown(UIPoint kPoint)
{
    if (GetHitRect().Contains(kPoint) && !IsDisabled() && GetWindow())
        GetWindow()->NotifyControlShiftRightClick(this);
}

void ButtonBase::OnButtonUp(UIPoint)
{
    // A latched button keeps its pressed bit after the release; without the latch, even a toggled
    // press ends here.
    if (m_bLatched)
        return;
    m_uiState &= ~STATE_PRESSED;
    OnStateChanged();
    OnStateChanged();
}

void ButtonBase::ApplySize(UISize kSize)
{
    // Adding the difference keeps a hit rectangle that is not the full size: a right edge of 90 in
    // a width of 100 becomes 110 at 120.
    HitRect().bottom += kSize.height - GetHeight();
    HitRect().right += kSize.width - GetWidth();
}
