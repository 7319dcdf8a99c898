/*
 * Connects the group finder's controls to one GroupFinderChoices object, which holds the real
 * state. Clicks and selections change the choices first, and the Show methods then copy them back
 * to the check boxes and to the level numbers in the interface's data store. Submitting lets the
 * choices pick an event, which is posted before the window hides. The search message getters are
 * static and look up the live window through the interface manager. The realm and rule type have
 * to be set before the window is constructed, because the constructor loads the class list from
 * them.
 */
#include "ui/windows/group/looking_for_group_window.h"

#include <algorithm>
#include <iterator>

#include "ui/framework/core/ui_events.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/widgets/check_box.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/widgets/menus/combo_box.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/data/group_finder_texts.h"
#include "ui/framework/core/control_lookup.h"
#include "util/string_table.h"

namespace {

// Some handlers depend on runs of ids: the four level buttons are tested as one range on shift
// click, the presets turn into numbers by subtraction, and step and class boxes are their first id
// plus an array index.
enum Control : int {
    kReset = 1000,
    kModeButton = 1002,
    kSubmit = 1004,
    kMinimumDown = 1005,
    kMinimumUp = 1006,
    kMaximumDown = 1007,
    kMaximumUp = 1008,
    kPurposeChoice = 1009,
    kTimeChoice = 1010,
    kCheckAll = 1011,
    kPresetFirst = 1012,
    kPresetLast = 1015,
    kClearAll = 1016,
    kFlagOn = 1017,
    kFlagOff = 1018,
    kOptionCheck = 1019,
    kStepFirst = 1100,
    kClassFirst = 1200,
};
constexpr int kSmallStep = 1;
constexpr int kShiftStep = 5;
constexpr int kSystemCategory = 0;
// Step boxes from index 10 on keep the text they already have.
constexpr int kMasterLevelStepLabels = 10;

// Read once by the constructor; changing it later doesn't reload a window that already exists.
GroupFinderSetting gSetting;

void Show(UIControl* pkControl, bool bShown) {
    if (pkControl != nullptr) pkControl->SetVisible(bShown);
}

void Check(CheckBox* pkCheck, bool bChecked) {
    if (pkCheck != nullptr) pkCheck->SetChecked(bChecked);
}

InterfaceDataStore* Store() {
    InterfaceManager* pkManager = InterfaceManager::Current();
    return pkManager != nullptr ? pkManager->GetDataStore() : nullptr;
}

// Null when the manager, the store or the number is absent, so each use of the result tests it.
ProgressValue* StoreNumber(const char* pcKey) {
    InterfaceDataStore* pkStore = Store();
    return pkStore != nullptr ? pkStore->FindNumber(pcKey) : nullptr;
}

// The cast also gives null when the window found is of another type.
const LookingForGroupWindow* LiveWindow() {
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (pkManager == nullptr) return nullptr;
    return dynamic_cast<const LookingForGroupWindow*>(pkManager->GetTemplateWindow(kWindowLookingForGroup));
}

}  // namespace

void SetGroupFinderSetting(const GroupFinderSetting& kSetting) { gSetting = kSetting; }

// Controls are looked up once and kept as plain pointers. A layout may lack some of them, so the
// code tests each pointer before using it.
LookingForGroupWindow::LookingForGroupWindow(const WindowDef& kDef, UITemplateStore& kStore)
    : UIWindow(kDef, kStore),
      m_pkPurpose(FindControlOfType<ComboBox>(*this, kPurposeChoice, CONTROL_TYPE_COMBO_BOX)),
      m_pkTime(FindControlOfType<ComboBox>(*this, kTimeChoice, CONTROL_TYPE_COMBO_BOX)),
      m_pkFlagOn(FindControlOfType<CheckBox>(*this, kFlagOn, CONTROL_TYPE_CHECK_BOX)),
      m_pkFlagOff(FindControlOfType<CheckBox>(*this, kFlagOff, CONTROL_TYPE_CHECK_BOX)),
      m_pkOption(FindControlOfType<CheckBox>(*this, kOptionCheck, CONTROL_TYPE_CHECK_BOX)),
      m_pkMinimumValue(StoreNumber("lfg_min_level")),
      m_pkMaximumValue(StoreNumber("lfg_max_level")),
      m_pkGroupMode(StoreNumber("group_mode")),
      m_pkPlayerLevel(StoreNumber("stats_level")) {
    for (int i = 0; i < kMasterLevelSteps; ++i)
        m_apkSteps[i] = FindControlOfType<CheckBox>(*this, kStepFirst + i, CONTROL_TYPE_CHECK_BOX);
    for (int i = 0; i < kClassListEntries; ++i)
        m_apkClasses[i] = FindControlOfType<CheckBox>(*this, kClassFirst + i, CONTROL_TYPE_CHECK_BOX);
    if (m_pkTime != nullptr) {
        // The entries go in before the selection, so that selection 0 has an entry to name.
        for (int i = 0; i < kGroupFinderTimes; ++i) m_pkTime->AddEntry(GroupFinderTimeText(i));
        m_pkTime->SetSelection(0);
    }
    if (m_pkPurpose != nullptr) {
        for (int i = 0; i < kGroupFinderPurposes; ++i) m_pkPurpose->AddEntry(GroupFinderPurposeText(i));
        m_pkPurpose->SetSelection(0);
    }
    SetPurposeFlag(0);
    ShowMasterLevelSteps(0);
    // Fills the class list that ShowClassChecks reads, so it has to come before that call.
    m_kChoices.LoadClasses(gSetting.serverRuleType, gSetting.playerRealm);
    ShowClassChecks();
    ShowLevels();
}

