/*
 * Shows a mount's gear, saddlebag pages and figure, and turns clicks on the page buttons into
 * interface events. The page state lives in MountBagPages; after a change to it, ApplyPages brings
 * buttons, slot numbers and slot visibility back in line. Item icons run through ShowItemIcon,
 * which renumbers the control and then docks or empties it. The figure is rendered by a FigureView
 * whose texture a ScreenImage draws over the render area, so the two are dropped together.
 */
#include "ui/windows/small/mount_window.h"

#include "ui/framework/core/control_lookup.h"
#include "ui/framework/core/interface_host.h"
#include "ui/framework/core/ui_control.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/draw/screen_image.h"
#include "ui/framework/widgets/figure/figure_view.h"
#include "ui/framework/widgets/icons/dock_host.h"
#include "ui/framework/widgets/icons/dockable_icon.h"
#include "ui/manager/core/interface_manager.h"

namespace {

constexpr int kCloseControl = 1000;
constexpr int kSaddlebagControl = 1001;
constexpr int kMountPartControls[MountDisplay::kMountParts] = {1002, 1003};
// The inventory slots of the saddlebag, the mount and its barding.
constexpr int kSaddlebagEntry = 9;
constexpr int kMountPartEntries[MountDisplay::kMountParts] = {7, 8};
constexpr int kFirstSaddlebagSlot = 1006;
constexpr int kFirstPageButton = 1010;
constexpr int kFirstSaddlebagLabel = 1014;
// The mount's picture frames the whole figure.
constexpr int kWholeFigureMode = 1;

// Null without an interface host, so callers must test it; an icon is then left undocked.
DockHost* Dock() {
    InterfaceHost* pkHost = GetInterfaceHost();
    return pkHost != nullptr ? pkHost->GetDockHost() : nullptr;
}

}  // namespace

MountWindow::MountWindow(const WindowDef& kDef, UITemplateStore& kStore)
    : UIWindow(kDef, kStore), m_spModel(std::make_unique<FigureView>(false, kWholeFigureMode)) {
    MarkItemSlot(kSaddlebagControl, kSaddlebagEntry);
    for (int iPart = 0; iPart < kMountParts; ++iPart) MarkItemSlot(kMountPartControls[iPart], kMountPartEntries[iPart]);
    // No page is available yet, so this hides the saddlebag slots and gives them inventory slot
    // -1.
    ApplyPages();
}

MountWindow::~MountWindow() = default;

bool MountWindow::ShowModel(int iFigure, int iSize, int iAnimation) {
    if (!m_spModel->SetFigure(iSize, iFigure, iAnimation)) return false;
    // The picture is made once, on the first figure that loads, and reused by later calls. A
    // template without the render area gets no picture, yet the call still returns true.
    if (!m_spPicture && FindControlById(kPictureControl) != nullptr)
        m_spPicture = new ScreenImage(UIScreenRect{0, 0, kPictureHeight, kPictureWidth},
                                      UIFloatRect{0.0f, 0.0f, 1.0f, 1.0f}, m_spModel->GetTexture());
    return true;
}

void MountWindow::DrawOverlay(UIOverlay* pkOverlay) {
    const UIControl* pkArea = FindControlById(kPictureControl);
    if (!m_spPicture || pkArea == nullptr || !pkArea->IsVisible()) return;
    const UIPoint kAt{pkArea->GetScreenOrigin().x + pkArea->GetPosition().x,
                      pkArea->GetScreenOrigin().y + pkArea->GetPosition().y};
    // The rectangle runs top, left, bottom, right: an area at x 10, y 20 gives {20, 10, 170, 210}.
    // It is set again on each draw, so the picture follows the window.
    m_spPicture->GetQuad()->SetQuadRect(0, UIScreenRect{kAt.y, kAt.x, kAt.y + kPictureHeight, kAt.x + kPictureWidth});
    m_spPicture->Draw(pkOverlay);
}

void MountWindow::ApplyAlpha(float fAlpha) {
    if (m_spPicture) m_spPicture->SetAlpha(fAlpha);
}

void MountWindow::ApplyPages() {
    const int iSelected = m_kPages.GetSelected();
    for (int iPage = 0; iPage < kMountBagPages; ++iPage)
        if (auto* pkButton = dynamic_cast<ButtonBase*>(FindControlById(kFirstPageButton + iPage)))
            pkButton->SetPressed(iPage == iSelected);
    for (int iSlot = 0; iSlot < kMountBagSlots; ++iSlot) {
        // The number must follow the page, since drops on the control use it: slot 1 is 81 on page
        // 0 and 85 on page 1. With no page it is -1 and the slot is hidden.
        MarkItemSlot(kFirstSaddlebagSlot + iSlot, SaddlebagInventorySlot(iSlot));
        ShowSaddlebagSlot(iSlot, iSelected != kNoBagPage);
    }
}

