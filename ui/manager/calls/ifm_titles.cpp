/*
 * Keeps the offered titles in two places that must agree: the manager's record table and the list
 * shown in the window, where a title's row is its table entry. Adding fills both, clearing empties
 * both, and sending reads the id back from the selected row's cell. The text about the titles is a
 * separate store value that grows by appending.
 */
#include "ui/manager/calls/ifm_titles.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/manager_hooks.h"
#include "ui/manager/data/store_access.h"
#include "util/text_table/list_model.h"

namespace {

constexpr const char* kTitleStatsKey = "titles_stats";
constexpr const char* kTitleListKey = "titles_available_titles";
constexpr int kTypedLineMode = 2;
static_assert(kTitleRecordBytes == InterfaceManager::kTitleRecordSize);

ListModel* TitleList(InterfaceManager& manager) {
    InterfaceDataStore* store = manager.GetDataStore();
    return store != nullptr ? store->FindList(kTitleListKey) : nullptr;
}

}  // namespace

void IFM_AddTitle(const std::uint8_t* record) {
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr || record == nullptr) return;
    for (int entry = 0; entry < InterfaceManager::kTitles; ++entry) {
        auto& title = manager->titles[static_cast<std::size_t>(entry)];
        // Byte 0 doubles as the in-use mark, so a title's id must not be 0: its entry would still
        // count as free and be overwritten by the next title.
        if (title[0] != 0) continue;
        std::memcpy(title.data(), record, title.size());
        ListModel* list = TitleList(*manager);
        if (list == nullptr) return;
        const auto* text = reinterpret_cast<const char*>(title.data() + kTitleTextAt);
        // The text field runs from byte 2 to byte 63, and at most 61 characters are read, so a
        // text without a terminating zero cannot run into the value at byte 64.
        const std::string shown(text, strnlen(text, kTitleValueAt - kTitleTextAt - 1));
        // The id goes along as the cell's value, which IFM_SendSelectedTitle later puts into the
        // command.
        SetStoreCell(*list, {entry, 0, shown.c_str(), -1, title[0]});
        return;
    }
}

void IFM_ClearTitles() {
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr) return;
    for (auto& title : manager->titles) title.fill(0);
    if (ListModel* list = TitleList(*manager)) list->Clear();
}

void IFM_AddTitleStatsText(const char* text, bool newLine) {
    DataStoreText* stats = InterfaceText(kTitleStatsKey);
    if (stats == nullptr || text == nullptr) return;
    // The break goes in even when the text is still empty, so a first line added with newLine
    // starts with a blank one.
    if (newLine) stats->text += '\n';
    stats->text += text;
    stats->changed = true;
}

void IFM_ClearTitleStats() { ClearInterfaceText(kTitleStatsKey); }

void IFM_SendSelectedTitle() {
    InterfaceManager* manager = InterfaceManager::Current();
    // The list is null whenever the manager is, so the one check below covers both.
    ListModel* list = manager != nullptr ? TitleList(*manager) : nullptr;
    const ManagerHooks& hooks = GetManagerHooks();
    if (list == nullptr || hooks.sendTypedLine == nullptr) return;
    ListCellData cell;
    if (!list->GetCell(cell, SelectedStoreRow(*manager->GetDataStore(), kTitleListKey), 0)) return;
    char line[32];
    std::snprintf(line, sizeof line, "/settitle %d", cell.value);
    hooks.sendTypedLine(line, kTypedLineMode);
}
