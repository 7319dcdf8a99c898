#pragma once

#include "engine/core/math/ni_color.h"
#include "ui/framework/factory/ui_window.h"

class Icon;
class InterfaceDataStore;
class Label;
struct ProgressValue;

// The colour of a target's mapped relation (1..7); white for any other.
NiRGBA MiniInfoColor(int iIndex);

// The mini info window's layouts: how much taller than its first height,
// which of buttons 1100..1103 and the list show, and where button 1100
// stands (its first place or 18 pixels above it).
struct MiniInfoLayout {
    int extraHeight = 0;
    bool buttonsShown[4] = {};
    bool listShown = false;
    int firstButtonRaise = 0;
    bool buttonsEnabled[4] = {true, true, true, true};
};
MiniInfoLayout MiniInfoLayoutOf(int mode, int flags);

// The "mini_info" window: its title takes the colour of the target's
// relation and its icon the target's icon, both from data-store numbers that
// the game sets.
class MiniInfoWindow : public UIWindow {
public:
    static constexpr int kTitleControl = 1000;
    static constexpr int kIconControl = 2000;
    static constexpr int kFirstButton = 1100;
    static constexpr int kButtons = 4;
    static constexpr int kListControl = 1200;
    // The layout of a delved spell.
    static constexpr int kSpellMode = 4;

    MiniInfoWindow(const WindowDef& kDef, UITemplateStore& kStore, InterfaceDataStore* pkValues);

    void Update() override;
    // Modes 0-4 with the button flags (bit 0 enables button 1101, bit 1
    // 1103, bit 2 1102); see MiniInfoLayoutOf.
    void SetLayout(int iMode, int iFlags);

private:
    UISize m_kFirstSize;
    UIPoint m_kFirstButtonPlace;
    Label* m_pkTitle = nullptr;
    Icon* m_pkIcon = nullptr;
    ProgressValue* m_pkTitleColor = nullptr;
    ProgressValue* m_pkIconValue = nullptr;
};

// Control ids of the options menu: a choice row r (0..199) has its value
// label 1000 + r, left arrow 1200 + r and right arrow 1400 + r; tab buttons
// are 2000..2199.
bool IsOptionTabId(int iId);
bool IsOptionRowId(int iId);
bool IsOptionLeftArrowId(int iId);
bool IsOptionRightArrowId(int iId);
int OptionRowFromId(int iId);
