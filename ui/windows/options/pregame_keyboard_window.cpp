/*
 * Lets the player rebind keys in rows that each hold their own copy of a binding, which reaches
 * the live table on Accept. Layout buttons and the two modifier switches change the live input
 * state at once, so a snapshot is kept for Cancel. Clicking a row arms it; then Update polls the
 * keyboard and OnMouseButtonDown offers mouse buttons, and both end in AssignKey. Whoever changes
 * the live table must call CopyBindingsToRows afterwards, or the rows show and later accept old
 * values.
 */
#include "ui/windows/options/pregame_keyboard_window.h"

#include <string>

#include "game/play/input/input_state.h"
#include "game/play/input/key_states.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/check_box.h"
#include "ui/framework/widgets/invisible_button.h"
#include "ui/framework/widgets/label.h"
#include "ui/windows/options/key_actions.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"
#include "util/string_table.h"

namespace {

// The action indexes the binding table, and text and row go to GetGameText. A null text marks an
// unused slot of a group. Two actions may share a label, as 0 and 20 do with "Move Forward".
struct RowLabel {
    int action;
    const char* text;
    int row;
};

// The rows by group, in the order the window shows them, with the label and
// its string row.
constexpr RowLabel kGroups[][10] = {
    {{0, "Move Forward", 180}, {20, "Move Forward", 180}, {1, "Move Backward", 182}, {33, "Move Backward", 182}},
    {{2, "Turn Left", 184}, {3, "Turn Right", 185}, {6, "Strafe Toggle", 922}, {8, "Strafe Left", 186},
     {9, "Strafe Right", 187}},
    {{4, "Jump/Up", 130}, {5, "Down", 119}, {57, "Sit/Stand", 188}, {7, "Walk", 131}},
    {{12, "Look Up", 189}, {13, "Look Down", 190}, {14, "Reset Camera", 191}, {61, "Pan Camera", 954},
     {18, "Mouselook Toggle", 206}, {39, "Mouselook", 207}, {78, "Mouse Camera Pan", 2164}, {42, "Run Lock", 192},
     {83, "Run Lock", 192}, {11, "Select/Open", 193}},
    {{29, "Sell Item", 194}, {38, "Destroy Item", 195}, {22, "Torch", 143}, {19, "Toggle Names", 140},
     {21, "Get Item", 196}, {27, "Attack Mode", 197}, {43, "Consider", 162}, {44, "Ground Target", 163},
     {34, "Use Item", 904}, {71, "Use Item 2nd", 1698}},
    {{45, "Target Group #1", 208}, {46, "Target Group #2", 209}, {47, "Target Group #3", 210},
     {48, "Target Group #4", 211}, {49, "Target Group #5", 212}, {50, "Target Group #6", 213},
     {51, "Target Group #7", 214}, {52, "Target Group #8", 215}},
    {{25, "Nearest Friend", 205}, {35, "Last Attacker", 953}, {24, "Nearest Enemy", 203}, {72, "Nearest Loot", 1739},
     {26, "Nearest Object", 204}},
    {{68, "Right Hand Weap", 1309}, {69, "Two Handed Weap", 1310}, {70, "Ranged Weapon", 1311}},
    {{31, "Show Inventory", 199}, {30, "Show Stats", 200}, {32, "Show Group", 201}, {28, "Show Spells", 149},
     {40, "Show Skills", 159}, {41, "Show Combat", 160}},
    {{53, "Chat Page Up", 216}, {54, "Chat Page Down", 217}, {55, "Sys Page Up", 218}, {56, "Sys Page Down", 219},
     {36, "Reply", 155}, {37, "Chat Logging", 2012}},
    {{10, "Help", 134}, {58, "Perf. Meter", 220}, {59, "Compass", 178}, {60, "Information/Delve", 179},
     {67, "Command Window", 1016}, {79, "Map Window", 2095}, {81, "Realm War Map", 2097},
     {80, "Toggle Interface", 2096}, {82, "Quest Journal", 2098}},
    {{62, "Follow", 955}, {63, "Stick", 956}, {64, "Face", 957}, {65, "Craft/Salvage", 958}, {66, "Sprint", 959}},
};
// The group numbers of the rows above (there is no group 4).
constexpr int kGroupNumbers[] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12};

// Action names are grey; key texts are white when bound, blue while the row waits for a key and
// red when unbound.
const NiRGBA kActionColour{0.5765f, 0.5686f, 0.5686f, 1.0f};
const NiRGBA kBoundColour{1.0f, 1.0f, 1.0f, 1.0f};
const NiRGBA kArmedColour{0.0f, 0.0f, 1.0f, 1.0f};
const NiRGBA kUnboundColour{1.0f, 0.0f, 0.0f, 1.0f};

