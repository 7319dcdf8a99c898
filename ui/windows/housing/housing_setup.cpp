#include "ui/windows/housing/housing_setup.h"

#include <vector>

#include "engine/core/scene/ni_node.h"
#include "game/world/housing_hooks.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_housing.h"
#include "ui/manager/calls/ifm_store.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/housing/current_house.h"
#include "ui/windows/housing/house_commands.h"
#include "ui/windows/housing/house_internal_options_window.h"
#include "ui/windows/housing/house_record_table.h"
#include "ui/windows/housing/house_tables.h"
#include "ui/windows/housing/placed_houses.h"

namespace {

constexpr int kCarpetTabs = 4;
constexpr int kBannersTab = 4;
constexpr int kShieldsTab = 5;

HouseInternalOptionsWindow* InternalOptionsWindow() {
    InterfaceManager* manager = InterfaceManager::Current();
    return manager != nullptr
               ? dynamic_cast<HouseInternalOptionsWindow*>(manager->GetWindowByIndex(kWindowHousingIntOptions))
               : nullptr;
}

// The entries of a list as tab choices; list indexes count on from first.
std::vector<HouseInternalOptionsWindow::TabChoice> TabChoices(const HouseListEntry* entries, int count, int first) {
    std::vector<HouseInternalOptionsWindow::TabChoice> choices;
    for (int i = 0; i < count; ++i) choices.push_back({entries[i].first, first + i, entries[i].name});
    return choices;
}

void ShowHouseLists(const HouseWindowLists& lists) {
    HouseInternalOptionsWindow* window = InternalOptionsWindow();
    if (window == nullptr) return;
    for (int tab = 0; tab < HouseInternalOptionsWindow::kTabs; ++tab) {
        window->SetTabChoices(tab, tab < kCarpetTabs ? TabChoices(lists.first, lists.firstCount, 0)
                                                     : TabChoices(lists.second, lists.secondCount, lists.firstCount));
    }
    int32_t values[HouseInternalOptionsWindow::kTabs];
    for (int tab = 0; tab < HouseInternalOptionsWindow::kTabs; ++tab) values[tab] = lists.values[tab];
    window->SetHouseFloors(HouseInternalOptionsWindow::FloorsOfModel(lists.value), values);
}

bool InteriorValues(std::uint16_t (&values)[kHouseAppearanceWords]) {
    const HouseInternalOptionsWindow* window = InternalOptionsWindow();
    if (window == nullptr) return false;
    window->GetChangedListIndexes(values);
    return true;
}

// The stored interior with the window's carpets, banners and shields.
bool InteriorChoice(HouseInteriorChoice& out) {
    const HouseInternalOptionsWindow* window = InternalOptionsWindow();
    if (window == nullptr || !GetHouseInteriorChoice(CurrentHouse(), out)) return false;
    for (int floor = 0; floor < kCarpetTabs; ++floor) {
        out.carpetColours[floor] = window->GetTabValue(floor);
        out.carpetShown[floor] = window->GetTabValue(floor) != 0 ? 1 : 0;
    }
    out.bannersShown = window->GetTabValue(kBannersTab) != 0 ? 1 : 0;
    out.shieldsShown = window->GetTabValue(kShieldsTab) != 0 ? 1 : 0;
    return true;
}

}  // namespace

void InstallHousingHooks() {
    HousingHooks hooks;
    hooks.load = [] { return LoadHousingTables(false); };
    hooks.update = [](float seconds) {
        if (IsHousingDataLoaded()) UpdateHouses(seconds);
    };
    hooks.unload = [] {
        RemoveAllHouses();
        UnloadHousingData();
    };
    hooks.houseNode = [](int slot) -> NiAVObject* { return GetHouseNode(slot); };
    SetHousingHooks(hooks);
    HouseWindowLinks& links = CurrentHouseWindowLinks();
    links.showWindow = [](int kind, bool show) { IFM_ShowWindow(kind, show ? 1 : 0); };
    links.isWindowShown = IFM_IsWindowShown;
    links.interiorValues = InteriorValues;
    links.interiorChoice = InteriorChoice;
    HouseWindowCalls calls;
    calls.lists = ShowHouseLists;
    SetHouseWindowCalls(calls);
}
