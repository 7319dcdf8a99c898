#include "ui/manager/calls/ifm_frontier.h"

#include <algorithm>
#include <cstdio>

#include "ui/framework/core/money_text.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/call_watch.h"
#include "ui/manager/calls/unplaced_values.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/manager_hooks.h"
#include "ui/manager/data/frontier_writers.h"
#include "ui/manager/data/store_access.h"
#include "util/string_table.h"
#include "util/text_table/list_model.h"

namespace {

// The store's title and its goods for coin: each line's model and its name
// with the price as money text.
void WriteSiegeStore(InterfaceDataStore& store, const SiegeStoreLine* lines, int count) {
    SetStoreText(store, "hookpoint_store_title", GetGameText("Siege Store", 1799));
    ListModel* list = store.FindList("hookpoint_store_list");
    if (list == nullptr) return;
    list->Clear();
    for (int i = 0; i < count; ++i) {
        char price[64] = "";
        FormatMoneyText(price, sizeof price, lines[i].price);
        char row[kSiegeStoreNameSize + sizeof price + 4];
        std::snprintf(row, sizeof row, "%s [%s]", lines[i].name, price);
        SetStoreCell(*list, {i, 0, nullptr, lines[i].model});
        SetStoreCell(*list, {i, 1, row});
    }
}

}  // namespace

// The keep, its level and target level, then the type and state flags that
// the keep upgrade window's own choosers show.
void IFM_SetKeepUpgrade(int value, int fourth, int fifth, int sixth, int third, const char* text) {
    WatchCall("IFM_SetKeepUpgrade", value, fourth, fifth, sixth, third, text);
    if (InterfaceManager* manager = InterfaceManager::Current())
        WriteKeepUpgrade(*manager->GetDataStore(), KeepNameById(value), fourth, fifth);
}

// The keep, its level and target level, its type flags and its hits.
void IFM_SetKeepStatus(int value, int second, int third, int fourth, int fifth) {
    WatchCall("IFM_SetKeepStatus", value, second, third, fourth, fifth);
    if (InterfaceManager* manager = InterfaceManager::Current()) {
        KeepStatusValues status;
        status.keepName = KeepNameById(value);
        status.level = second;
        status.target = third;
        status.typeFlags = fourth;
        status.hits = fifth;
        WriteKeepStatus(*manager->GetDataStore(), status);
    }
}

void IFM_SetKeepClaim(int first, int lowNibble, int highNibble, int third, int fourth, int fifth) {
    // provisional: no window is named for code 102's six keep claim values
    SetUnplacedNumbers(kKeepClaimValueKey, {first, lowNibble, highNibble, third, fourth, fifth});
}

void IFM_SetHookpointStore(const SiegeStoreLine* lines, int count, const int (&flags)[3]) {
    // provisional: what the store window's three switches switch, and which prices fill its bounty-point
    // and contract lists ("%s [%d %s]" rows), is named nowhere; the coin list is filled
    SetUnplacedNumbers(kHookpointStoreFlagKey, {flags[0], flags[1], flags[2]});
    const int shown = std::clamp(count, 0, kSiegeStoreEntries);
    WatchCall("IFM_SetHookpointStore", lines, shown);
    if (InterfaceManager* manager = InterfaceManager::Current())
        WriteSiegeStore(*manager->GetDataStore(), lines, shown);
}

void IFM_SetRealmBonuses(int keeps, int towers, int powerRelics, int strengthRelics, int dungeonOwner,
                         int dungeonTowers) {
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr || manager->GetDataStore() == nullptr) return;
    const int realm = GetManagerHooks().playerRealm != nullptr ? GetManagerHooks().playerRealm() : 0;
    WriteRealmSummary(*manager->GetDataStore(),
                      {keeps, towers, powerRelics, strengthRelics, dungeonOwner, dungeonTowers, realm});
}
