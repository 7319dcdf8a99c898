/*
 * Turns mouse presses on a slot into calls on the DockHost, which owns the entries, their timers
 * and the current drag. The slot itself remembers just an entry index and an icon id, both written
 * by SetEntry when the host answers Add, and both reset by Clear. Drawing goes to an inner Icon,
 * whose brightness Update derives from the entry's remaining cooldown. The host is looked up
 * afresh in each method that needs it, and without one the presses do nothing.
 */
#include "ui/framework/widgets/icons/dockable_icon.h"

#include "ui/framework/core/interface_host.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/widgets/icons/dock_host.h"
#include "ui/framework/widgets/icons/icon.h"
#include "ui/framework/widgets/widget_factory.h"

namespace {

// Drag kinds a quick slot does not take.
constexpr int kRefusedKinds[] = {16, 57};
// Length of the brightening ramp at the end of a cooldown.
constexpr int kFadeMs = 500;
// Over the full 500 ms this adds 0.6, which lifts the pressed brightness of 0.4 to exactly 1.0.
constexpr float kFadePerMs = 0.0012f;

DockHost* Host()
{
    InterfaceHost* pkHost = GetInterfaceHost();
    return pkHost ? pkHost->GetDockHost() : nullptr;
}

}  // namespace

// The base starts with a zero size because the size comes from the icon template; the body copies
// it once the inner icon exists. The inner icon gets id -1 and no click event, since this control
// handles the presses.
DockableIcon::DockableIcon(UIPoint kPosition, const IconTemplate& kTemplate, WidgetFactory& kFactory, int iControlId,
                           int iClickEvent, UIWindowBase* pkWindow)
    : UIControl(kPosition, iControlId, 0, 0, 0, pkWindow),
      m_spIcon(std::make_unique<Icon>(UIPoint{}, kTemplate, kFactory, -1, 0, -1, "", -1, IconBindings{}, true,
                                      pkWindow))
{
    SetClickEvent(iClickEvent);
    SetSize(m_spIcon->GetSize());
    SetHitRect(UIRect{0, 0, m_spIcon->GetHeight(), m_spIcon->GetWidth()});
}

DockableIcon::~DockableIcon() = default;

int DockableIcon::GetWindowIndex() const { return GetWindow() ? GetWindow()->GetWindowIndex() : -1; }

bool DockableIcon::IsRefusedKind(int iKind) const
{
    for (const int iRefused : kRefusedKinds)
        if (iKind == iRefused)
            return true;
    return false;
}

UIPoint DockableIcon::ScreenPoint(UIPoint kPoint) const { return GetScreenOrigin() + GetPosition() + kPoint; }

// Runs inside DockHost::Add, so m_iEntry already names the new entry when Add returns;
// OnLeftButtonDown relies on that.
void DockableIcon::SetEntry(int iIconId, int iEntry, const char* pcLabel, int iColorIndex)
{
    m_spIcon->SetIcon(iIconId);
    m_spIcon->SetLabelText(pcLabel);
    m_spIcon->SetLabelColor(iColorIndex);
    m_spIcon->SetVisible(true);
    m_iIconId = iIconId;
    m_iEntry = iEntry;
}

void DockableIcon::Clear()
{
    if (m_iEntry == -1)
        return;
    // Remove needs the old index, so the fields are reset only afterwards.
    if (DockHost* pkDock = Host())
        pkDock->Remove(m_iEntry, GetWindowIndex(), GetControlId());
    m_spIcon->SetVisible(false);
    m_iIconId = -1;
    m_iEntry = -1;
}

void DockableIcon::Update()
{
    DockHost* pkDock = Host();
    if (!pkDock || !m_spIcon->IsVisible() || m_iIconId == -1)
        return;
    // Above 500 ms the icon stays at 0.8, then it ramps: 500 ms left gives 0.4, 250 ms gives 0.4 +
    // 250 * 0.0012 = 0.7. Full brightness is set just once, on the update that sees the timer run
    // out, so an idle slot's brightness is left alone.
    const int iTimer = pkDock->GetTimer(m_iEntry);
    if (iTimer > kFadeMs)
        m_spIcon->SetBrightness(kCooldownBrightness);
    else if (iTimer > 0)
        m_spIcon->SetBrightness(Icon::kPressedBrightness + static_cast<float>(kFadeMs - iTimer) * kFadePerMs);
    else if (m_iLastTimer > 0)
        m_spIcon->SetBrightness(1.0f);
    m_iLastTimer = iTimer;
}