constexpr int kRowHeight = 16;
constexpr int kLabelWidth = 120;
constexpr int kLabelHeight = 15;
constexpr int kRowButtonWidth = 170;
// Leaves 5 units after the action label of 120. The key label then ends at 125 + 120 = 245, inside
// the column step of 250 used in BuildRows.
constexpr int kKeyLabelOffset = 125;
constexpr int kKeyTextCapacity = 99;

// UI mouse codes of the button presses and the key codes they bind.
constexpr struct {
    int code;
    int key;
} kMouseKeys[] = {{1, kKeyRightMouse}, {3, kKeyLeftMouse}, {5, kKeyMiddleMouse}, {7, kKeyMouse4}, {9, kKeyMouse5}};

// Counts up to the first null text: 4 for the first group. A full group of 10 has no null slot, so
// the bound ends the loop.
int RowCount(const RowLabel (&kGroup)[10])
{
    int iCount = 0;
    while (iCount < 10 && kGroup[iCount].text)
        ++iCount;
    return iCount;
}


}  // namespace

PregameKeyboardWindow::PregameKeyboardWindow(const WindowDef& kDef, UITemplateStore& kStore)
    : UIWindow(kDef, kStore)
{
    // Rows must exist before CopyBindingsToRows fills them, and m_pkClear must be found before
    // SetClearGreyed, which does nothing without it.
    BuildRows(kStore);
    m_pkClear = FindControlById(kClearKey);
    SetClearGreyed(true);
    int iUseMmo = 0;
    IniGetInt(UserSettingsPath().c_str(), "keyboard", "usemmo", &iUseMmo, 0, false);
    m_bUseMmo = iUseMmo != 0;
    // Loaded before the snapshot, so that Cancel returns to the stored bindings.
    LoadKeyBindings();
    TakeSnapshot();
    RefreshSwitches();
    CopyBindingsToRows();
    SetPosition(UIPoint{137, 109});
}

// Lays the rows out in columns. m_iRowPosition counts slots across all columns: divided by
// kRowsPerColumn it gives the column, and the remainder gives the place in it.
void PregameKeyboardWindow::BuildRows(UITemplateStore& kStore)
{
    UIFont* pkFont = kStore.FindFont("arial11");
    if (!pkFont)
        pkFont = kStore.GetDefaultFont();
    for (size_t g = 0; g < std::size(kGroups); ++g) {
        const int iCount = RowCount(kGroups[g]);
        // Indexed by group number and not by table position: table entry 4 is group 5.
        m_kGroupSizes[kGroupNumbers[g]] = iCount;
        const int iPlace = m_iRowPosition % kRowsPerColumn;
        if (iPlace + iCount <= kRowsPerColumn) {
            // One slot stays blank between groups, but not at the top of a column.
            if (iPlace != 0)
                ++m_iRowPosition;
        } else {
            // Moves on to the next multiple of kRowsPerColumn, so the group starts at the top of
            // the next column.
            m_iRowPosition += kRowsPerColumn - iPlace;
        }
        for (int i = 0; i < iCount; ++i) {
            const RowLabel& kLabel = kGroups[g][i];
            // The third slot of the second column lies at x = 30 + 250 = 280 and y = 25 + 16 * 2 =
            // 57.
            const UIPoint kAt{30 + 250 * (m_iRowPosition / kRowsPerColumn),
                              25 + kRowHeight * (m_iRowPosition % kRowsPerColumn)};
            // Each row takes three consecutive ids, for the button, the action label and the key
            // label. OnControlClick divides by 3 to find the row, so another control per row would
            // have to change that too.
            AdoptControl(*this, std::make_unique<InvisibleButton>(kAt, kRowButtonWidth, kRowHeight, m_iNextControlId++, -1,
                                                                  this, 0));
            Row kRow;
            kRow.action = kLabel.action;
            kRow.actionLabel = AdoptControl(*this, std::make_unique<Label>(
                                                       kAt, m_iNextControlId++, kLabelWidth, kLabelHeight, pkFont,
                                                       kActionColour, GetGameText(kLabel.text, kLabel.row), 64, false, false,
                                                       nullptr, nullptr, 0, this));
            kRow.keyLabel = AdoptControl(*this, std::make_unique<Label>(UIPoint{kAt.x + kKeyLabelOffset, kAt.y},
                                                                        m_iNextControlId++, kLabelWidth, kLabelHeight, pkFont,
                                                                        kBoundColour, "KEY", kKeyTextCapacity, false, false,
                                                                        nullptr, nullptr, 0, this));
            m_kRows.push_back(kRow);
            ++m_iRowPosition;
        }
    }
}

