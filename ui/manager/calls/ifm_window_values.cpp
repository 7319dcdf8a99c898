#include "ui/manager/calls/ifm_window_values.h"

#include <cstdio>

namespace {

InterfaceValueCalls gCalls;

template <int N>
void Keep(int (&out)[N], const int (&values)[N]) {
    for (int i = 0; i < N; ++i) out[i] = values[i];
}

}  // namespace

void IFM_ClearWindowList(int window) {
    // provisional: the full version empties the 60 entries of the window's list (kind 33, the house friend
    // permission list window, which is not built yet; kind 32 is the permissions window, whose fifteen row
    // values the five values of an entry have no settled mapping onto), so the calls are only kept
    ++gCalls.listClears;
    gCalls.lastListWindow = window;
}

void IFM_SetWindowListEntry(int window, int index, const WindowListEntry& entry) {
    // provisional: the full version sets the entry of the window's list (see IFM_ClearWindowList)
    ++gCalls.listEntries;
    gCalls.lastListWindow = window;
    gCalls.lastIndex = index;
    gCalls.lastEntry = entry;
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