// Drops any fraction of the stored number. Without the number, the lowest group level stands in.
int LookingForGroupWindow::PlayerLevel() const {
    return m_pkPlayerLevel != nullptr ? static_cast<int>(m_pkPlayerLevel->value) : kLowestGroupLevel;
}

// Redraws every class box from the choices. With 16 classes loaded, boxes 0 to 15 get names and
// boxes 16 to 64 are hidden.
void LookingForGroupWindow::ShowClassChecks() {
    for (int i = 0; i < kClassListEntries; ++i) {
        CheckBox* pkCheck = m_apkClasses[i];
        if (pkCheck == nullptr) continue;
        const bool bNamed = i < m_kChoices.classes.count && m_kChoices.classes.entries[i].name[0] != '\0';
        if (bNamed) pkCheck->SetLabelText(m_kChoices.classes.entries[i].name);
        pkCheck->SetVisible(bNamed);
        // Hidden boxes are updated too, so a box never keeps a check that the choices have
        // dropped.
        pkCheck->SetChecked(m_kChoices.classChecks[i]);
    }
}

// The levels go one way, from the choices to the store; nothing here reads them back.
void LookingForGroupWindow::ShowLevels() {
    if (m_pkMinimumValue != nullptr) m_pkMinimumValue->Set(static_cast<float>(m_kChoices.minimumLevel));
    if (m_pkMaximumValue != nullptr) m_pkMaximumValue->Set(static_cast<float>(m_kChoices.maximumLevel));
}

// A purpose whose master level is 0 hides the step boxes. Labels count from 1, so box 0 is
// labelled as step 1. The checks themselves are not touched.
void LookingForGroupWindow::ShowMasterLevelSteps(int iPurpose) {
    const int iLevel = GroupFinderChoices::MasterLevelOfPurpose(iPurpose);
    for (int i = 0; i < kMasterLevelSteps; ++i) {
        CheckBox* pkStep = m_apkSteps[i];
        if (pkStep == nullptr) continue;
        if (iLevel != 0 && i < kMasterLevelStepLabels) {
            char acLabel[16];
            MasterLevelStepLabel(iLevel, i + 1, acLabel);
            pkStep->SetLabelText(acLabel);
        }
        pkStep->SetVisible(iLevel != 0);
    }
}

void LookingForGroupWindow::Update() {
    // The small addition guards against a float just under a whole number: 0.98 would be cut to 0,
    // but 1.03 becomes 1. It runs each update, so the choices follow the stored mode.
    if (m_pkGroupMode != nullptr) m_kChoices.groupMode = static_cast<int>(m_pkGroupMode->value + 0.05f);
    UIWindow::Update();
}

// Buttons differ only in the bound they move and the sign of the step; the choices apply the step,
// and the levels are then shown as they came out.
void LookingForGroupWindow::ChangeLevel(int iControl, int iStep) {
    switch (iControl) {
    case kMinimumDown: m_kChoices.StepMinimum(-iStep); break;
    case kMinimumUp: m_kChoices.StepMinimum(iStep); break;
    case kMaximumDown: m_kChoices.StepMaximum(-iStep); break;
    case kMaximumUp: m_kChoices.StepMaximum(iStep); break;
    default: return;
    }
    ShowLevels();
}

