/*
 * Reads values out of interface windows and data-store lists for the game's commands, and passes a
 * few settings back. Most functions fetch a template window by its index, cast it to its class and
 * ask it; the list readers go through the current data store instead. Where a step of a lookup
 * gives null, the function falls back to a plain value or does nothing, so callers need not check
 * first. Nothing is cached here.
 */
#include "ui/windows/dispatch/window_readings.h"

#include <string>

#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/factory/control_factory.h"
#include "ui/framework/widgets/text/text_area.h"
#include "ui/manager/calls/ifm_social.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/data/store_access.h"
#include "ui/manager/windows/group_results_window.h"
#include "ui/manager/windows/interact_window.h"
#include "ui/windows/dispatch/window_kinds.h"
#include "ui/windows/options/compass_window.h"
#include "ui/windows/small/small_window_rules.h"
#include "ui/windows/small/small_windows.h"
#include "ui/windows/trade/emblem_picker_window.h"
#include "ui/windows/trade/market_search_values.h"
#include "util/text_table/list_model.h"

namespace {

constexpr int kNameColumn = 0;

// The template window of the index as its class; none without it.
template <typename Window>
Window* TemplateWindow(int index) {
    InterfaceManager* manager = InterfaceManager::Current();
    // The cast gives null both for an empty index and for a window of another class, so callers
    // need a single null test.
    return manager != nullptr ? dynamic_cast<Window*>(manager->GetTemplateWindow(index)) : nullptr;
}

}  // namespace

// The result points into the string GetLinkText found, not into a copy, so use it before the
// window's text changes.
const char* InteractKeyword(int number) {
    const InteractWindow* window = TemplateWindow<InteractWindow>(kWindowInteract);
    const TextArea* text =
        window != nullptr ? ControlCast::AsTextArea(window->FindControlById(InteractWindow::kTextControl)) : nullptr;
    const std::string* link = text != nullptr ? text->GetLinkText(number) : nullptr;
    return link != nullptr ? link->c_str() : "";
}

int SelectedListRow(const char* list) {
    const InterfaceDataStore* store = CurrentDataStore();
    return store != nullptr ? SelectedStoreRow(*store, list) : -1;
}

// Level comes first here, but GetUpgradeChoice takes the type first. Both outputs are set before
// the lookup, so they hold values without the window too.
void IFM_GetKeepUpgradeChoice(int& level, int& type) {
    level = 0;
    type = KeepUpgradeTypeFlag(-1);
    if (const KeepUpgradeWindow* window = TemplateWindow<KeepUpgradeWindow>(kWindowKeepUpgrade))
        window->GetUpgradeChoice(type, level);
}

const char* IFM_GetNameTableText(int key) {
    // A negative entry means the table lacks the key, so it must be ruled out before the name is
    // fetched.
    const int entry = MarketSkillEntry(key);
    return InterfaceManager::Current() != nullptr && entry >= 0 ? MarketSkillName(entry) : nullptr;
}

void EmblemChoice(int (&values)[4]) {
    values[0] = values[1] = values[2] = values[3] = 0;
    if (const EmblemPickerWindow* window = TemplateWindow<EmblemPickerWindow>(kWindowEmblemPicker)) {
        values[0] = window->GetEmblem();
        values[1] = window->GetKind();
        values[2] = window->GetFirstColour();
        values[3] = window->GetSecondColour();
    }
}

const char* NameListEntry(int index) {
    const InterfaceDataStore* store = CurrentDataStore();
    ListModel* names = store != nullptr ? store->FindList(GroupResultsWindow::kResultsList) : nullptr;
    ListCellData cell;
    // The row range is tested before GetCell, and a failed read ends here too, so cell.text is
    // used only after a successful read.
    if (names == nullptr || index < 0 || index >= names->RowCount() || !names->GetCell(cell, index, kNameColumn))
        return "";
    return cell.text != nullptr ? cell.text : "";
}

void IFM_SetCompassMode(int style) {
    if (CompassWindow* window = TemplateWindow<CompassWindow>(kWindowCompass)) window->SetCompassMode(style);
}

void IFM_SetPerformanceWindowLarge(int style) {
    if (PerformanceWindow* window = TemplateWindow<PerformanceWindow>(kWindowPerformance)) window->SetLarge(style != 0);
}

void RefreshTrainerWindow() { IFM_RefreshWindow(kTrainerWindowKind); }
