#pragma once

// The selection list: up to 10 {value, key} entries gathered by a window and
// handed to the registered handler, only while the service allows list
// selection (code 92).

inline constexpr int kSelectionListEntries = 10;

struct SelectionListEntry {
    int value = 0;
    int key = 0;
};

using SelectionListHandler = void (*)(const SelectionListEntry* entries, int count);

void SetSelectionListEnabled(bool enabled);
bool SelectionListEnabled();
void SetSelectionListHandler(SelectionListHandler handler);
void ClearSelectionList();
// False when the list is full.
bool AddSelectionListEntry(int value, int key);
// Hands the entries to the handler when list selection is allowed; false
// when it is not or no handler is registered.
bool SubmitSelectionList();
