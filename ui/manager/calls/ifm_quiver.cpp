/*
 * Turns item records into the quiver's rows in the data store, and reads the stored counts back
 * when a slot is selected, so the rows have to be written before a selection can highlight one.
 * The highlight goes through a callback registered at start-up and key bindings through a manager
 * hook; either is skipped while unset.
 */
#include "ui/manager/calls/ifm_quiver.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/manager_hooks.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/data/store_access.h"
#include "ui/manager/records/record_layouts.h"

namespace {

QuiverWindowCalls gCalls;

// The format must take exactly one int; a key longer than 39 characters would be cut.
std::string Key(const char* pcFormat, int iRow) {
    char acKey[40];
    std::snprintf(acKey, sizeof acKey, pcFormat, iRow);
    return acKey;
}

struct QuiverRow {
    std::string name;
    int count = 0;
    int icon = -1;
};

// A stack's name drops its count word ("20 arrows" shows "arrows").
QuiverRow RowOf(const std::uint8_t* pucRecord) {
    // These defaults, with no name, a count of 0 and icon -1, are what an empty row writes.
    QuiverRow kRow;
    const int iCount = RecordShort(pucRecord, kItemCount);
    if (!HasName(pucRecord) || iCount <= 0) return kRow;
    std::string_view kName = RecordText(pucRecord, 0, kItemNameSize);
    // A single item has no count word, so cutting at the blank would turn "fire arrow" into
    // "arrow".
    if (const size_t uiBlank = kName.find(' '); iCount != 1 && uiBlank != std::string_view::npos)
        kName.remove_prefix(uiBlank + 1);
    kRow.name = kName;
    kRow.count = iCount;
    kRow.icon = RecordInt(pucRecord, kItemId);
    return kRow;
}

}  // namespace

void SetQuiverWindowCalls(const QuiverWindowCalls& kCalls) { gCalls = kCalls; }

void IFM_SetQuiverSlots(const std::uint8_t* pucRecords) {
    InterfaceManager* pkManager = InterfaceManager::Current();
    // A call made before the quiver window exists stores nothing, not even for later.
    if (pkManager == nullptr || pucRecords == nullptr || pkManager->GetTemplateWindow(kWindowQuiver) == nullptr ||
        pkManager->GetDataStore() == nullptr)
        return;
    InterfaceDataStore& kStore = *pkManager->GetDataStore();
    for (int iRow = 0; iRow < kQuiverRows; ++iRow) {
        const QuiverRow kRow = RowOf(pucRecords + iRow * kItemRecordSize);
        char acCount[kItemNameSize + 16];
        // An empty row gives "0 " here, while its name field becomes empty.
        std::snprintf(acCount, sizeof acCount, "%d %s", kRow.count, kRow.name.c_str());
        SetStoreText(kStore, Key("quiver_count_string%d", iRow).c_str(), acCount);
        SetStoreText(kStore, Key("quiver_name%d", iRow).c_str(), kRow.name);
        SetStoreNumber(kStore, Key("quiver_slot_count%d", iRow).c_str(), static_cast<float>(kRow.count));
        SetStoreNumber(kStore, Key("quiver_icon%d", iRow).c_str(), static_cast<float>(kRow.icon));
    }
}

void IFM_SelectQuiverSlot(int iSlot) {
    InterfaceManager* pkManager = InterfaceManager::Current();
    UIWindowBase* pkWindow = pkManager != nullptr ? pkManager->GetTemplateWindow(kWindowQuiver) : nullptr;
    if (pkWindow == nullptr || gCalls.setActiveSlot == nullptr) return;
    const InterfaceDataStore* pkStore = pkManager->GetDataStore();
    // Slots count from 1 and rows from 0, so slot 3 reads "quiver_slot_count2". A slot outside 1
    // to 4 or a missing count leaves this null, which clears the highlight below.
    const ProgressValue* pkCount =
        pkStore != nullptr && iSlot >= 1 && iSlot <= kQuiverRows
            ? pkStore->FindNumber(Key("quiver_slot_count%d", iSlot - 1))
            : nullptr;
    gCalls.setActiveSlot(*pkWindow, pkCount != nullptr && pkCount->value > 0.0f ? iSlot : 0);
}

void IFM_SetKeyBinding(int iKey, int iModifier, int iRow) {
    // The hook takes the row first, unlike this call, which takes it last.
    if (InterfaceManager::Current() != nullptr && GetManagerHooks().assignKey != nullptr)
        GetManagerHooks().assignKey(iRow, iKey, iModifier);
}