void LookingForGroupWindow::Submit() {
    // This call may change the checks as well as pick the event. The result says which sets were
    // defaulted, and their boxes have to be brought into line below.
    const GroupFinderChoices::Submission kResult = m_kChoices.Submit();
    if (kResult.defaultedClasses) {
        IFM_PrintSystemLine("No class checks being submitted; defaulting all class checks to on!\n", kSystemCategory);
        ShowClassChecks();
    }
    if (kResult.defaultedSteps) {
        IFM_PrintSystemLine(
            GetGameText("No trials checks being submitted; defaulting all trials checks to on!\n", 1914),
            kSystemCategory);
        for (CheckBox* pkStep : m_apkSteps) Check(pkStep, true);
    }
    // Without an event nothing is posted, but the window still closes.
    if (kResult.event != kGroupFinderNoEvent) PostUIEvent(GetWindowId(), kSubmit, kResult.event, 0, 0);
    SetVisible(false);
}

// Class and step ranges are tested first, then single ids, then presets. An id that none of them
// claims goes to the base window.
void LookingForGroupWindow::OnControlClick(UIControl* pkControl) {
    if (pkControl == nullptr) return;
    const int iId = pkControl->GetControlId();
    if (iId >= kClassFirst && iId < kClassFirst + kClassListEntries) {
        const CheckBox* pkCheck = m_apkClasses[iId - kClassFirst];
        // Copies the state the box shows instead of flipping the stored one, so the two can't
        // drift apart. A missing box counts as unchecked.
        m_kChoices.classChecks[iId - kClassFirst] = pkCheck != nullptr && pkCheck->IsChecked();
        return;
    }
    if (iId >= kStepFirst && iId < kStepFirst + kMasterLevelSteps) {
        const CheckBox* pkCheck = m_apkSteps[iId - kStepFirst];
        m_kChoices.stepChecks[iId - kStepFirst] = pkCheck != nullptr && pkCheck->IsChecked();
        return;
    }
    switch (iId) {
    case kMinimumDown:
    case kMinimumUp:
    case kMaximumDown:
    case kMaximumUp: ChangeLevel(iId, kSmallStep); return;
    case kCheckAll:
    case kClearAll:
        // One call serves both buttons: the comparison is true for check all and false for clear
        // all.
        m_kChoices.CheckAllClasses(iId == kCheckAll);
        ShowClassChecks();
        return;
    case kFlagOn: SetPurposeFlag(1); return;
    case kFlagOff: SetPurposeFlag(0); return;
    case kOptionCheck: m_kChoices.option = m_pkOption != nullptr && m_pkOption->IsChecked(); return;
    case kReset:
        // The player's level is passed in for the new level range. Resetting the choices doesn't
        // move the widgets, so the lines below do that one group at a time.
        m_kChoices.Reset(PlayerLevel());
        if (m_pkPurpose != nullptr) m_pkPurpose->SetSelection(0);
        if (m_pkTime != nullptr) m_pkTime->SetSelection(0);
        ShowMasterLevelSteps(0);
        for (CheckBox* pkStep : m_apkSteps) Check(pkStep, false);
        Check(m_pkOption, false);
        ShowClassChecks();
        ShowLevels();
        return;
    // Posts the event for the current mode and leaves the window open.
    case kModeButton: PostUIEvent(GetWindowId(), kModeButton, m_kChoices.ModeEvent(), 0, 0); return;
    case kSubmit: Submit(); return;
    default: break;
    }
    if (iId >= kPresetFirst && iId <= kPresetLast) {
        // Id 1012 is preset 1 and id 1015 is preset 4. Marks are added to the checks already set.
        MarkPresetClasses(m_kChoices.classes, iId - kPresetFirst + 1, m_kChoices.classChecks);
        ShowClassChecks();
        return;
    }
    UIWindow::OnControlClick(pkControl);
}

// Holding shift moves a level by 5 instead of 1. A null control gets id 0, which is outside the
// range, and so reaches the base window.
void LookingForGroupWindow::OnControlShiftClick(UIControl* pkControl) {
    const int iId = pkControl != nullptr ? pkControl->GetControlId() : 0;
    if (iId >= kMinimumDown && iId <= kMaximumUp) return ChangeLevel(iId, kShiftStep);
    UIWindow::OnControlShiftClick(pkControl);
}

