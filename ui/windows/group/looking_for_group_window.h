#pragma once

#include <cstdint>

#include "ui/framework/factory/ui_window.h"
#include "ui/windows/group/group_finder_choices.h"

class CheckBox;
class ComboBox;
struct ProgressValue;

// What the group finder is built with: the service's rule type and the
// player's realm, handed over by the client before the interface is built.
struct GroupFinderSetting {
    int serverRuleType = 0;
    int playerRealm = 1;
};
void SetGroupFinderSetting(const GroupFinderSetting& kSetting);

// The group finder ("looking_for_group", window id 105): which classes a
// group wants or the player offers, for what purpose, how long and for which
// levels. Its buttons post UI events; the group search messages read its
// choices through the getters.
class LookingForGroupWindow : public UIWindow {
public:
    LookingForGroupWindow(const WindowDef& kDef, UITemplateStore& kStore);

    void Update() override;
    void OnControlClick(UIControl* pkControl) override;
    void OnControlShiftClick(UIControl* pkControl) override;
    void OnControlSelectionChanged(UIControl* pkControl, int iSelection) override;
    void ApplyVisible(bool bVisible) override;

    // The search messages' part, from the shown window (zeros without one).
    static void GetClassFilter(std::uint8_t (&message)[kGroupSearchMessageSize]);
    static void GetSearchFilter(std::uint8_t (&message)[kGroupSearchMessageSize]);

    // The layout file's values.
    void GetClassCheckStates(std::uint8_t (&states)[kClassListEntries]) const;
    int GetPurposeFlag() const { return m_kChoices.purposeFlag; }
    void SetPurposeFlag(int iFlag);
    void SetPurposeChoice(int iChoice);
    void SetTimeChoice(int iChoice);
    void SetOptionCheck(bool bChecked);
    // Saved values are taken as they stand; without them the range follows
    // the player's level.
    void SetLevelRange(int iMinimum, int iMaximum, bool bSaved);
    void SetClassChecks(const std::uint8_t (&states)[kClassListEntries]);
    void SetStepChecks(const std::uint8_t (&states)[kMasterLevelSteps]);
    // Shows the flag pair and submit, hides the mode button.
    void ShowSearchControls();

    const GroupFinderChoices& GetChoices() const { return m_kChoices; }

private:
    void ShowMasterLevelSteps(int iPurpose);
    void ShowClassChecks();
    void ShowLevels();
    void ChangeLevel(int iControl, int iStep);
    void Submit();
    int PlayerLevel() const;

    GroupFinderChoices m_kChoices;
    ComboBox* m_pkPurpose = nullptr;
    ComboBox* m_pkTime = nullptr;
    CheckBox* m_pkFlagOn = nullptr;
    CheckBox* m_pkFlagOff = nullptr;
    CheckBox* m_pkOption = nullptr;
    CheckBox* m_apkSteps[kMasterLevelSteps] = {};
    CheckBox* m_apkClasses[kClassListEntries] = {};
    ProgressValue* m_pkMinimumValue = nullptr;
    ProgressValue* m_pkMaximumValue = nullptr;
    ProgressValue* m_pkGroupMode = nullptr;
    ProgressValue* m_pkPlayerLevel = nullptr;
};
