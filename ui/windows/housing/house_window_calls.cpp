/*
 * Carries house options, garden entries and permission rows between plain structs and the housing
 * windows. Callers speak in option keys; the helpers turn a key into an interior tab or an
 * exterior row and look up the window anew for each access, so no window pointer is held between
 * calls. Offered choices enter with a list index, and the indexes of changed choices come back out
 * in a fixed order. A window that is absent makes a setter do nothing and a getter give zeros,
 * false or an unchanged list.
 */
#include "ui/windows/housing/house_window_calls.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/housing/garden_placement_window.h"
#include "ui/windows/housing/garden_window_fill.h"
#include "ui/windows/housing/house_external_options_window.h"
#include "ui/windows/housing/house_internal_options_window.h"
#include "ui/windows/housing/house_permissions_window.h"

namespace {

enum HouseOptionGroup : int { kExteriorGroup = 0, kInteriorGroup = 1 };

enum ExteriorKey : int {
    kTentColourKey = 56,
    kGuildBannerKey = 57,
    kGuildShieldKey = 58,
    kRoofKey = 59,
    kWallKey = 60,
    kDoorKey = 61,
    kPorchKey = 62,
    kWoodKey = 63,
    kShutterKey = 64,
};

enum InteriorKey : int {
    kFirstFloorKey = 52,
    kBannersKey = 66,
    kShieldsKey = 67,
    kSecondFloorKey = 69,
    kThirdFloorKey = 70,
    kFourthFloorKey = 71,
};

// Fills the unused places of a change list, so a reader can tell them from list indexes.
constexpr std::uint16_t kNoChange = 0xFFFF;

// The interior's keys in key order with the tab each is shown on.
struct InteriorTab {
    int key;
    int tab;
};
// The row order is also the order in which changed interior choices are written: keys 66, 67, 52,
// 69, 70, 71. Moving a row changes that list, while the tab numbers stay as given.
constexpr InteriorTab kInteriorTabs[] = {{kBannersKey, 4},     {kShieldsKey, 5},    {kFirstFloorKey, 0},
                                         {kSecondFloorKey, 1}, {kThirdFloorKey, 2}, {kFourthFloorKey, 3}};

int TabOfKey(int key) {
    for (const InteriorTab& t : kInteriorTabs)
        if (t.key == key) return t.tab;
    return -1;
}

// Null without an interface manager, and also when the window at the index is of another type,
// since the dynamic_cast then fails. Callers therefore need just one null test.
template <class Window>
Window* HouseWindow(int index) {
    InterfaceManager* manager = InterfaceManager::Current();
    return manager != nullptr ? dynamic_cast<Window*>(manager->GetWindowByIndex(index)) : nullptr;
}

HouseExternalOptionsWindow* ExteriorWindow() {
    return HouseWindow<HouseExternalOptionsWindow>(kWindowHousingExtOptions);
}

HouseInternalOptionsWindow* InteriorWindow() {
    return HouseWindow<HouseInternalOptionsWindow>(kWindowHousingIntOptions);
}

// The shown choice number of an option.
int GetHouseOption(int key, int group) {
    if (group == kInteriorGroup) {
        const HouseInternalOptionsWindow* window = InteriorWindow();
        const int tab = TabOfKey(key);
        return window != nullptr && tab >= 0 ? window->GetTabValue(tab) : 0;
    }
    const HouseExternalOptionsWindow* window = ExteriorWindow();
    return window != nullptr ? window->GetCurrentNumber(HouseExternalOptionsWindow::GroupOfKey(key)) : 0;
}

// An option's bought choice, which becomes the shown one too.
void SetHouseOption(int key, int number, int group) {
    if (group == kInteriorGroup) {
        if (HouseInternalOptionsWindow* window = InteriorWindow()) window->SetTabChoice(TabOfKey(key), number);
        return;
    }
    if (HouseExternalOptionsWindow* window = ExteriorWindow()) {
        const int row = HouseExternalOptionsWindow::GroupOfKey(key);
        window->SetConfirmed(number, row, true);
        window->SetCurrent(number, row, true);
    }
}

// Appends the list index of each changed option in key order; returns the
// count written, at most capacity.
int GetHouseOptionChanges(std::uint16_t* list, int capacity, int group) {
    int count = 0;
    // An index of -1 stands for an option without a change and takes no place, so the written
    // indexes lie next to each other from the start of the list. Once capacity is reached, further
    // changes are dropped.
    auto add = [&](int index) {
        if (index != -1 && count < capacity) list[count++] = static_cast<std::uint16_t>(index);
    };
    if (group == kInteriorGroup) {
        if (const HouseInternalOptionsWindow* window = InteriorWindow())
            for (const InteriorTab& t : kInteriorTabs) add(window->GetChangedListIndex(t.tab));
        return count;
    }
    if (const HouseExternalOptionsWindow* window = ExteriorWindow())
        for (int key = HouseExternalOptionsWindow::kFirstKey;
             key < HouseExternalOptionsWindow::kFirstKey + HouseExternalOptionsWindow::kKeys; ++key)
            add(window->GetChangedListIndex(HouseExternalOptionsWindow::GroupOfKey(key)));
    return count;
}

// A choice whose option belongs to the group's window joins that option's
// row; false for another option.
bool AddHouseOptionChoice(int group, const HouseOptionChoice& record, int listIndex) {
    // The name field may fill all 64 bytes without a terminator, so its length is bounded by the
    // field before the string is built.
    const std::string name(record.name, strnlen(record.name, sizeof record.name));
    if (group == kInteriorGroup) {
        const int tab = TabOfKey(record.key);
        // The key is judged before the window is looked up: the result tells whether the option
        // belongs to the group, not whether a window took the choice.
        if (tab < 0) return false;
        if (HouseInternalOptionsWindow* window = InteriorWindow())
            window->AddTabChoice(tab, {record.number, listIndex, name});
        return true;
    }
    if (!HouseExternalOptionsWindow::IsExteriorKey(record.key)) return false;
    if (HouseExternalOptionsWindow* window = ExteriorWindow())
        window->AddChoice(HouseExternalOptionsWindow::GroupOfKey(record.key), name.c_str(), listIndex, record.number,
                          record.cost);
    return true;
}

void AddChoices(const HouseOptionChoice* records, int page, int group) {
    if (records == nullptr || InterfaceManager::Current() == nullptr) return;
    // Skipped records still count towards the index, so it keeps naming the record's place in the
    // whole list. On page 2, the record at position 4 gets 2 x 30 + 4 = 64 even when earlier names
    // are empty.
    for (int i = 0; i < kHouseChoicesPerPage; ++i)
        if (records[i].name[0] != '\0') AddHouseOptionChoice(group, records[i], page * kHouseChoicesPerPage + i);
}

void GetChoices(int count, std::uint16_t* list, int group, int most) {
    if (list == nullptr || count <= 0 || InterfaceManager::Current() == nullptr) return;
    // The whole list is filled first and the changes are written over its start. With count 12,
    // most 10 and three changes, entries 0..2 hold indexes and 3..11 stay 0xFFFF. The early return
    // above leaves the list untouched, so a caller without an interface manager keeps its own
    // contents.
    std::fill_n(list, count, kNoChange);
    GetHouseOptionChanges(list, std::min(count, most), group);
}

}  // namespace