// Cut to the capacity the key labels are created with.
std::string PregameKeyboardWindow::KeyText(int iKey, int iMask)
{
    return KeyBindingText(iKey, iMask).substr(0, kKeyTextCapacity);
}

// Overwrites the rows with the live bindings, so key choices not yet accepted are lost.
void PregameKeyboardWindow::CopyBindingsToRows()
{
    for (Row& kRow : m_kRows) {
        kRow.key = Input().keyBindings[static_cast<size_t>(kRow.action)].key;
        kRow.mask = Input().keyBindings[static_cast<size_t>(kRow.action)].mask;
    }
    RefreshTexts();
    RefreshColours();
}

void PregameKeyboardWindow::RefreshTexts()
{
    for (Row& kRow : m_kRows)
        if (kRow.keyLabel)
            kRow.keyLabel->SetText(-1, KeyText(kRow.key, kRow.mask).c_str());
}

void PregameKeyboardWindow::RefreshColours()
{
    for (Row& kRow : m_kRows) {
        if (kRow.actionLabel)
            kRow.actionLabel->SetColor(kActionColour);
        if (!kRow.keyLabel)
            continue;
        // The waiting colour takes precedence over the bound and unbound ones.
        if (m_bWaitingForKey && kRow.action == m_iSelectedAction)
            kRow.keyLabel->SetColor(kArmedColour);
        else
            kRow.keyLabel->SetColor(kRow.key != kKeyUnbound ? kBoundColour : kUnboundColour);
    }
}

void PregameKeyboardWindow::RefreshSwitches()
{
    if (auto* pkAlt = dynamic_cast<CheckBox*>(FindControlById(kAltSwitch)))
        pkAlt->SetChecked(Input().altModifier != 0);
    if (auto* pkCtrl = dynamic_cast<CheckBox*>(FindControlById(kCtrlSwitch)))
        pkCtrl->SetChecked(Input().ctrlModifier != 0);
}

// Sets the disabled flag of the control and, if it is a button, the matching state bit as well.
void PregameKeyboardWindow::SetClearGreyed(bool bGreyed)
{
    if (!m_pkClear)
        return;
    m_pkClear->SetDisabled(bGreyed);
    if (auto* pkButton = dynamic_cast<ButtonBase*>(m_pkClear))
        pkButton->SetStateBits(ButtonBase::STATE_DISABLED, bGreyed);
}

// Taken at construction, on showing and after Accept, so Cancel goes back to the latest of these.
void PregameKeyboardWindow::TakeSnapshot()
{
    m_kSavedBindings = Input().keyBindings;
    m_uiSavedCtrl = Input().ctrlModifier;
    m_uiSavedAlt = Input().altModifier;
}

void PregameKeyboardWindow::ApplyVisible(bool bVisible)
{
    // Acts only on the change from hidden to shown. A new snapshot while the window is open would
    // replace the values Cancel has to restore.
    if (!bVisible || IsVisible())
        return;
    TakeSnapshot();
    Disarm();
    CopyBindingsToRows();
    RefreshSwitches();
}

// Expects a valid index into m_kRows. The row's action is stored, not the index, because AssignKey
// and RefreshColours match by action.
void PregameKeyboardWindow::Arm(int iRow)
{
    m_bWaitingForKey = true;
    SetClearGreyed(false);
    m_iSelectedAction = m_kRows[static_cast<size_t>(iRow)].action;
    RefreshColours();
}

// Changes the state only; callers redraw the colours and set the Clear button where needed.
void PregameKeyboardWindow::Disarm()
{
    m_iSelectedAction = -1;
    m_bWaitingForKey = false;
}

// Takes the mask before the key, the reverse of KeyText. Only the row copies change here.
void PregameKeyboardWindow::AssignKey(int iMask, int iKey)
{
    if (!m_bWaitingForKey || m_iSelectedAction < 0)
        return;
    // Takes the pair away from other rows: if action 0 has key 17 with mask 0 and action 62 gets
    // the same, action 0 becomes unbound, while key 17 with another mask stays. kKeyNoKey is
    // exempt, so several actions can be cleared side by side.
    for (Row& kRow : m_kRows) {
        if (kRow.action == m_iSelectedAction) {
            kRow.key = iKey;
            kRow.mask = iMask;
        } else if (iKey != kKeyNoKey && kRow.key == iKey && kRow.mask == iMask) {
            kRow.key = kKeyUnbound;
            kRow.mask = 0;
        }
    }
    // Must come before RefreshColours, which would otherwise keep the row in the waiting colour.
    Disarm();
    SetClearGreyed(true);
    RefreshTexts();
    RefreshColours();
}

