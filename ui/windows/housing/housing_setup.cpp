/*
 * Connects the housing code to the game world and to the house windows by installing callbacks.
 * The world side gets hooks for loading, updating, unloading and collision. The window side works
 * in two directions: links let housing code read choices out of the windows, and calls push lists,
 * appearance and permission entries into them. The functions above InstallHousingHooks are those
 * callbacks and their helpers; they look up their window at each call, so they can be installed
 * before a window exists.
 */
#include "ui/windows/housing/housing_setup.h"

#include <cstdio>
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
#include "ui/windows/housing/house_external_options_window.h"
#include "ui/windows/housing/house_internal_options_window.h"
#include "ui/windows/housing/house_permissions_list_window.h"
#include "ui/windows/housing/house_record_table.h"
#include "ui/windows/housing/house_tables.h"
#include "ui/windows/housing/house_window_calls.h"
#include "ui/windows/housing/placed_houses.h"

namespace {

// Tabs 0..3 hold the carpets of the four floors; the tabs after them use the second list of
// ShowHouseLists.
constexpr int kCarpetTabs = 4;

HouseInternalOptionsWindow* InternalOptionsWindow() {
    InterfaceManager* manager = InterfaceManager::Current();
    return manager != nullptr
               ? dynamic_cast<HouseInternalOptionsWindow*>(manager->GetWindowByIndex(kWindowHousingIntOptions))
               : nullptr;
}

HouseExternalOptionsWindow* ExternalOptionsWindow() {
    InterfaceManager* manager = InterfaceManager::Current();
    return manager != nullptr
               ? dynamic_cast<HouseExternalOptionsWindow*>(manager->GetWindowByIndex(kWindowHousingExtOptions))
               : nullptr;
}

// The exterior window's group of an appearance part number; -1 for a part
// the window has no row for.
int ExteriorGroupOfPart(int part) {
    struct Mapping {
        int part;
        int group;
    };
    // Part numbers have gaps while groups run on from 0, hence a table: part 16 gives group 3 and
    // part 32 gives group 7, but part 4 gives -1.
    static constexpr Mapping kGroups[] = {{1, 0},  {2, 1},  {3, 2},  {16, 3}, {17, 4},
                                          {18, 5}, {19, 6}, {32, 7}, {33, 8}};
    for (const Mapping& m : kGroups) {
        if (m.part == part) return m.group;
    }
    return -1;
}

// The choices named by their values, their list indexes their places in the
// service's list; then the house's current parts are the bought choices.
void ShowHouseAppearance(const HouseAppearanceLists& lists) {
    HouseExternalOptionsWindow* window = ExternalOptionsWindow();
    if (window == nullptr) return;
    // Old choices and selections are dropped first, so nothing of a previously shown house mixes
    // with the new list.
    window->ClearChoices();
    window->ResetSelections();
    for (int i = 0; i < lists.choiceCount; ++i) {
        const HouseAppearanceEntry& choice = lists.choices[i];
        char name[HouseOptionsWindow::kNameSize];
        // The entries carry no text, so the number serves as the name: value 12 at place 3 is
        // shown as "12" with list index 3 and cost 0.
        std::snprintf(name, sizeof name, "%d", choice.value);
        window->AddChoice(ExteriorGroupOfPart(choice.part), name, i, choice.value, 0);
    }
    for (int i = 0; i < lists.currentCount; ++i) {
        const HouseAppearanceEntry& current = lists.current[i];
        const int group = ExteriorGroupOfPart(current.part);
        window->SetConfirmed(current.value, group, true);
        window->SetCurrent(current.value, group, true);
    }
}

// The changed exterior choices' list indexes.
bool ExteriorValues(std::uint16_t (&values)[kHouseAppearanceWords]) {
    // The window is tested here because IFM_GetHouseExternalChoices returns nothing; without this
    // test a missing window would look like a list without changes.
    if (ExternalOptionsWindow() == nullptr) return false;
    IFM_GetHouseExternalChoices(kHouseAppearanceWords, values);
    return true;
}

// The stored exterior with the window's shown parts.
bool ExteriorChoice(HouseExteriorChoice& out) {
    // The stored exterior is fetched first and the window's parts are laid over it, so fields not
    // assigned below keep their stored values. The two structs use different names for the same
    // part: wall goes to material, wood to supports and tentColour to porchColour.
    if (ExternalOptionsWindow() == nullptr || !GetHouseExteriorChoice(CurrentHouse(), out)) return false;
    HouseExteriorOptions options;
    IFM_GetHouseExternalOptions(options);
    out.roof = options.roof;
    out.material = options.wall;
    out.door = options.door;
    out.supports = options.wood;
    out.shutters = options.shutter;
    out.porchSupports = options.porch;
    out.porchColour = options.tentColour;
    out.bannersShown = options.guildBanner ? 1 : 0;
    out.shieldsShown = options.guildShield ? 1 : 0;
    return true;
}

HousePermissionsListWindow* FriendListWindow() {
    InterfaceManager* manager = InterfaceManager::Current();
    return manager != nullptr ? dynamic_cast<HousePermissionsListWindow*>(
                                    manager->GetWindowByIndex(kWindowHousingPermissionsList))
                              : nullptr;
}

// The permissions list's first change: (entry, level), level 100 for a
// removal; (-1, -1) for none or without the window.
void FriendChoice(int& entry, int& level) {
    HousePermissionsListWindow* window = FriendListWindow();
    // Preset to -1 so that both results are defined when there is no window to ask.
    entry = level = -1;
    if (window != nullptr) window->GetFirstChange(entry, level);
}

void SetFriendEntry(int entry, int type, int level, const char* name) {
    if (HousePermissionsListWindow* window = FriendListWindow()) window->SetEntry(entry, type, level, name);
}

void ClearFriendEntries() {
    if (HousePermissionsListWindow* window = FriendListWindow()) window->ClearEntries();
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
        // The carpet tabs all offer the same first list. The second list is numbered after it, so
        // both form one index range: with 5 carpet entries, the first banner or shield entry has
        // index 5.
        window->SetTabChoices(tab, tab < kCarpetTabs ? TabChoices(lists.first, lists.firstCount, 0)
                                                     : TabChoices(lists.second, lists.secondCount, lists.firstCount));
    }
    int32_t values[HouseInternalOptionsWindow::kTabs];
    for (int tab = 0; tab < HouseInternalOptionsWindow::kTabs; ++tab) values[tab] = lists.values[tab];
    // The floor count is derived from the house model number in lists.value, and the values are
    // the per-tab choices copied above.
    window->SetHouseFloors(HouseInternalOptionsWindow::FloorsOfModel(lists.value), values);
}

