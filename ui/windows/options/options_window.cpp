/*
 * Fills the controls of the options dialog from the live settings and applies them again on OK.
 * The controls themselves hold the pending choices: ShowValues writes an OptionValues into them
 * and ReadControls collects one back, so choices not confirmed are replaced by the live settings
 * at the next showing. Volume combos bypass this and go through OnControlSelectionChanged. Combo
 * entries must exist before a selection is made, which fixes the order in the constructor.
 */
#include "ui/windows/options/options_window.h"

#include <initializer_list>

#include "ui/framework/core/interface_host.h"
#include "ui/framework/widgets/check_box.h"
#include "ui/framework/widgets/menus/combo_box.h"
#include "ui/manager/core/window_index.h"
#include "util/string_table.h"

namespace {

// An id of 0 marks text shown as it stands, such as the digits; otherwise the text goes to
// GetGameText with the id.
struct Entry {
    const char* text;
    int id;
};

// The combos whose menus close one another in OnControlClick; a combo left out would fall through
// to the base class there.
constexpr int kCombos[] = {OptionsWindow::kNameStyle, 1001, 1002, 1003, 1004, OptionsWindow::kEffects,
                           OptionsWindow::kClipPlane, OptionsWindow::kShadowCasters, OptionsWindow::kFigureClip};

// Clears before adding, so a second fill does not append the entries again. A null combo, from a
// control that is absent or of another type, is skipped.
void Fill(ComboBox* pkCombo, std::initializer_list<Entry> kEntries)
{
    if (!pkCombo)
        return;
    pkCombo->Clear();
    for (const Entry& kEntry : kEntries)
        pkCombo->AddEntry(kEntry.id ? GetGameText(kEntry.text, static_cast<std::uint16_t>(kEntry.id)) : kEntry.text);
}

}  // namespace

OptionsWindow::OptionsWindow(const WindowDef& kDef, UITemplateStore& kStore) : UIWindow(kDef, kStore)
{
    FillOptionEntries();
    ShowCurrentOptions();
}

// The position of an entry is the value that OptionValues carries, so reordering a list changes
// what a selection means.
void OptionsWindow::FillOptionEntries()
{
    const auto kCombo = [this](int iId) { return dynamic_cast<ComboBox*>(FindControlById(iId)); };
    Fill(kCombo(kNameStyle), {{"Colored", 1121}, {"Classic", 1122}});
    // Eleven entries, so the position equals the level: "Off" is 0, "3" is 3 and "Full" is 10.
    for (int i = 0; i < 4; ++i)
        Fill(kCombo(kFirstVolume + i), {{"Off", 1110}, {"1", 0}, {"2", 0}, {"3", 0}, {"4", 0}, {"5", 0}, {"6", 0},
                                        {"7", 0}, {"8", 0}, {"9", 0}, {"Full", 1111}});
    Fill(kCombo(kEffects), {{"All", 1115}, {"Self", 1123}, {"None", 248}, {"Group", 1702}, {"Others", 0}});
    Fill(kCombo(kClipPlane), {{"Near", 1117}, {"Medium", 1120}, {"Far", 1116}});
    Fill(kCombo(kShadowCasters),
         {{"Self", 1112}, {"Nearest 5", 1113}, {"Nearest 10", 1114}, {"All", 1115}, {"None", 248}});
    // Entries 0, 1 and 2 are turned into clips 0, 4 and 8 by FigureClipOfEntry, unlike the clip
    // plane, whose entry is passed on unchanged.
    Fill(kCombo(kFigureClip), {{"Near", 1117}, {"Medium", 1120}, {"Far", 1116}});
}