void IFM_AddHouseExternalChoices(const HouseOptionChoice* records, int page) {
    AddChoices(records, page, kExteriorGroup);
}

void IFM_AddHouseInternalChoices(const HouseOptionChoice* records, int page) {
    AddChoices(records, page, kInteriorGroup);
}

void IFM_GetHouseExternalChoices(int count, std::uint16_t* list) {
    GetChoices(count, list, kExteriorGroup, kHouseExteriorOptions);
}

void IFM_GetHouseInternalChoices(int count, std::uint16_t* list) {
    GetChoices(count, list, kInteriorGroup, kHouseInteriorOptions);
}

// Does not write exteriorFlag, which keeps the caller's value. Without an interface manager
// nothing is written; with a manager but no exterior window the other fields become 0 or false.
void IFM_GetHouseExternalOptions(HouseExteriorOptions& out) {
    if (InterfaceManager::Current() == nullptr) return;
    out.guildBanner = GetHouseOption(kGuildBannerKey, kExteriorGroup) != 0;
    out.guildShield = GetHouseOption(kGuildShieldKey, kExteriorGroup) != 0;
    out.door = GetHouseOption(kDoorKey, kExteriorGroup);
    out.tentColour = GetHouseOption(kTentColourKey, kExteriorGroup);
    out.roof = GetHouseOption(kRoofKey, kExteriorGroup);
    out.wall = GetHouseOption(kWallKey, kExteriorGroup);
    out.wood = GetHouseOption(kWoodKey, kExteriorGroup);
    out.porch = GetHouseOption(kPorchKey, kExteriorGroup);
    out.shutter = GetHouseOption(kShutterKey, kExteriorGroup);
}

