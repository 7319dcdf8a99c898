#pragma once

#include "ui/framework/factory/ui_window.h"
#include "ui/windows/character/stats_pages.h"

class CheckBox;
class ListBox;
class TreeControl;

// The small template windows that sit on the stats window: the page index,
// the spell list, the combat style list and the summary bars.

// A window that keeps its place on the stats window, the offset below its
// top; dragging it moves the stats window instead.
class StatsFollowerWindow : public UIWindow {
public:
    StatsFollowerWindow(const WindowDef& kDef, UITemplateStore& kStore, int iOffset);

    void Update() override;
    void ApplyPosition(UIPoint kPosition) override;

    int GetOffset() const { return m_iOffset; }

private:
    int m_iOffset;
    bool m_bFollowing = false;
};

class StatsIndexWindow : public StatsFollowerWindow {
public:
    StatsIndexWindow(const WindowDef& kDef, UITemplateStore& kStore);

    void Update() override;
    void OnControlClick(UIControl* pkControl) override;
    // The index heads the sheet: hiding it (its close button) closes the
    // sheet and its pages too.
    void ApplyVisible(bool bVisible) override;
    // Lights the page's button; pages outside 0..6 are ignored.
    void SelectPage(int iPage);
    const StatsPageIndex& GetIndex() const { return m_kIndex; }

private:
    StatsPageIndex m_kIndex;
};

// The spell and combat lists: a click starts a drag of the entry, a
// shift-click posts its delve event.
class StatsListWindow : public StatsFollowerWindow {
public:
    StatsListWindow(const WindowDef& kDef, UITemplateStore& kStore, int iOffset, int iDragKind, int iDelveEvent);

    void OnControlClick(UIControl* pkControl) override;
    void OnControlShiftClick(UIControl* pkControl) override;
    void HandleMouseWheel(UIPoint kPoint, int iNotches) override;

protected:
    // The clicked entry as group x 100 + entry, -1 for none.
    int SelectedPosition(int& iIcon) const;
    TreeControl* m_pkList = nullptr;

private:
    int m_iDragKind;
    int m_iDelveEvent;
};

class StatsSpellsWindow : public StatsListWindow {
public:
    StatsSpellsWindow(const WindowDef& kDef, UITemplateStore& kStore, int iOffset);
    void Update() override;

private:
    CheckBox* m_pkFirstCheck = nullptr;
    CheckBox* m_pkSecondCheck = nullptr;
};

class StatsCombatWindow : public StatsListWindow {
public:
    StatsCombatWindow(const WindowDef& kDef, UITemplateStore& kStore, int iOffset);
};

// "stats_spec_abil": the trade skill, specialisation and ability lists
// (1000-1002) of the skills page; their rows are dragged to quick bars. Each
// list keeps its own selection: a click does not select the row in the data.
class StatsSpecAbilWindow : public StatsFollowerWindow {
public:
    static constexpr int kLists = 3;
    StatsSpecAbilWindow(const WindowDef& kDef, UITemplateStore& kStore, int iOffset);

    void OnControlClick(UIControl* pkControl) override;
    void HandleMouseWheel(UIPoint kPoint, int iNotches) override;

private:
    ListBox* m_apkLists[kLists] = {};
};

class SummaryWindow : public UIWindow {
public:
    SummaryWindow(const WindowDef& kDef, UITemplateStore& kStore);

    // Needs the data store, the button and both bars, and the mode's two
    // numbers; false (and nothing changed) otherwise.
    bool SetMode(int iMode);
    void SetHighlight(bool bOn);
    int GetMode() const { return m_iMode; }
    bool IsHighlighted() const { return m_bHighlight; }

private:
    UIControl* m_pkFrame = nullptr;
    UIControl* m_pkModeButton = nullptr;
    UIControl* m_pkCoarseBar = nullptr;
    UIControl* m_pkFineBar = nullptr;
    int m_iMode = 0;
    bool m_bHighlight = false;
};
