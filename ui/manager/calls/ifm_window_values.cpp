#include "ui/manager/calls/ifm_window_values.h"

#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/ifm_housing.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/calls/unplaced_values.h"
#include "ui/manager/data/store_access.h"
#include "util/text_table/list_model.h"

namespace {

constexpr int kPermissionListWindowKind = 32;
constexpr int kFriendListWindowKind = 33;

ListModel* WindowList32() {
    InterfaceDataStore* store = CurrentDataStore();
    return store != nullptr ? store->FindList(kWindowList32Key) : nullptr;
}

}  // namespace

// Kind 33's list is the house friend permissions list: an entry's two values
// are its subject type and its permission level.
void IFM_ClearWindowList(int window) {
    if (window == kFriendListWindowKind) IFM_ClearHousePermissionEntries();
    // provisional: kind 32's list belongs to the house permissions window's nine level rows, onto whose
    // fifteen row values the five values of an entry have no named mapping
    ListModel* list = window == kPermissionListWindowKind ? WindowList32() : nullptr;
    if (list != nullptr) list->Clear();
}

void IFM_SetWindowListEntry(int window, int index, const WindowListEntry& entry) {
    if (window == kFriendListWindowKind)
        IFM_SetHousePermissionEntry(entry.values[0], entry.values[1], index, 0, entry.text);
    // provisional: see IFM_ClearWindowList
    ListModel* list = window == kPermissionListWindowKind ? WindowList32() : nullptr;
    if (list == nullptr) return;
    for (int column = 0; column < kWindowList32TextColumn; ++column)
        SetStoreCell(*list, {index, column, nullptr, -1, entry.values[column]});
    SetStoreCell(*list, {index, kWindowList32TextColumn, entry.text});
}

void IFM_SetValueWindow(int first, int second, int third) {
    // provisional: no window is named for the value window's three values
    SetUnplacedNumbers(kValueWindowValueKey, {first, second, third});
}

void IFM_ClearValueWindowLines() {
    // provisional: no window is named for the value window's text lines
    ClearInterfaceText(kValueWindowLinesKey);
}

void IFM_AddValueWindowLine(const char* text) {
    // provisional: see IFM_ClearValueWindowLines
    AppendInterfaceLine(kValueWindowLinesKey, text, false);
}

void IFM_SetInterfaceValues24(int value, int second, int third) {
    // provisional: no window is named for code 24's three values
    SetUnplacedNumbers(kInterfaceValues24Key, {value, second, third});
}

void IFM_SetInterfaceValues189(int first, int second) {
    // provisional: no window is named for code 189's two values
    SetUnplacedNumbers(kInterfaceValues189Key, {first, second});
}

void IFM_SetPlayerValues(int first, int second, int third, int fourth) {
    // provisional: no window is named for the player's four values
    SetUnplacedNumbers(kPlayerValueKey, {first, second, third, fourth});
}

void IFM_SetObjectValues(int object, int first, int second, int third, int fourth) {
    // provisional: no window is named for an object's four values
    SetUnplacedNumber(kObjectValuesObjectKey, object);
    SetUnplacedNumbers(kObjectValueKey, {first, second, third, fourth});
}