OptionValues OptionsWindow::ReadControls() const
{
    OptionValues kValues;
    const auto kSelection = [this](int iId) {
        const auto* pkCombo = dynamic_cast<const ComboBox*>(FindControlById(iId));
        return pkCombo ? pkCombo->GetSelection() : 0;
    };
    const auto kChecked = [this](int iId) {
        const auto* pkCheck = dynamic_cast<const CheckBox*>(FindControlById(iId));
        return pkCheck && pkCheck->IsChecked();
    };
    kValues.nameStyleEntry = kSelection(kNameStyle);
    // Filled for completeness of the struct; ApplyOptionValues does not use the levels.
    for (int i = 0; i < 4; ++i)
        kValues.levels[static_cast<size_t>(i)] = kSelection(kFirstVolume + i);
    kValues.effects = kSelection(kEffects);
    kValues.clipPlane = kSelection(kClipPlane);
    kValues.shadowCasters = kSelection(kShadowCasters);
    kValues.figureClipEntry = kSelection(kFigureClip);
    for (int i = 0; i < OptionValues::kNameChecks; ++i)
        kValues.nameChecks[static_cast<size_t>(i)] = kChecked(kFirstNameCheck + i);
    for (int i = 0; i < OptionValues::kQuickbars; ++i)
        kValues.quickbars[static_cast<size_t>(i)] = kChecked(kFirstQuickbarCheck + i);
    return kValues;
}

// Controls that are absent or of another type are passed over, so a template may leave some out.
void OptionsWindow::ShowValues(const OptionValues& kValues)
{
    const auto kSelect = [this](int iId, int iEntry) {
        if (auto* pkCombo = dynamic_cast<ComboBox*>(FindControlById(iId)))
            pkCombo->SetSelection(iEntry);
    };
    const auto kCheck = [this](int iId, bool bOn) {
        if (auto* pkCheck = dynamic_cast<CheckBox*>(FindControlById(iId)))
            pkCheck->SetChecked(bOn);
    };
    for (int i = 0; i < OptionValues::kNameChecks; ++i)
        kCheck(kFirstNameCheck + i, kValues.nameChecks[static_cast<size_t>(i)]);
    kSelect(kNameStyle, kValues.nameStyleEntry);
    kSelect(kEffects, kValues.effects);
    kSelect(kShadowCasters, kValues.shadowCasters);
    kSelect(kClipPlane, kValues.clipPlane);
    kSelect(kFigureClip, kValues.figureClipEntry);
    for (int i = 0; i < 4; ++i)
        kSelect(kFirstVolume + i, kValues.levels[static_cast<size_t>(i)]);
    for (int i = 0; i < OptionValues::kQuickbars; ++i)
        kCheck(kFirstQuickbarCheck + i, kValues.quickbars[static_cast<size_t>(i)]);
}

void OptionsWindow::ShowCurrentOptions() { ShowValues(ReadCurrentOptions()); }

void OptionsWindow::ApplyOptions() { ApplyOptionValues(ReadControls()); }

// Each call with true reloads from the live settings and so discards choices not yet confirmed.
void OptionsWindow::ApplyVisible(bool bVisible)
{
    if (bVisible)
        ShowCurrentOptions();
}

void OptionsWindow::OnControlSelectionChanged(UIControl* pkControl, int iSelection)
{
    const int iId = pkControl->GetControlId();
    // The offset from the first volume combo is the volume number: control 1003 with selection 7
    // calls ApplyVolume(2, 7), the ambient sounds at level 7.
    if (iId >= kFirstVolume && iId < kFirstVolume + 4)
        ApplyVolume(iId - kFirstVolume, iSelection);
}

void OptionsWindow::OnControlClick(UIControl* pkControl)
{
    const int iId = pkControl->GetControlId();
    bool bCombo = false;
    for (int iCombo : kCombos)
        bCombo = bCombo || iCombo == iId;
    // Closes the menus of the other combos so that they do not stay open beside the clicked one,
    // whose own menu is left as it is.
    if (bCombo) {
        for (int iOther : kCombos)
            if (auto* pkOther = dynamic_cast<ComboBox*>(FindControlById(iOther)); pkOther && iOther != iId)
                pkOther->CloseMenu();
        return;
    }
    if (iId == kOk) {
        // The controls are read before the window is hidden. Hiding goes through the host when
        // there is one, and directly through the window otherwise.
        ApplyOptions();
        if (InterfaceHost* pkHost = GetInterfaceHost())
            pkHost->ShowWindow(kWindowOptions, false);
        else
            SetVisible(false);
        return;
    }
    UIWindow::OnControlClick(pkControl);
}
