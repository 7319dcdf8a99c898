#include "ui/windows/small/mount_window.h"

#include "ui/framework/core/ui_events.h"
#include "ui/framework/core/ui_control.h"
#include "ui/framework/core/control_lookup.h"

namespace {

constexpr int kCloseControl = 1000;
constexpr int kFirstSaddlebagSlot = 1006;
constexpr int kFirstPageButton = 1010;
constexpr int kFirstSaddlebagLabel = 1014;

}  // namespace

MountWindow::MountWindow(const WindowDef& kDef, UITemplateStore& kStore) : UIWindow(kDef, kStore) {
    ApplyPages();
}

void MountWindow::ApplyPages() {
    const int iSelected = m_kPages.GetSelected();
    for (int iPage = 0; iPage < kMountBagPages; ++iPage)
        if (auto* pkButton = dynamic_cast<ButtonBase*>(FindControlById(kFirstPageButton + iPage)))
            pkButton->SetPressed(iPage == iSelected);
    for (int iSlot = 0; iSlot < kMountBagSlots; ++iSlot) ShowSaddlebagSlot(iSlot, iSelected != kNoBagPage);
}

void MountWindow::SelectBagPage(int iPage) {
    if (iPage < kNoBagPage || iPage >= kMountBagPages) return;
    m_kPages.Select(iPage);
    ApplyPages();
}

void MountWindow::SetBagPageAvailable(int iPage, bool bAvailable) {
    if (iPage < 0 || iPage >= kMountBagPages) return;
    ShowAndEnable(FindControlById(kFirstPageButton + iPage), bAvailable);
    m_kPages.SetAvailable(iPage, bAvailable);
    ApplyPages();
}

void MountWindow::ShowSaddlebagSlot(int iSlot, bool bShown) {
    if (iSlot < 0 || iSlot >= kMountBagSlots) return;
    ShowAndEnable(FindControlById(kFirstSaddlebagSlot + iSlot), bShown);
    ShowAndEnable(FindControlById(kFirstSaddlebagLabel + iSlot), bShown);
}

void MountWindow::OnControlClick(UIControl* pkControl) {
    const int iId = pkControl != nullptr ? pkControl->GetControlId() : 0;
    if (iId >= kFirstPageButton && iId < kFirstPageButton + kMountBagPages) {
        PostUIEvent(GetWindowId(), iId, kBagPageEvent, iId - kFirstPageButton, 0);
        return;
    }
    if (iId == kCloseControl) {
        SetVisible(false);
        PostUIEvent(GetWindowId(), iId, kBagPageEvent, 0, 0);
        return;
    }
    UIWindow::OnControlClick(pkControl);
}
