#pragma once

#include "ui/framework/factory/ui_window.h"
#include "ui/windows/options/champion_grid.h"

class Icon;
struct ChampionLineSet;

// The champion abilities of the player's subclass (template "vesk_subclass"):
// a grid of icons with connectors, a selection and the remaining points.
class ChampionSubclassWindow : public UIWindow {
public:
    enum ControlId : int {
        kPointsLabel = 1000,
        kSecondLabel = 1001,
        kFirstIcon = 2000,  // 2000 + 10 x entry + line
        kOriginPlaceholder = 2011,
        kHorizontalPlaceholder = 2012,
        kVerticalPlaceholder = 2021,
    };
    static constexpr int kFirstTooltip = 10082;

    ChampionSubclassWindow(const WindowDef& kDef, UITemplateStore& kStore);

    void OnControlClick(UIControl* pkControl) override;
    void ApplyPosition(UIPoint kPosition) override;

    void SetChampionData(const ChampionLineSet& kData);
    // Entry and line 1..10; "" outside.
    std::string GetAbilityTooltip(int iEntry, int iLine) const;
    // An icon control id 2000..2099: select it, or clear the selection when
    // it is the selected one. Empty cells are ignored.
    void ClickIcon(int iControlId);
    void ClearSelection();

    const ChampionGrid& GetGrid() const { return m_kGrid; }
    // The icon control of a cell (the template's placeholders share ids
    // with three cells, so cells are not found by id); none without the
    // icon template.
    Icon* GetIconControl(int iLine, int iEntry) const { return m_aapkIcons[iLine][iEntry]; }
    int GetSelectedLine() const { return m_iSelectedLine; }
    int GetSelectedEntry() const { return m_iSelectedEntry; }

private:
    void ReadGeometry();
    void BuildIcons(UITemplateStore& kStore);
    void Refresh();
    void RegisterTooltipRegions();

    ChampionGrid m_kGrid;
    Icon* m_aapkIcons[kChampionGridSize][kChampionGridSize] = {};
    ChampionGeometry m_kGeometry;
    bool m_bHasData = false;
    int m_iSelectedLine = 0;
    int m_iSelectedEntry = 0;
};

// Hands the champion data to the window, when it is the champion window.
void SetChampionWindowData(UIWindowBase& kWindow, const ChampionLineSet& kData);
// The champion window's selected ability as line * 256 + ability, both
// counted from 1; -1 without a selection or for another window.
inline constexpr int kChampionSelectionLineFactor = 256;
int ChampionWindowSelection(const UIWindowBase& kWindow);
// The subclass whose champion abilities the window shows; 0 for another
// window.
int ChampionWindowSubclass(const UIWindowBase& kWindow);
