#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/object/object_ref.h"
#include "ui/manager/core/managed_quickbar.h"

class IconSheetSet;
class UIImageElement;

// One of the three quick bars: 100 slots in 10 pages of 10, drawn as a row
// of icon cells after an 8-pixel handle.
class QuickbarWindow : public ManagedQuickbar {
public:
    static constexpr int kHandle = 8;
    static constexpr int kCell = 34;
    static constexpr int kIconInset = 1;
    static constexpr int kHeight = 36;

    QuickbarWindow(int iBar, IconSheetSet* pkIcons);
    ~QuickbarWindow() override;

    void SetPosition(int32_t iX, int32_t iY, UILayer* pkLayer) override;
    void GetPosition(int32_t& iX, int32_t& iY) const override;
    int GetOrientation() const override { return 0; }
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
    int GetLayoutValue() const override { return m_iLayoutValue; }
    void SetLayoutValue(int iValue) override { m_iLayoutValue = iValue; }
    int GetAlphaPercent() const override { return m_iAlpha; }
    void SetSlotTimer(int iSlot, int iMilliseconds) override;
    int GetSlotTimer(int iSlot) const override;
    void MarkRedraw() override { m_bRedraw = true; }
    bool PostSlotUse(int iSlot) override;
    // Line 1 of the slot's description, else the label the slot shows.
    std::string GetSlotDisplayName(int iSlot) const override;

    int GetSlotIcon(int iSlot) const;

private:
    struct Slot {
        SelectionRecord bind{-1, -1, 0};
        int icon = -1;
        std::string text;
        int timerMs = 0;
    };

    void Compose();

    IconSheetSet* m_pkIcons;
    std::array<Slot, kSlots> m_akSlots;
    int m_iPage = 0;
    int m_iEnabled = 0;
    int m_iLayoutValue = 0;
    int m_iAlpha = 100;
    bool m_bRedraw = true;
    ObjectRef<UIImageElement> m_spSlotArea;
    std::unique_ptr<GridPanel> m_spPanel;
    HotRegion m_kHit;
};
