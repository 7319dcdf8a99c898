#pragma once

#include "ui/framework/core/ui_window.h"
#include "ui/windows/small/mount_bag_pages.h"

class NiNode;

// The mount window ("mount"): the mount's three item slots (1001-1003 for
// inventory slots 9, 7 and 8), four saddlebag slots (1006-1009, labels
// 1014-1017) on up to four bag pages (buttons 1010-1013) and a picture of
// the mount (render area 1005).
class MountWindow : public UIWindow {
public:
    static constexpr int kBagPageEvent = 428;

    MountWindow(const WindowDef& kDef, UITemplateStore& kStore);

    void SelectBagPage(int iPage);
    void SetBagPageAvailable(int iPage, bool bAvailable);
    void ShowSaddlebagSlot(int iSlot, bool bShown);
    // The inventory slot that saddlebag slot i shows, -1 with no page.
    int SaddlebagInventorySlot(int iSlot) const { return m_kPages.SlotOf(iSlot); }
    const MountBagPages& GetPages() const { return m_kPages; }

    void OnControlClick(UIControl* pkControl) override;

private:
    void ApplyPages();

    MountBagPages m_kPages;
};
