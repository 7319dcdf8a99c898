#include "ui/manager/calls/ifm_window_values.h"

#include <cstdio>

#include "ui/manager/calls/ifm_housing.h"

namespace {

constexpr int kFriendListWindowKind = 33;

InterfaceValueCalls gCalls;

template <int N>
void Keep(int (&out)[N], const int (&values)[N]) {
    for (int i = 0; i < N; ++i) out[i] = values[i];
}

}  // namespace

// Kind 33's list is the house friend permissions list: an entry's two values
// are its subject type and its permission level.
void IFM_ClearWindowList(int window) {
    ++gCalls.listClears;
    gCalls.lastListWindow = window;
    if (window == kFriendListWindowKind) IFM_ClearHousePermissionEntries();
    // provisional: the full version also empties kind 32's list, the house permissions window's nine level
    // rows, onto whose fifteen row values the five values of an entry have no settled mapping
}

void IFM_SetWindowListEntry(int window, int index, const WindowListEntry& entry) {
    ++gCalls.listEntries;
    gCalls.lastListWindow = window;
    gCalls.lastIndex = index;
    gCalls.lastEntry = entry;
    if (window == kFriendListWindowKind)
        IFM_SetHousePermissionEntry(entry.values[0], entry.values[1], index, 0, entry.text);
    // provisional: the full version also sets an entry of kind 32's list (see IFM_ClearWindowList)
}

void IFM_SetValueWindow(int first, int second, int third) {
    // provisional: the full version sets the value window's two values and its third; which window
    // that is is not settled yet, so they are only kept
    Keep(gCalls.valueWindow, {first, second, third});
}

void IFM_ClearValueWindowLines() {
    // provisional: the full version empties the value window's text lines (see IFM_SetValueWindow)
    ++gCalls.lineClears;
}

void IFM_AddValueWindowLine(const char* text) {
    // provisional: the full version adds a text line to the value window (see IFM_SetValueWindow)
    ++gCalls.lines;
    std::snprintf(gCalls.lastLine, sizeof gCalls.lastLine, "%s", text != nullptr ? text : "");
}

void IFM_SetInterfaceValues24(int value, int second, int third) {
    // provisional: the full version passes the three values to their window; which window that is is
    // not settled yet, so they are only kept
    Keep(gCalls.values24, {value, second, third});
}

void IFM_SetInterfaceValues189(int first, int second) {
    // provisional: the full version passes the two values to their window; which window that is is
    // not settled yet, so they are only kept
    Keep(gCalls.values189, {first, second});
}

void IFM_SetPlayerValues(int first, int second, int third, int fourth) {
    // provisional: the full version shows the player's values; where they show is not settled yet, so they
    // are only kept
    Keep(gCalls.playerValues, {first, second, third, fourth});
}

void IFM_SetObjectValues(int object, int first, int second, int third, int fourth) {
    // provisional: the full version shows the object's values; where they show is not settled yet, so they
    // are only kept
    gCalls.objectValuesObject = object;
    Keep(gCalls.objectValues, {first, second, third, fourth});
}

InterfaceValueCalls& RecordedInterfaceValueCalls() { return gCalls; }