void PregameKeyboardWindow::LoadLayout(const char* pcSection, bool bMmo)
{
    m_bUseMmo = bMmo;
    Input().ctrlModifier = bMmo ? 1 : 0;
    Disarm();
    Input().altModifier = 1;
    // Fills the live table directly, so the rows can be copied from it next; Cancel undoes this
    // through the snapshot.
    LoadKeyLayout(pcSection);
    CopyBindingsToRows();
    RefreshSwitches();
}

void PregameKeyboardWindow::Update()
{
    if (!m_bWaitingForKey)
        return;
    const int iKey = TakeLastPressedKey();
    // Key code 1 ends the wait and leaves the row's binding as it was.
    if (iKey == 1) {
        Disarm();
        SetClearGreyed(false);
        RefreshColours();
        return;
    }
    const int iMask = GetModifierMask();
    // A key that is not bindable with the current modifiers is passed over, and the row goes on
    // waiting.
    if (IsBindableKey(iKey, iMask))
        AssignKey(iMask, iKey);
}

bool PregameKeyboardWindow::OnMouseButtonDown(UIPoint kScreenPoint, int iCode)
{
    if (!m_bWaitingForKey)
        return false;
    if (m_pkClear) {
        // Screen position less the window's and the button's gives a point inside the button. A
        // press there is left unhandled, so that it can work as a click on Clear instead of being
        // bound as a mouse button.
        const UIPoint kLocal = kScreenPoint - GetScreenPosition() - m_pkClear->GetPosition();
        if (kLocal.x >= 0 && kLocal.y >= 0 && kLocal.x < m_pkClear->GetWidth() && kLocal.y < m_pkClear->GetHeight())
            return false;
    }
    for (const auto& kMouse : kMouseKeys) {
        if (kMouse.code != iCode)
            continue;
        // Mouse buttons are bound without modifiers. The flag then tells OnControlClick that a
        // click on a row may belong to this same press.
        AssignKey(0, kMouse.key);
        m_bMouseJustBound = true;
        return true;
    }
    return false;
}

void PregameKeyboardWindow::OnControlClick(UIControl* pkControl)
{
    const int iId = pkControl->GetControlId();
    const std::string kUser = UserSettingsPath();
    switch (iId) {
    case kAccept:
        IniSetInt(kUser.c_str(), "keyboard", "usemmo", m_bUseMmo ? 1 : 0);
        // The rows must reach the live table before SaveKeyBindings, which is given no table. The
        // new snapshot then makes the accepted state the one a later Cancel restores.
        for (const Row& kRow : m_kRows)
            Input().keyBindings[static_cast<size_t>(kRow.action)] = KeyBinding{kRow.key, kRow.mask};
        SaveKeyBindings();
        TakeSnapshot();
        PostUIEvent(GetWindowId(), kAccept, kAcceptedEvent, 0, 0);
        return;
    case kCancel:
        // The bindings (a layout button changes them at once) and the two
        // switches go back to what they were when the window was shown.
        Input().keyBindings = m_kSavedBindings;
        Input().ctrlModifier = m_uiSavedCtrl;
        Input().altModifier = m_uiSavedAlt;
        Disarm();
        // Follows the restore, since it reads the live table.
        CopyBindingsToRows();
        RefreshSwitches();
        PostUIEvent(GetWindowId(), kCancel, kCancelledEvent, 0, 0);
        return;
    case kFpsLayout: LoadLayout("fpsdefault", false); return;
    case kRpgLayout: LoadLayout("rpgdefault", false); return;
    case kMmoLayout: LoadLayout("mmodefault", true); return;
    // Takes effect only while a row waits, as AssignKey returns at once otherwise.
    case kClearKey: AssignKey(0, kKeyNoKey); return;
    case kAltSwitch:
        Input().altModifier = Input().altModifier ? 0 : 1;
        RefreshSwitches();
        return;
    case kCtrlSwitch:
        Input().ctrlModifier = Input().ctrlModifier ? 0 : 1;
        RefreshSwitches();
        return;
    default: break;
    }
    // m_iNextControlId is one past the last row control. Offset 7 gives 7 / 3 = 2, the third row,
    // by its action label.
    if (iId >= kFirstRowControl && iId < m_iNextControlId) {
        // A row is not armed while another waits, nor by the click that follows a mouse binding,
        // which would start a new wait at once. The flag is reset below, so it holds back one row
        // click only.
        if (!m_bWaitingForKey && !m_bMouseJustBound)
            Arm((iId - kFirstRowControl) / 3);
        m_bMouseJustBound = false;
        return;
    }
    UIWindow::OnControlClick(pkControl);
}