void LookingForGroupWindow::OnControlSelectionChanged(UIControl* pkControl, int iSelection) {
    if (pkControl == nullptr) return;
    if (pkControl->GetControlId() == kPurposeChoice) {
        // A selection of -1 becomes 0 and one past the end becomes the last purpose, so the stored
        // value is always a valid index.
        m_kChoices.purpose = std::clamp(iSelection, 0, kGroupFinderPurposes - 1);
        ShowMasterLevelSteps(m_kChoices.purpose);
    } else if (pkControl->GetControlId() == kTimeChoice) {
        m_kChoices.time = std::clamp(iSelection, 0, kGroupFinderTimes - 1);
    }
}

void LookingForGroupWindow::ApplyVisible(bool bVisible) {
    // Hiding needs no work. On showing, a window without a checked class in its list gets all of
    // them checked, so it doesn't open with an empty choice.
    if (!bVisible || m_kChoices.AnyListedClassChecked()) return;
    m_kChoices.CheckAllClasses(true);
    ShowClassChecks();
}

// Without a live window the message is left as the caller filled it.
void LookingForGroupWindow::GetClassFilter(std::uint8_t (&message)[kGroupSearchMessageSize]) {
    if (const LookingForGroupWindow* pkWindow = LiveWindow()) pkWindow->m_kChoices.WriteClassFilter(message);
}

void LookingForGroupWindow::GetSearchFilter(std::uint8_t (&message)[kGroupSearchMessageSize]) {
    if (const LookingForGroupWindow* pkWindow = LiveWindow()) pkWindow->m_kChoices.WriteSearchFilter(message);
}

void LookingForGroupWindow::GetClassCheckStates(std::uint8_t (&states)[kClassListEntries]) const {
    for (int i = 0; i < kClassListEntries; ++i) states[i] = m_kChoices.classChecks[i] ? 1 : 0;
}

// Any nonzero flag is stored as 1. Both boxes are written each time, so they act as a pair:
// clicking the one already on turns it on again.
void LookingForGroupWindow::SetPurposeFlag(int iFlag) {
    m_kChoices.purposeFlag = iFlag != 0 ? 1 : 0;
    Check(m_pkFlagOn, m_kChoices.purposeFlag != 0);
    Check(m_pkFlagOff, m_kChoices.purposeFlag == 0);
}

void LookingForGroupWindow::SetPurposeChoice(int iChoice) {
    // An index out of range falls back to 0 here, while a selection made in the box is clamped to
    // the nearest end.
    m_kChoices.purpose = iChoice >= 0 && iChoice < kGroupFinderPurposes ? iChoice : 0;
    if (m_pkPurpose != nullptr) m_pkPurpose->SetSelection(m_kChoices.purpose);
    ShowMasterLevelSteps(m_kChoices.purpose);
}

void LookingForGroupWindow::SetTimeChoice(int iChoice) {
    m_kChoices.time = iChoice >= 0 && iChoice < kGroupFinderTimes ? iChoice : 0;
    if (m_pkTime != nullptr) m_pkTime->SetSelection(m_kChoices.time);
}

void LookingForGroupWindow::SetOptionCheck(bool bChecked) {
    m_kChoices.option = bChecked;
    Check(m_pkOption, bChecked);
}

// Without saved values both level arguments are ignored.
void LookingForGroupWindow::SetLevelRange(int iMinimum, int iMaximum, bool bSaved) {
    if (bSaved) {
        m_kChoices.minimumLevel = iMinimum;
        m_kChoices.maximumLevel = iMaximum;
    } else {
        m_kChoices.SetDefaultLevelRange(PlayerLevel());
    }
    ShowLevels();
}

// States go by list position, not by class id, so they fit only the class list they were taken
// from. Any nonzero byte means checked.
void LookingForGroupWindow::SetClassChecks(const std::uint8_t (&states)[kClassListEntries]) {
    for (int i = 0; i < kClassListEntries; ++i) m_kChoices.classChecks[i] = states[i] != 0;
    ShowClassChecks();
}

// Sets the checks only; whether the boxes show depends on the purpose.
void LookingForGroupWindow::SetStepChecks(const std::uint8_t (&states)[kMasterLevelSteps]) {
    for (int i = 0; i < kMasterLevelSteps; ++i) {
        m_kChoices.stepChecks[i] = states[i] != 0;
        Check(m_apkSteps[i], m_kChoices.stepChecks[i]);
    }
}

void LookingForGroupWindow::ShowSearchControls() {
    for (int iId : {kFlagOn, kFlagOff, kSubmit}) Show(FindControlById(iId), true);
    Show(FindControlById(kModeButton), false);
}