void DockableIcon::Draw(UIOverlay* pkOverlay) { m_spIcon->DrawIfVisible(pkOverlay); }

bool DockableIcon::OnLeftButtonDown(UIPoint kPoint)
{
    DockHost* pkDock = Host();
    if (!pkDock)
        return false;
    // A drag in progress is dealt with first; activation and pick-up follow only if the drag was
    // not dropped here.
    const DockEntry kDrag = pkDock->GetDrag();
    if (kDrag.index != -1) {
        // The window receives the drop and the slot's own entry stays as it was.
        if (specialSlotKind == kWindowDropSlot) {
            pkDock->DropOnWindow(GetWindow(), kDrag.index, kDrag.kind, specialSlotValue);
            return false;
        }
        if (!IsRefusedKind(kDrag.kind)) {
            DockEntry kFormer;
            // The former entry is copied out before Remove, because it may no longer be readable
            // afterwards. If the copy succeeds, the drag continues with it, so dropping A on a
            // slot holding B leaves B on the cursor.
            const bool bSwap = m_iEntry != -1 && pkDock->GetEntry(m_iEntry, kFormer);
            if (m_iEntry != -1)
                pkDock->Remove(m_iEntry, GetWindowIndex(), GetControlId());
            pkDock->Add(GetWindowIndex(), *this, kDrag.value, kDrag.kind);
            // m_iEntry is the new entry here, so the cooldown travels with the dragged item.
            pkDock->SetTimer(m_iEntry, kDrag.timer);
            if (bSwap)
                pkDock->BeginDrag(ScreenPoint(kPoint), kFormer);
            else
                pkDock->CancelDrag();
            return true;
        }
    }
    // A refused drag also activates the slot, even with pickUpOnPress set, because picking up
    // would replace the drag in progress.
    if (!pickUpOnPress || (kDrag.index != -1 && IsRefusedKind(kDrag.kind))) {
        if (!m_spIcon->IsVisible() || !m_spIcon->HitTest(kPoint))
            return false;
        m_bPressed = true;
        pkDock->Activate(m_iEntry, GetClickEvent(), GetWindowIndex(), GetControlId());
        return true;
    }
    PickUp(kPoint);
    return false;
}

// Begins a drag with a copy of the entry and does not clear the slot. Empty slots and unused
// entries start nothing.
void DockableIcon::PickUp(UIPoint kPoint)
{
    DockHost* pkDock = Host();
    DockEntry kEntry;
    if (pkDock && m_iEntry != -1 && pkDock->GetEntry(m_iEntry, kEntry))
        pkDock->BeginDrag(ScreenPoint(kPoint), kEntry);
}

bool DockableIcon::OnRightButtonDown(UIPoint)
{
    DockHost* pkDock = Host();
    DockEntry kEntry;
    if (!pkDock || m_iEntry == -1 || !pkDock->GetEntry(m_iEntry, kEntry))
        return false;
    PostUIEvent(GetWindowIndex(), -1, kReportEvent, kEntry.kind, kEntry.value);
    return true;
}

void DockableIcon::OnShiftLeftButtonDown(UIPoint kPoint) { PickUp(kPoint); }

void DockableIcon::OnShiftRightButtonDown(UIPoint)
{
    if (removable)
        Clear();
}

// Acts only after a press that activated this slot, so other releases leave the brightness
// untouched.
void DockableIcon::OnButtonUp(UIPoint)
{
    if (!m_bPressed)
        return;
    m_bPressed = false;
    m_spIcon->SetBrightness(1.0f);
}

void DockableIcon::ApplyAlpha(float fAlpha) { m_spIcon->SetAlpha(fAlpha); }

void DockableIcon::ApplyTextAlpha(float fAlpha) { m_spIcon->SetTextAlpha(fAlpha); }

// The inner icon sits at (0, 0), so its origin must already include the slot's position.
void DockableIcon::ApplyScreenOrigin(UIPoint kOrigin) { m_spIcon->SetScreenOrigin(kOrigin + GetPosition()); }
