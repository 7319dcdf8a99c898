/*
 * Connects the quiver window's controls to the click rules and shows which slot is active. A click
 * gathers the control's event, the drag under way and the icon shown, asks the rules for a
 * QuiverClick and hands it to Apply, which posts an event or begins a drag. Clicks with other
 * events go to the base window. The highlight is driven from outside through the call table that
 * ConnectQuiverWindowCalls fills.
 */
#include "ui/windows/small/quiver_window.h"

#include <cstdio>

#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/framework/widgets/icons/icon.h"
#include "ui/manager/calls/ifm_quiver.h"
#include "ui/manager/core/interface_manager.h"

namespace {

constexpr int kFirstSlotControl = 1000;
constexpr int kHighlightControl = 5000;
constexpr std::uint16_t kQuiverLabelColor = 0;

}  // namespace

QuiverWindow::QuiverWindow(const WindowDef& kDef, UITemplateStore& kStore)
    : UIWindow(kDef, kStore), m_pkHighlight(FindControlById(kHighlightControl)) {
    for (int i = 0; i < kQuiverSlots; ++i) m_apkSlots[i] = FindControlById(kFirstSlotControl + i);
    if (m_pkHighlight != nullptr) m_pkHighlight->SetVisible(false);
}

void QuiverWindow::SetActiveSlot(int iSlot) {
    // Slots count from 1 here and from 0 in the array. A slot whose control is missing is treated
    // like an invalid number, so the active slot becomes 0.
    UIControl* pkSlot = iSlot >= 1 && iSlot <= kQuiverSlots ? m_apkSlots[iSlot - 1] : nullptr;
    m_iActiveSlot = pkSlot != nullptr ? iSlot : 0;
    if (m_pkHighlight == nullptr) return;
    m_pkHighlight->SetVisible(pkSlot != nullptr);
    if (pkSlot != nullptr) m_pkHighlight->SetPosition(pkSlot->GetPosition() - UIPoint{1, 1});
}

// pkControl must not be null; both click handlers test it before they get here.
void QuiverWindow::Apply(const QuiverClick& kClick, UIControl* pkControl) {
    switch (kClick.action) {
    case QuiverClick::Action::Post:
        PostUIEvent(GetWindowId(), pkControl->GetControlId(), kClick.event, 0, kClick.secondParameter);
        return;
    case QuiverClick::Action::Drag: {
        InterfaceManager* pkManager = InterfaceManager::Current();
        if (pkManager == nullptr) return;
        const UIPoint kAt = GetScreenPosition() + pkControl->GetPosition();
        pkManager->BeginDrag(kClick.dragIcon, kClick.dragKind, kClick.dragIndex, 0, kAt.x, kAt.y);
        // The label belongs to the drag icon, so it can be set only after BeginDrag, and only if
        // an icon exists.
        if (kClick.labelSlot >= 0 && pkManager->GetDragIcon() != nullptr) {
            // The buffer is sized for the longest int, sign and terminator included.
            char acLabel[sizeof "Q-2147483648"];
            std::snprintf(acLabel, sizeof acLabel, "Q%d", kClick.labelSlot);
            pkManager->GetDragIcon()->SetLabel(acLabel, kQuiverLabelColor);
        }
        // The press that started the item drag must not go on moving the window.
        SetMoving(false);
        return;
    }
    case QuiverClick::Action::None: return;
    }
}

void QuiverWindow::OnControlClick(UIControl* pkControl) {
    if (pkControl == nullptr) return;
    const int iEvent = pkControl->GetClickEvent();
    const bool bQuiverEvent = (iEvent >= kQuiverSlotEventFirst && iEvent < kQuiverSlotEventFirst + kQuiverSlots) ||
                              (iEvent >= kQuiverDropEventFirst && iEvent < kQuiverDropEventFirst + kQuiverSlots);
    if (!bQuiverEvent) return UIWindow::OnControlClick(pkControl);
    // Index -1 tells the rules that nothing is being dragged.
    int iDragKind = 0, iDragIndex = -1;
    if (InterfaceManager* pkManager = InterfaceManager::Current(); pkManager && pkManager->GetDragIcon()) {
        iDragKind = pkManager->GetDragIcon()->selection.kind;
        iDragIndex = pkManager->GetDragIcon()->selection.index;
    }
    // The type check makes the static_cast valid. Any other control counts as showing no icon
    // (-1), so it cannot start a drag.
    const Icon* pkIcon = pkControl->GetControlType() == CONTROL_TYPE_ICON ? static_cast<const Icon*>(pkControl) : nullptr;
    Apply(QuiverClickAction(iEvent, iDragKind, iDragIndex, pkIcon != nullptr ? pkIcon->GetIconId() : -1), pkControl);
}

void QuiverWindow::OnControlShiftClick(UIControl* pkControl) {
    if (pkControl == nullptr) return;
    const QuiverClick kClick = QuiverShiftClickAction(pkControl->GetClickEvent());
    // None means the event belongs to no quiver slot, so the base window handles the click.
    if (kClick.action == QuiverClick::Action::None) return UIWindow::OnControlShiftClick(pkControl);
    Apply(kClick, pkControl);
}

void ConnectQuiverWindowCalls() {
    QuiverWindowCalls kCalls;
    kCalls.setActiveSlot = [](UIWindowBase& kWindow, int iSlot) {
        // The call arrives with a general window; one that is not a quiver window is ignored.
        if (auto* pkQuiver = dynamic_cast<QuiverWindow*>(&kWindow)) pkQuiver->SetActiveSlot(iSlot);
    };
    SetQuiverWindowCalls(kCalls);
}
