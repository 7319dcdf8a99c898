#include "ui/manager/calls/ifm_info.h"

#include <cstdio>

namespace {

InterfaceInfoCalls gCalls;

template <std::size_t N>
void Copy(char (&out)[N], const char* text) {
    std::snprintf(out, N, "%s", text != nullptr ? text : "");
}

}  // namespace

void IFM_ClearInfoText() {
    // provisional: the full version empties the info window's text
    ++gCalls.infoClears;
}

void IFM_SetInfoTitle(const char* title) {
    // provisional: the full version sets the info window's title
    Copy(gCalls.title, title);
}

void IFM_AppendInfoText(const char* line) {
    // provisional: the full version appends a line to the info window
    ++gCalls.infoLines;
    gCalls.lastColumn = -1;
    Copy(gCalls.lastInfoLine, line);
}

void IFM_AppendInfoTextAlt(int column, const char* line) {
    // provisional: the full version appends a line in the column to the info window
    ++gCalls.infoLines;
    gCalls.lastColumn = column;
    Copy(gCalls.lastInfoLine, line);
}

void IFM_ClearTextWindow() {
    // provisional: the full version empties the second text window
    ++gCalls.textClears;
}

void IFM_AddTextLine(const char* line, int more) {
    // provisional: the full version adds a line to the second text window
    ++gCalls.textLines;
    gCalls.lastMore = more;
    Copy(gCalls.lastTextLine, line);
}

void IFM_AddListEntry(int value, const char* text) {
    // provisional: the full version adds a list entry to the second text window
    ++gCalls.listEntries;
    gCalls.lastListValue = value;
    Copy(gCalls.lastListText, text);
}

void IFM_SetSheetValues(int a, int b, int c, int d, int e) {
    // provisional: the full version shows the five values in the character sheet window
    const int values[] = {a, b, c, d, e};
    for (int i = 0; i < 5; ++i) gCalls.sheetValues[i] = values[i];
}

InterfaceInfoCalls& RecordedInterfaceInfoCalls() { return gCalls; }
