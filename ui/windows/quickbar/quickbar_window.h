#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/object/object_ref.h"
#include "ui/framework/core/ui_geometry.h"
#include "ui/manager/core/managed_quickbar.h"

class IconSheetSet;
class PixelFont;
class UIImageElement;

// One of the three quick bars: 100 slots in 10 pages of 10, drawn after an
// 8-pixel handle as a block of end buttons (page down, page up, orientation)
// and a row (horizontal), a column (vertical) or none (collapsed) of icon
// cells.
class QuickbarWindow : public ManagedQuickbar {
public:
    static constexpr int kHandle = 8;
    static constexpr int kButtons = 32;
    static constexpr int kCell = 34;
    static constexpr int kIconInset = 1;
    static constexpr int kHeight = 36;

    static constexpr int kFlashStepMs = 500;
    static constexpr int kFlashMs = 5000;
    static constexpr int kPressMs = 250;

    // The skin's bar pictures (horizontal, vertical, collapsed) and the font
    // of the bank and slot labels come from the interface's skin when it is
    // loaded; without them the bar draws plain frames and no labels.
    QuickbarWindow(int iBar, IconSheetSet* pkIcons);
    ~QuickbarWindow() override;

    void SetPosition(int32_t iX, int32_t iY, UILayer* pkLayer) override;
    void GetPosition(int32_t& iX, int32_t& iY) const override;
    int GetOrientation() const override { return m_iOrientation; }
    UIImageElement* GetPicture(int iOrientation) const override;
    void Update() override;
    void Draw(UIOverlay* pkOverlay) override;
    HotRegion* HitTestCell(int32_t iX, int32_t iY) override;
    void SetAlphaPercent(int32_t iPercent) override;

    SelectionRecord* GetSlot(int iSlot) override;
    void BindSlot(int iSlot, int iKind, int iIndex, int iValue, int iIcon, const char* pcText) override;
    void ClearSlot(int iSlot) override;
    int SlotAt(int iX, int iY) const override;
    void SetPage(int iPage) override;
    int GetPage() const override { return m_iPage; }
    bool IsShown() const override { return m_iEnabled > 0; }
    void SetShown(bool) override {}
    int GetEnabled() const override { return m_iEnabled; }
    void SetEnabled(int iEnabled) override;
    // The layout value is the orientation: 0 horizontal, 1 vertical, 2
    // collapsed; other values give horizontal.
    int GetLayoutValue() const override { return m_iOrientation; }
    void SetLayoutValue(int iValue) override;
    int ButtonAt(int iX, int iY) const override;
    int GetAlphaPercent() const override { return m_iAlpha; }
    void SetSlotTimer(int iSlot, int iMilliseconds) override;
    int GetSlotTimer(int iSlot) const override;
    void MarkRedraw() override { m_bRedraw = true; }
    bool PostSlotUse(int iSlot) override;
    // Line 1 of the slot's description, else the label the slot shows.
    std::string GetSlotDisplayName(int iSlot) const override;
    void StartHighlight(int iIndex, int iMilliseconds) override;

    // What a slot of the shown page looks like: how many of the icon's rows
    // are shaded by its cooldown, whether its press highlight or a flash of
    // the highlight lights its frame.
    struct SlotLook {
        int shadedRows = 0;
        bool pressed = false;
        bool lit = false;
        bool operator==(const SlotLook&) const = default;
    };
    SlotLook GetSlotLook(int iCell) const;
    bool IsHighlightRunning() const { return m_kHighlight.running; }
    int GetSlotIcon(int iSlot) const;

private:
    struct Slot {
        SelectionRecord bind{-1, -1, 0};
        int icon = -1;
        std::string text;
        // The clock time at which the cooldown ends (0: none) and its length.
        std::uint32_t timerEnd = 0;
        int timerMs = 0;
    };
    // A highlight of the whole bar (-1) or of a slot of the shown page
    // (0..9): its frame or the bar flashes every half second for the time,
    // or, with no time, until the slot is used.
    struct Highlight {
        bool running = false;
        int index = -1;
        std::uint32_t started = 0;
        int durationMs = 0;
        int alpha = 100;
    };

    void Compose();
    void DrawSlot(UIImageElement& kPicture, int iCell, int iX, int iY);
    void PlayHighlight(std::uint32_t uiNow);
    int RemainingMs(const Slot& kSlot, std::uint32_t uiNow) const;
    // The tooltip regions of the bar's end block and of the shown page's
    // filled slots while the bar is enabled; the others are switched off.
    void RegisterTooltipRegions();
    // A stretch along the bar (from its start, of a length) on the screen,
    // across the bar's whole height.
    UIRect ScreenRect(int iAlong, int iLength) const;
    // The point relative to the bar's top left corner.
    UIPoint Local(int iX, int iY) const;

    IconSheetSet* m_pkIcons;
    PixelFont* m_pkFont = nullptr;
    std::array<ObjectRef<UIImageElement>, 3> m_aspSkins;
    std::array<SlotLook, kSlotsPerPage> m_akShown{};
    int m_iPressedSlot = -1;
    std::uint32_t m_uiPressedAt = 0;
    Highlight m_kHighlight;
    std::array<Slot, kSlots> m_akSlots;
    int m_iPage = 0;
    int m_iEnabled = 0;
    int m_iOrientation = kHorizontal;
    int m_iAlpha = 100;
    bool m_bRedraw = true;
    std::array<ObjectRef<UIImageElement>, 3> m_aspSizes;
    int m_iBar;
    std::unique_ptr<GridPanel> m_spPanel;
    HotRegion m_kHit;
};
