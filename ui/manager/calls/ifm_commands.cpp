/*
 * Carries out the slash commands' interface calls: macros, clock, quick bars, slot selections and
 * chat scrolling. A selection is a record whose index is -1 when nothing is selected; quick bars
 * keep theirs in the bar, other windows are asked for theirs through the manager.
 * IFM_GetSelectionInfo searches these records and copies a window's find into ScreenSelection(),
 * which stays until the next find or IFM_ClearScreenSelection. The calls that clear by kind reset
 * only the records and leave that copy alone.
 */
#include "ui/manager/calls/ifm_commands.h"

#include <string>

#include "ui/framework/core/grid_panel.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/manager/calls/call_watch.h"
#include "ui/manager/calls/ifm_drag.h"
#include "ui/manager/calls/ifm_help.h"
#include "ui/manager/core/entry_icons.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/managed_quickbar.h"
#include "ui/manager/core/window_factory.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/layout/macro_line.h"
#include "util/string_table.h"

namespace {

constexpr std::size_t kMacroTextLength = 255;
constexpr int kNoSelection = -1;
ChatScrollCalls gScroll;

// The slot kind a window's selection reports: the character panel's is
// that of the drag kind its shown page selects (an item of the inventory
// page is kind 5); the other windows' is their window's.
int SlotKindOfRecord(int iWindow, const SelectionRecord& kRecord) {
    // A negative kind means the panel's record names no drag kind, so the window's own slot kind
    // is used instead.
    if (iWindow == kWindowStats && kRecord.kind >= 0) return IFM_DragKindToSlotKind(kRecord.kind);
    return IFM_WindowSlotKind(iWindow);
}

bool IsQuickbarIndex(int iWindow) {
    for (int iIndex : kQuickbarIndices)
        if (iIndex == iWindow) return true;
    return false;
}

void ClearWindowSelection(InterfaceManager& manager, int window) {
    // Only the index is reset, as it alone marks a selection; kind and value keep their old
    // contents and mean nothing while it is -1.
    if (SelectionRecord* record = manager.GetSelectionRecord(window)) record->index = kNoSelection;
}

int Report(const SelectionRecord& kRecord, int iSlotKind, int iFromQuickbar, int* slotKind, int* fromQuickbar,
           int* dropped) {
    // Null outputs are skipped. The index is returned so that the caller can pass it straight on
    // as its own result.
    if (slotKind != nullptr) *slotKind = iSlotKind;
    if (fromQuickbar != nullptr) *fromQuickbar = iFromQuickbar;
    if (dropped != nullptr) *dropped = kRecord.value;
    return kRecord.index;
}

}  // namespace

void SetChatScrollCalls(const ChatScrollCalls& kCalls) { gScroll = kCalls; }

ScreenSelectionRecord& ScreenSelection() {
    static ScreenSelectionRecord selection;
    return selection;
}

void IFM_SetMacro(const char* name, const char* text) {
    WatchCall("IFM_SetMacro", name, text);
    InterfaceManager* manager = InterfaceManager::Current();
    // A non-null answer from MacroRefusal drops the macro without storing anything.
    if (manager == nullptr || text == nullptr || MacroRefusal(name, text) != nullptr) return;
    for (int i = 0; i < InterfaceManager::kMacros; ++i) {
        std::string& stored = manager->macroTexts[static_cast<std::size_t>(i)];
        // An empty text marks a free place, so the first one is filled and the search ends. With
        // no place free the macro is dropped silently.
        if (!stored.empty()) continue;
        // The text is cut to its first 255 characters; the name is stored at full length, and a
        // null name as an empty one.
        stored = std::string(text).substr(0, kMacroTextLength);
        manager->macroNames[static_cast<std::size_t>(i)] = name != nullptr ? name : "";
        return;
    }
}

void IFM_ToggleClock() {
    WatchCall("IFM_ToggleClock");
    if (InterfaceManager* manager = InterfaceManager::Current())
        manager->ShowWindow(kWindowClock, !manager->IsWindowShown(kWindowClock));
}

void IFM_ToggleTradeSkillRecipe(int skill) {
    // Without a factory entry for the trade skill window the call does nothing.
    if (const auto toggle = GetWindowFactory().toggleTradeSkill) toggle(skill);
}

void IFM_ResetHouseHelp() { IFM_ResetHousingHelp(); }

void IFM_SetQuickbarEnabled(int quickbar, int on) {
    // Tested before the watch, so a call with a quickbar outside the range is not reported; the
    // range also guards the kQuickbarIndices lookup below.
    if (quickbar < 0 || quickbar >= kQuickbars) return;
    WatchCall("IFM_SetQuickbarEnabled", quickbar, on);
    InterfaceManager* manager = InterfaceManager::Current();
    ManagedQuickbar* bar = manager != nullptr ? manager->GetQuickbar(quickbar) : nullptr;
    if (bar == nullptr) return;
    bar->SetEnabled(on);
    // The bar's own state and its window's visibility are changed together, so a disabled bar is
    // also hidden.
    manager->ShowWindow(kQuickbarIndices[quickbar], on != 0);
}

