/*
 * Gathers entries in one file-wide list and passes them to a registered handler on request. The
 * enabled flag gates only the submit, so entries can be added while it is off.
 */
#include "ui/windows/selection/selection_list.h"

namespace {

struct SelectionList {
    bool enabled = false;
    SelectionListHandler handler = nullptr;
    SelectionListEntry entries[kSelectionListEntries];
    int count = 0;
};

SelectionList gList;

}  // namespace

void SetSelectionListEnabled(bool enabled) { gList.enabled = enabled; }

bool SelectionListEnabled() { return gList.enabled; }

void SetSelectionListHandler(SelectionListHandler handler) { gList.handler = handler; }

void ClearSelectionList() { gList.count = 0; }

bool AddSelectionListEntry(int value, int key) {
    if (gList.count >= kSelectionListEntries) return false;
    gList.entries[gList.count++] = SelectionListEntry{value, key};
    return true;
}

// The entries stay after the handler returns, so ClearSelectionList has to run before a new set is
// gathered.
bool SubmitSelectionList() {
    if (!gList.enabled || gList.handler == nullptr) return false;
    gList.handler(gList.entries, gList.count);
    return true;
}
