#pragma once

#include <cstdint>

#include "ui/windows/housing/house_button_panel.h"
#include "ui/windows/housing/house_panel_actions.h"

class PixelFont;

// The next (or previous) choice index around a count of choices: forward
// from the last wraps to 0, back from 0 or from none (-1) to the last; 0
// when there are no choices.
int32_t StepChoiceIndex(int32_t iCurrent, int32_t iCount, bool bForward);

// The house options windows' common part: up to ten option groups of up to
// sixteen bought-and-shown choices, one row each with arrows, the total cost
// of the shown changes and OK and cancel buttons. The window reports OK,
// cancel and arrow changes by its result codes; the game code reads the
// changes and the service's answer refills the groups.
class HouseOptionsWindow : public HouseButtonPanel {
public:
    static constexpr int32_t kGroups = 10;
    static constexpr int32_t kChoicesPerGroup = 16;
    static constexpr int32_t kNameSize = 64;
    static constexpr int32_t kRowNames = 9;
    static constexpr int32_t kArrowEvent = 4000;
    static constexpr int32_t kButtonEvent = 4002;

    struct Choice {
        char name[kNameSize] = {};
        int32_t cost = 0;
        int32_t listIndex = 0;
        int32_t number = 0;
    };
    struct ResultCodes {
        int32_t ok = 0;
        int32_t cancel = 0;
        int32_t arrow = 0;
    };
    using GameText = HouseGameText;

    HouseOptionsWindow(UIImageElement* pkSkin, int32_t iSelectionKind, ResultCodes kCodes, GameText kTitle,
                       PixelFont* pkFont, const HouseButtonSheets& kSheets);

    // Nothing for a group of 10 or more or an empty name. A numbered group
    // keeps the choice at its number; another overwrites a choice of the same
    // name or appends it.
    void AddChoice(int32_t iGroup, const char* pcName, int32_t iListIndex, int32_t iNumber, int32_t iCost);
    void ClearChoices();
    void ResetSelections();
    // A numbered group: the number itself; another: the index of the first
    // choice of that number, -1 for none.
    int32_t FindChoice(int32_t iGroup, int32_t iNumber) const;
    // With the look-up flag on a group that is not numbered the number is
    // looked up, and a missing choice changes nothing.
    void SetConfirmed(int32_t iNumber, int32_t iGroup, bool bLookUp);
    void SetCurrent(int32_t iNumber, int32_t iGroup, bool bLookUp);
    // The choice number of the shown (bought) choice; 0 for none.
    int32_t GetCurrentNumber(int32_t iGroup) const;
    int32_t GetConfirmedNumber(int32_t iGroup) const;
    // The shown choice's list index when the group is enabled and its shown
    // and bought choice numbers differ; else -1.
    int32_t GetChangedListIndex(int32_t iGroup) const;
    // The arrows: the next (or previous) choice of an enabled group.
    void StepGroup(int32_t iGroup, bool bForward);
    // The costs of the shown choices that differ from the bought ones.
    int32_t TotalCost() const;
    // The text of a group's row: "n/a" disabled, the shown choice's name, or
    // "none".
    const char* GroupValueText(int32_t iGroup) const;
    bool IsGroupChanged(int32_t iGroup) const;

    void SetNumbered(int32_t iGroup, bool bNumbered) { m_abNumbered[iGroup] = bNumbered; }
    void SetEnabled(int32_t iGroup, bool bEnabled);
    int32_t GetChoiceCount(int32_t iGroup) const { return m_aiCounts[iGroup]; }
    const Choice& GetChoice(int32_t iGroup, int32_t iIndex) const { return m_akChoices[iGroup][iIndex]; }
    // GetButtons() holds the pictures in the order of their buttons: the
    // arrows (left, right) of each row, OK, cancel, then the sections'
    // buttons.
    int32_t GetButtonCount() const { return m_iButtonCount; }

    void OnRegionClick(const HotRegion& kRegion, int32_t iX, int32_t iY, UILayer& kLayer,
                       InterfaceHost* pkHost) override;
    void Draw() override;

protected:
    // The title, one row per name (with its arrows), the total cost line and
    // the OK and cancel buttons from y down; y ends below them.
    void BuildRows(int32_t& iY, GameText kTitle, const GameText (&akRowNames)[kRowNames]);
    // A heading with a button (a piece of the third button sheet) whose
    // region reports the id under event 4002; the number of its picture.
    size_t AddSection(int32_t iY, GameText kHeading, int32_t iPiece, int32_t iId);
    // Shows a button pressed until the countdown runs out.
    void PressButton(size_t uiButton) { Buttons().Press(uiButton); }
    // Event 4002 values past OK and cancel.
    virtual void OnOtherButton(int32_t) {}

private:
    struct Row {
        int32_t y;
        GameText name;
    };
    struct Section {
        int32_t y;
        GameText heading;
    };
    void Report(int32_t iCode);
    int32_t* Slot(int32_t iGroup, bool bConfirmed);
    void SetSelection(int32_t iNumber, int32_t iGroup, bool bLookUp, bool bConfirmed);
    int32_t NumberAt(int32_t iGroup, int32_t iIndex) const;
    void DrawTexts();

    PixelFont* m_pkFont;
    ResultCodes m_kCodes;
    GameText m_kTitle;
    GameText m_kRowsTitle = {"", 0};
    int32_t m_iRowsTitleY = 0;
    int32_t m_iTotalY = 0;
    Row m_akRows[kRowNames] = {};
    int32_t m_iRowCount = 0;
    Section m_akSections[2] = {};
    int32_t m_iSectionCount = 0;
    int32_t m_iButtonCount = 0;
    bool m_abNumbered[kGroups];
    bool m_abEnabled[kGroups];
    Choice m_akChoices[kGroups][kChoicesPerGroup];
    int32_t m_aiCounts[kGroups] = {};
    int32_t m_aiConfirmed[kGroups];
    int32_t m_aiCurrent[kGroups];
    // Read only while the window is built: each picture holds its sheet.
    HouseButtonSheets m_kSheets;
    size_t m_uiOkButton = 0;
};