void IFM_CallWindowSlot(int quickbar, int bank) {
    WatchCall("IFM_CallWindowSlot", quickbar, bank);
    InterfaceManager* manager = InterfaceManager::Current();
    // The range is tested before GetQuickbar is asked; a quickbar outside it is reported to the
    // watch but changes nothing.
    if (ManagedQuickbar* bar = manager != nullptr && quickbar >= 0 && quickbar < kQuickbars
                                   ? manager->GetQuickbar(quickbar)
                                   : nullptr)
        bar->SetPage(bank);
}

int IFM_GetSelectionInfo(int* slotKind, int* fromQuickbar, int* dropped) {
    // The outputs are zeroed first, so they hold 0 on the paths that find no selection.
    if (slotKind != nullptr) *slotKind = 0;
    if (fromQuickbar != nullptr) *fromQuickbar = 0;
    if (dropped != nullptr) *dropped = 0;
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr) return kNoSelection;
    // Quick bars come before the other windows, and the first bar with a selection wins. Its find
    // is not copied to ScreenSelection().
    for (int i = 0; i < kQuickbars; ++i)
        if (const ManagedQuickbar* bar = manager->GetQuickbar(i); bar != nullptr && bar->selection.index != kNoSelection)
            return Report(bar->selection, IFM_QuickbarSlotKind(bar->selection.kind), 1, slotKind, fromQuickbar,
                          dropped);
    for (int window = 0; window < kWindowIndexCount; ++window) {
        // The bars were already searched through their own records, so their windows are skipped
        // here; otherwise a bar's selection could be reported as a window's.
        if (IsQuickbarIndex(window)) continue;
        const SelectionRecord* record = manager->GetSelectionRecord(window);
        if (record == nullptr || record->index == kNoSelection) continue;
        const int iSlotKind = SlotKindOfRecord(window, *record);
        // Remembers the find for later readers of ScreenSelection(), with the same slot kind that
        // the caller receives.
        ScreenSelection() = ScreenSelectionRecord{iSlotKind, record->index};
        return Report(*record, iSlotKind, 0, slotKind, fromQuickbar, dropped);
    }
    return kNoSelection;
}

int IFM_GetQuickbarSlot(int* slotKind, int bank, int slot, int quickbar) {
    if (slotKind != nullptr) *slotKind = 0;
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr) return 0;
    ManagedQuickbar* bar = quickbar >= 0 && quickbar < kQuickbars ? manager->GetQuickbar(quickbar) : nullptr;
    // Bank 0 stands for the shown page, so the banks run up to kPages itself, one further than the
    // page numbers.
    if (bar == nullptr || bank < 0 || bank > ManagedQuickbar::kPages || slot < 0 ||
        slot >= ManagedQuickbar::kSlotsPerPage)
        return kNoSelection;
    // Banks count from 1 and pages from 0. With ten slots to a page, bank 3 and slot 4 give page 2
    // and slot 24 of the bar.
    const int page = bank == 0 ? bar->GetPage() : bank - 1;
    const SelectionRecord* record = bar->GetSlot(page * ManagedQuickbar::kSlotsPerPage + slot);
    // A slot is empty when either its kind or its index is -1.
    if (record == nullptr || record->kind == kNoSelection || record->index == kNoSelection) return kNoSelection;
    if (slotKind != nullptr) *slotKind = IFM_QuickbarSlotKind(record->kind);
    return QuickbarUseIndex(record->kind, record->index);
}

void IFM_ClearSelectionForDragKind(int kind) {
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr) return;
    // Other kinds serve directly as a window index; a window without a selection record is left
    // alone.
    if (kind != kAllQuickbarsDragKind) {
        ClearWindowSelection(*manager, kind);
        return;
    }
    for (int i = 0; i < kQuickbars; ++i)
        if (ManagedQuickbar* bar = manager->GetQuickbar(i)) bar->selection.index = kNoSelection;
}

void IFM_ClearSelectionForSlotKind(int slotKind) {
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr) return;
    for (int window = 0; window < kWindowIndexCount; ++window) {
        // Quick bars are passed over, so their selections survive even when they hold an object of
        // this slot kind.
        const SelectionRecord* record = IsQuickbarIndex(window) ? nullptr : manager->GetSelectionRecord(window);
        if (record != nullptr && SlotKindOfRecord(window, *record) == slotKind) ClearWindowSelection(*manager, window);
    }
}

void IFM_ClearScreenSelection() {
    // Reset before the manager is tested, so the remembered selection is forgotten even without an
    // interface.
    ScreenSelection() = ScreenSelectionRecord{};
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr) return;
    for (int window = 0; window < kWindowIndexCount; ++window) ClearWindowSelection(*manager, window);
}

void IFM_ToggleChatScrolling() {
    WatchCall("IFM_ToggleChatScrolling");
    InterfaceManager* manager = InterfaceManager::Current();
    UIWindowBase* chat = manager != nullptr ? manager->GetTemplateWindow(kWindowChat) : nullptr;
    // A chat window exists only when the manager does, so this one test covers the use of the
    // manager below.
    if (chat == nullptr || gScroll.toggleScrollLock == nullptr) return;
    // The toggle runs inside this condition and its result picks the line, so it must be called
    // just once here; a second call would undo the first.
    manager->AddSystemLine(gScroll.toggleScrollLock(*chat) ? GetGameText("Chat Scrolling is now off.", 1543)
                                                          : GetGameText("Chat Scrolling is now on.", 1544),
                           0);
}