// Leaves floorCount as the caller set it, because the window is asked just for its six options.
// The carpets array is indexed by floor from 0, so carpets[0] belongs to the first floor.
void IFM_GetHouseInternalOptions(HouseInteriorOptions& out) {
    if (InterfaceManager::Current() == nullptr) return;
    out.banners = GetHouseOption(kBannersKey, kInteriorGroup) != 0;
    out.shields = GetHouseOption(kShieldsKey, kInteriorGroup) != 0;
    out.carpets[0] = GetHouseOption(kFirstFloorKey, kInteriorGroup);
    out.carpets[1] = GetHouseOption(kSecondFloorKey, kInteriorGroup);
    out.carpets[2] = GetHouseOption(kThirdFloorKey, kInteriorGroup);
    out.carpets[3] = GetHouseOption(kFourthFloorKey, kInteriorGroup);
}

// The banner and shield flags travel as choice numbers 1 and 0, matching the test against 0 in
// IFM_GetHouseExternalOptions.
void IFM_SetHouseExternalOptions(const HouseExteriorOptions& options) {
    if (InterfaceManager::Current() == nullptr) return;
    const int values[][2] = {{kRoofKey, options.roof},
                             {kWallKey, options.wall},
                             {kDoorKey, options.door},
                             {kWoodKey, options.wood},
                             {kShutterKey, options.shutter},
                             {kPorchKey, options.porch},
                             {kTentColourKey, options.tentColour},
                             {kGuildBannerKey, options.guildBanner ? 1 : 0},
                             {kGuildShieldKey, options.guildShield ? 1 : 0},
                             {kTentColourKey, options.tentColour}};
    for (const auto& v : values) SetHouseOption(v[0], v[1], kExteriorGroup);
    if (HouseExternalOptionsWindow* window = ExteriorWindow()) window->SetExteriorFlag(options.exteriorFlag != 0);
}

void IFM_SetHouseInternalOptions(const HouseInteriorOptions& options) {
    if (InterfaceManager::Current() == nullptr) return;
    const int values[][2] = {{kFirstFloorKey, options.carpets[0]}, {kSecondFloorKey, options.carpets[1]},
                             {kThirdFloorKey, options.carpets[2]}, {kFourthFloorKey, options.carpets[3]},
                             {kBannersKey, options.banners ? 1 : 0}, {kShieldsKey, options.shields ? 1 : 0}};
    for (const auto& v : values) SetHouseOption(v[0], v[1], kInteriorGroup);
    // The count passed in is a model number, not yet a number of floors; by the rule in the
    // header, 6 gives ((6 - 1) rem 4) + 1 = 2.
    if (HouseInternalOptionsWindow* window = InteriorWindow())
        window->SetFloorCount(HouseInternalOptionsWindow::FloorsOfModel(options.floorCount));
}

void IFM_ResetHouseExternalOptions() {
    if (HouseExternalOptionsWindow* window = ExteriorWindow()) window->ClearChoices();
}

bool IFM_GetGardenPlacement(int& orientation, int& itemSlot, int& point) {
    const GardenPlacementWindow* window = HouseWindow<GardenPlacementWindow>(kWindowHousingGarden);
    if (window == nullptr) return false;
    // One snapshot supplies all three results, so they describe the same placement.
    const GardenPlacementWindow::Placement placement = window->GetGardenPlacement();
    orientation = placement.orientation;
    itemSlot = placement.itemSlot;
    point = placement.point;
    return true;
}

void IFM_SetGardenItems(const GardenEntry* entries) {
    GardenPlacementWindow* window = HouseWindow<GardenPlacementWindow>(kWindowHousingGarden);
    if (window != nullptr && entries != nullptr) SetGardenWindowEntries(*window, entries);
}

void IFM_SetHousePermissionRow(int row, const std::int32_t (&values)[kHousePermissionRowValues]) {
    HousePermissionsWindow* window = HouseWindow<HousePermissionsWindow>(kWindowHousingLevelPermissions);
    if (window == nullptr) return;
    std::int32_t incoming[HousePermissionsWindow::kIncomingValues];
    // The row brings 15 values and the window takes the first kIncomingValues of them, so that
    // constant must not grow beyond 15. The copy gives the window an array of exactly the size it
    // expects.
    std::copy_n(values, HousePermissionsWindow::kIncomingValues, incoming);
    // Rows count from 1 and the window's levels from 0, so row 9 is level 8;
    // IFM_GetHousePermissionRow adds the 1 back.
    window->SetLevelPermissions(incoming, row - 1);
}

int IFM_GetHousePermissionRow() {
    const HousePermissionsWindow* window = HouseWindow<HousePermissionsWindow>(kWindowHousingLevelPermissions);
    // A saving level of -1 becomes 0, the same answer as for a missing window.
    return window != nullptr ? window->GetSavingLevel() + 1 : 0;
}
