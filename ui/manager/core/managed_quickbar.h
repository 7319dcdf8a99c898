#pragma once

#include <string>

#include "ui/framework/core/grid_panel.h"
#include "ui/framework/core/quickbar_layer.h"

// What the manager asks of a quick bar beyond the layer's operations: 100
// slots in 10 pages of 10, each bound to a (kind, index, value) record with
// an icon or a text, the bar's own selection, its page, shown and enabled
// flags. The game's quick bar window implements it.
class ManagedQuickbar : public QuickbarLayerWindow {
public:
    static constexpr int kSlots = 100;
    static constexpr int kSlotsPerPage = 10;
    static constexpr int kPages = 10;
    static constexpr int kHorizontal = 0;
    static constexpr int kVertical = 1;
    static constexpr int kCollapsed = 2;

    // The end buttons of a bar.
    enum Button : int {
        kPageUpButton = 1006,
        kPageDownButton = 1007,
        kOrientationButton = 1010,
    };

    // The slot's bound record (kind and index -1 when free); none outside
    // 0..99.
    virtual SelectionRecord* GetSlot(int iSlot) = 0;
    // Binds a slot with the icon (-1 none) or the text it shows.
    virtual void BindSlot(int iSlot, int iKind, int iIndex, int iValue, int iIcon, const char* pcText) = 0;
    virtual void ClearSlot(int iSlot) = 0;
    // The slot cell (0..9 of the page) under a screen point, -1 for none.
    virtual int SlotAt(int iX, int iY) const = 0;
    // A value below 0 gives page 9, above 9 page 0; the bar redraws.
    virtual void SetPage(int iPage) = 0;
    virtual int GetPage() const = 0;
    virtual bool IsShown() const = 0;
    virtual void SetShown(bool bShown) = 0;
    virtual int GetEnabled() const = 0;
    virtual void SetEnabled(int iEnabled) = 0;
    virtual int GetLayoutValue() const = 0;
    virtual void SetLayoutValue(int iValue) = 0;
    virtual int GetAlphaPercent() const = 0;
    // The slot's cooldown in milliseconds.
    virtual void SetSlotTimer(int iSlot, int iMilliseconds) = 0;
    virtual int GetSlotTimer(int iSlot) const = 0;
    virtual void MarkRedraw() = 0;
    // Posts the slot's own interface event when its object is one the bar
    // uses itself (an interface command); false leaves the use to the
    // interface's quick-bar event.
    virtual bool PostSlotUse(int iSlot)
    {
        (void)iSlot;
        return false;
    }
    // The name the layout file keeps with a filled slot; none by default.
    virtual std::string GetSlotDisplayName(int iSlot) const
    {
        (void)iSlot;
        return {};
    }
    // Flashes the whole bar (-1) or a slot of the shown page (0..9) for the
    // milliseconds, or until the slot is used with 0; other indices nothing.
    virtual void StartHighlight(int iIndex, int iMilliseconds)
    {
        (void)iIndex;
        (void)iMilliseconds;
    }
    // The end button under a screen point, -1 for none.
    virtual int ButtonAt(int iX, int iY) const
    {
        (void)iX;
        (void)iY;
        return -1;
    }
    // A press on an end button of an enabled bar: page down or up (wrapping),
    // or the next orientation (horizontal, vertical, collapsed, horizontal);
    // false when the point holds no button.
    bool ClickButton(int iX, int iY)
    {
        if (GetEnabled() <= 0)
            return false;
        switch (ButtonAt(iX, iY)) {
        case kPageDownButton: SetPage(GetPage() - 1); return true;
        case kPageUpButton: SetPage(GetPage() + 1); return true;
        case kOrientationButton: SetLayoutValue((GetOrientation() + 1) % 3); return true;
        default: return false;
        }
    }
    // Wheel turns over an enabled bar that shows its slots move the page,
    // wrapping round the ten pages.
    void MouseWheel(int iTurns)
    {
        if (GetEnabled() <= 0 || GetOrientation() == kCollapsed)
            return;
        SetPage(((GetPage() + iTurns) % kPages + kPages) % kPages);
    }
    // The bar's pick-up record: what a click on one of its slots took.
    SelectionRecord selection;
};
