#pragma once

#include <memory>

#include "engine/core/object/object_ref.h"
#include "ui/framework/factory/ui_window.h"
#include "ui/manager/core/mount_display.h"
#include "ui/windows/small/mount_bag_pages.h"

class DockableIcon;
class FigureView;
class ScreenImage;

// The mount window ("mount"): the mount's three item slots (1001-1003 for
// inventory slots 9, 7 and 8), four saddlebag slots (1006-1009, labels
// 1014-1017) on up to four bag pages (buttons 1010-1013) and a picture of
// the mount (render area 1005). The item slots are special slots of the
// dock table: a filled one shares the dock entry of its item (an item of
// its inventory slot), and drops on them go to the window.
class MountWindow : public UIWindow, public MountDisplay {
public:
    static constexpr int kBagPageEvent = 428;
    static constexpr int kPictureControl = 1005;
    static constexpr int kPictureWidth = 200;
    static constexpr int kPictureHeight = 150;

    MountWindow(const WindowDef& kDef, UITemplateStore& kStore);
    ~MountWindow() override;

    void SelectBagPage(int iPage) override;
    int GetBagPage() const override { return m_kPages.GetSelected(); }
    void SetBagPageAvailable(int iPage, bool bAvailable);
    void ShowSaddlebagSlot(int iSlot, bool bShown) override;
    void ShowMountPart(int iPart, int iIcon) override;
    void ShowSaddlebag(bool bShown, int iIcon) override;
    void ShowSaddlebagItem(int iSlot, int iIcon) override;
    void ClearModel() override;
    // The inventory slot that saddlebag slot i shows, -1 with no page.
    int SaddlebagInventorySlot(int iSlot) const { return m_kPages.SlotOf(iSlot); }
    const MountBagPages& GetPages() const { return m_kPages; }

    // The ridden mount's figure (figure number, size, animation) in the
    // picture; false when the figure has no loaded template.
    bool ShowModel(int iFigure, int iSize, int iAnimation);
    const FigureView& GetModelView() const { return *m_spModel; }
    // The picture's quad, at the render area; none without one.
    ScreenImage* GetPicture() const { return m_spPicture; }

    void OnControlClick(UIControl* pkControl) override;
    void DrawOverlay(UIOverlay* pkOverlay) override;
    void ApplyAlpha(float fAlpha) override;

private:
    void ApplyPages();
    // The item slot control made a special slot for the inventory slot.
    DockableIcon* MarkItemSlot(int iControlId, int iInventorySlot);
    // The item slot control docks the item of its inventory slot, or is
    // emptied (and hidden when asked) for an icon of -1.
    void ShowItemIcon(int iControlId, int iInventorySlot, int iIcon, bool bHideEmpty);

    MountBagPages m_kPages;
    std::unique_ptr<FigureView> m_spModel;
    ObjectRef<ScreenImage> m_spPicture;
};