DockableIcon* MountWindow::MarkItemSlot(int iControlId, int iInventorySlot) {
    auto* pkIcon = dynamic_cast<DockableIcon*>(FindControlById(iControlId));
    // A template may lack the control or use another type for it; null tells ShowItemIcon to stop.
    if (pkIcon == nullptr) return nullptr;
    pkIcon->specialSlotKind = DockableIcon::kWindowDropSlot;
    pkIcon->specialSlotValue = iInventorySlot;
    return pkIcon;
}

void MountWindow::SelectBagPage(int iPage) {
    // Page -1 passes and deselects; anything else outside 0..3 leaves the window as it is.
    if (iPage < kNoBagPage || iPage >= kMountBagPages) return;
    m_kPages.Select(iPage);
    ApplyPages();
}

void MountWindow::SetBagPageAvailable(int iPage, bool bAvailable) {
    if (iPage < 0 || iPage >= kMountBagPages) return;
    ShowAndEnable(FindControlById(kFirstPageButton + iPage), bAvailable);
    // This may move the selection to another page, so ApplyPages has to come after it.
    m_kPages.SetAvailable(iPage, bAvailable);
    ApplyPages();
}

void MountWindow::ShowSaddlebagSlot(int iSlot, bool bShown) {
    if (iSlot < 0 || iSlot >= kMountBagSlots) return;
    ShowAndEnable(FindControlById(kFirstSaddlebagSlot + iSlot), bShown);
    ShowAndEnable(FindControlById(kFirstSaddlebagLabel + iSlot), bShown);
}

void MountWindow::ShowItemIcon(int iControlId, int iInventorySlot, int iIcon, bool bHideEmpty) {
    DockableIcon* pkIcon = MarkItemSlot(iControlId, iInventorySlot);
    if (pkIcon == nullptr) return;
    // The old content goes first, so a slot that receives -1 ends up empty.
    pkIcon->Clear();
    if (iIcon >= 0) {
        if (DockHost* pkDock = Dock())
            pkDock->Add(GetWindowIndex(), *pkIcon, iInventorySlot, InterfaceManager::kDragKindItem);
        ShowAndEnable(pkIcon, true);
        return;
    }
    if (bHideEmpty) ShowAndEnable(pkIcon, false);
}

void MountWindow::ShowMountPart(int iPart, int iIcon) {
    if (iPart < 0 || iPart >= kMountParts) return;
    ShowItemIcon(kMountPartControls[iPart], kMountPartEntries[iPart], iIcon, true);
}

void MountWindow::ShowSaddlebag(bool bShown, int iIcon) {
    // A hidden saddlebag is passed on as icon -1, which empties and hides its item slot.
    ShowItemIcon(kSaddlebagControl, kSaddlebagEntry, bShown ? iIcon : -1, true);
    for (int iSlot = 0; iSlot < kMountBagSlots; ++iSlot) ShowSaddlebagSlot(iSlot, bShown);
}

void MountWindow::ShowSaddlebagItem(int iSlot, int iIcon) {
    if (iSlot < 0 || iSlot >= kMountBagSlots) return;
    // Without a selected page the slot number would be -1, so page 0's numbers stand in: slot 2
    // becomes 82.
    const int iEntry = SaddlebagInventorySlot(iSlot) >= 0 ? SaddlebagInventorySlot(iSlot) : kMountBagFirstSlot + iSlot;
    // Empty saddlebag slots stay visible, unlike the three gear slots.
    ShowItemIcon(kFirstSaddlebagSlot + iSlot, iEntry, iIcon, false);
}

void MountWindow::ClearModel() {
    // The picture was made with the old model's texture, so it goes before the model. The next
    // ShowModel that succeeds makes a new one.
    m_spPicture = nullptr;
    m_spModel = std::make_unique<FigureView>(false, kWholeFigureMode);
}

void MountWindow::OnControlClick(UIControl* pkControl) {
    const int iId = pkControl != nullptr ? pkControl->GetControlId() : 0;
    if (iId >= kFirstPageButton && iId < kFirstPageButton + kMountBagPages) {
        // The click posts the page number and leaves the selection alone; the page changes when
        // SelectBagPage is called.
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