bool InteriorValues(std::uint16_t (&values)[kHouseAppearanceWords]) {
    if (InternalOptionsWindow() == nullptr) return false;
    IFM_GetHouseInternalChoices(kHouseAppearanceWords, values);
    return true;
}

// The stored interior with the window's carpets, banners and shields.
bool InteriorChoice(HouseInteriorChoice& out) {
    // As in ExteriorChoice, the stored record is the base and the window's options replace part of
    // it.
    if (InternalOptionsWindow() == nullptr || !GetHouseInteriorChoice(CurrentHouse(), out)) return false;
    HouseInteriorOptions options;
    IFM_GetHouseInternalOptions(options);
    for (int floor = 0; floor < kCarpetTabs; ++floor) {
        out.carpetColours[floor] = options.carpets[floor];
        // Colour number 0 means no carpet, so the shown flag follows from the colour and is not
        // asked of the window.
        out.carpetShown[floor] = options.carpets[floor] != 0 ? 1 : 0;
    }
    out.bannersShown = options.banners ? 1 : 0;
    out.shieldsShown = options.shields ? 1 : 0;
    return true;
}

}  // namespace

void InstallHousingHooks() {
    HousingHooks hooks;
    hooks.load = [] { return LoadHousingTables(false); };
    // Updates may be requested before the tables are loaded or after an unload, so they are
    // skipped while the loaded mark is off.
    hooks.update = [](float seconds) {
        if (IsHousingDataLoaded()) UpdateHouses(seconds);
    };
    hooks.releaseScenes = ReleaseHouseScenes;
    // Houses are removed while the model tables still exist; UnloadHousingData then clears the
    // tables and the mark.
    hooks.unload = [] {
        RemoveAllHouses();
        UnloadHousingData();
    };
    hooks.houseNode = [](int slot) -> NiAVObject* { return GetHouseNode(slot); };
    // Collision codes and slot numbers pass through the hooks without conversion, so both sides
    // must define equal values; a change on one side alone stops the build here.
    static_assert(kHouseCollisionAdd == kHouseJoinsCollision && kHouseCollisionRemove == kHouseLeavesCollision &&
                  kPlacedHouseSlots == kHouseSlotCount);
    hooks.collisionChange = GetHouseCollisionChange;
    hooks.setCollisionFlag = [](int slot, bool in) { SetHouseFlag(slot, in ? 1 : 0); };
    hooks.distance = GetHouseDistance;
    SetHousingHooks(hooks);
    // The links are changed in place through this reference, and a link not assigned here keeps
    // its value. The hooks and the window calls are instead filled as local structs and handed
    // over once complete.
    HouseWindowLinks& links = CurrentHouseWindowLinks();
    links.showWindow = [](int kind, bool show) { IFM_ShowWindow(kind, show ? 1 : 0); };
    links.isWindowShown = IFM_IsWindowShown;
    links.interiorValues = InteriorValues;
    links.interiorChoice = InteriorChoice;
    links.exteriorValues = ExteriorValues;
    links.exteriorChoice = ExteriorChoice;
    links.friendChoice = FriendChoice;
    HouseWindowCalls calls;
    calls.lists = ShowHouseLists;
    calls.appearance = ShowHouseAppearance;
    calls.permissionEntry = SetFriendEntry;
    calls.clearPermissionEntries = ClearFriendEntries;
    SetHouseWindowCalls(calls);
}
