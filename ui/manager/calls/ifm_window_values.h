#pragma once

#include <cstdint>

// The interface manager's flat calls that take values straight from the
// service: the lists of windows 32 and 33, the value window with its text
// lines, and the small value sets of codes 24, 189 and 222.

inline constexpr int kWindowListEntries = 60;
inline constexpr int kWindowListTextSize = 24;

struct WindowListEntry {
    std::int32_t values[5] = {};
    char text[kWindowListTextSize] = {};
};

void IFM_ClearWindowList(int window);
void IFM_SetWindowListEntry(int window, int index, const WindowListEntry& entry);
void IFM_SetValueWindow(int first, int second, int third);
void IFM_ClearValueWindowLines();
void IFM_AddValueWindowLine(const char* text);
void IFM_SetInterfaceValues24(int value, int second, int third);
void IFM_SetInterfaceValues189(int first, int second);
// Code 222: the player's own values, or another object's.
void IFM_SetPlayerValues(int first, int second, int third, int fourth);
void IFM_SetObjectValues(int object, int first, int second, int third, int fourth);
