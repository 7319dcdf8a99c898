#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/framework/core/hot_region_panel.h"

class PixelFont;

// The house internal options window, opened inside a house: carpets for
// each floor, the interior banners and shields with purchase and cancel,
// and buttons for decorations, house information, the hook points and the
// friend permission windows. Its actions go to the house commands.
class HouseInternalOptionsWindow : public HotRegionPanel {
public:
    static constexpr int32_t kTabs = 6;  // four carpet floors, banners, shields
    static constexpr int32_t kOptionButtons = 5;
    static constexpr int32_t kOptionRegionKind = 4002;
    static constexpr int32_t kEventBase = 4000;
    static constexpr int32_t kTabRowStep = 18;
    static constexpr int32_t kTabArrowKind = 4000;
    static constexpr int32_t kChoiceWords = 10;
    static constexpr uint16_t kNoChoice = 0xFFFF;

    // One choice a tab steps through: the tab value it gives, its index in
    // the service's lists (what a purchase names) and its name.
    struct TabChoice {
        int32_t value = 0;
        int32_t listIndex = 0;
        std::string name;
    };

    struct OptionButton {
        int32_t y = 0;
        int32_t source = 0;  // first, second or third image source
        int32_t image = 0;
        int32_t event = 0;
        bool pressed = false;
    };

    // Without a font the window shows its skin only.
    explicit HouseInternalOptionsWindow(UIImageElement* pkSkin, PixelFont* pkFont = nullptr);

    // The skin, then the title, each tab's name and current choice and the
    // option rows' labels, when the window changed.
    void Draw() override;

    // Enables the 2nd, 3rd and 4th floor tabs for floors above 1, 2 and 3,
    // and takes the tab values (carpets of floors 1-4, banners, shields).
    void SetHouseFloors(int32_t iFloors, const int32_t (&aiTabValues)[kTabs]);
    // Enables the 2nd, 3rd and 4th floor tabs for floors above 1, 2 and 3.
    void SetFloorCount(int32_t iFloors);
    // A tab's bought and shown choice by its value; nothing for a value the
    // tab has no choice of.
    void SetTabChoice(int32_t iTab, int32_t iValue);
    // A choice of a tab: it replaces the choice of the same value or is
    // appended.
    void AddTabChoice(int32_t iTab, TabChoice kChoice);
    // The shown choice's list index when the tab is enabled and its shown
    // choice is not the bought one; else -1.
    int32_t GetChangedListIndex(int32_t iTab) const;
    // The floors of a house model: (model - 1) modulo 4 + 1.
    static int32_t FloorsOfModel(int32_t iModel);
    bool IsTabEnabled(int32_t iTab) const { return m_abTabEnabled[iTab]; }
    // A new choice on an enabled tab: previewed with house command 12.
    void ChooseTabValue(int32_t iTab, int32_t iValue);
    // The choices of a tab; the tab's held value becomes the bought one.
    void SetTabChoices(int32_t iTab, std::vector<TabChoice> kChoices);
    // The arrows: the next (or previous) choice around the tab's count.
    void StepTab(int32_t iTab, bool bForward);
    int32_t GetTabValue(int32_t iTab) const { return m_aiTabValues[iTab]; }
    // The name of the tab's current choice; empty for none.
    const char* GetTabChoiceName(int32_t iTab) const;
    // The purchase: the list index of every enabled tab whose choice is not
    // the bought one, in tab order, the rest kNoChoice.
    void GetChangedListIndexes(uint16_t (&auiWords)[kChoiceWords]) const;
    // Cancel: every tab back to its bought choice.
    void RestoreTabs();

    void OnRegionClick(const HotRegion& kRegion, int32_t iX, int32_t iY, UILayer& kLayer,
                       InterfaceHost* pkHost) override;
    void OnOptionButton(const HotRegion& kRegion);
    void ResetOptionButtons();
    void DrawAfter();

    // The house command of an option event; 0 for none.
    static int32_t ActionOfEvent(int32_t iEvent);

private:
    OptionButton m_akButtons[kOptionButtons];
    int32_t FindChoice(int32_t iTab, int32_t iValue) const;
    void DrawTexts();

    PixelFont* m_pkFont;

    bool m_abTabEnabled[kTabs] = {true, false, false, false, true, true};
    int32_t m_aiTabValues[kTabs] = {};
    std::vector<TabChoice> m_akChoices[kTabs];
    // Indexes into each tab's choices: the bought one and the shown one.
    int32_t m_aiConfirmed[kTabs] = {-1, -1, -1, -1, -1, -1};
    int32_t m_aiCurrent[kTabs] = {-1, -1, -1, -1, -1, -1};
    int32_t m_iPressTimer = 0;
};
