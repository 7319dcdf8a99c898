#include "ui/manager/calls/ifm_info.h"

#include <cstdint>
#include <cstdio>

#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/ifm_titles.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/calls/unplaced_values.h"

namespace {

InterfaceInfoCalls gCalls;

template <std::size_t N>
void Copy(char (&out)[N], const char* text) {
    std::snprintf(out, N, "%s", text != nullptr ? text : "");
}

}  // namespace

void IFM_ClearInfoText() {
    ++gCalls.infoClears;
    ClearInterfaceText("info_text");
}

void IFM_SetInfoTitle(const char* title) {
    Copy(gCalls.title, title);
    if (DataStoreText* text = InterfaceText("info_title")) {
        text->text = title != nullptr ? title : "";
        text->changed = true;
    }
}

void IFM_AppendInfoText(const char* line) {
    ++gCalls.infoLines;
    gCalls.lastColumn = -1;
    Copy(gCalls.lastInfoLine, line);
    AppendInterfaceLine("info_text", line, false);
}

void IFM_AppendInfoTextAlt(int column, const char* line) {
    ++gCalls.infoLines;
    gCalls.lastColumn = column;
    Copy(gCalls.lastInfoLine, line);
    AppendInterfaceLine("info_text", line, false);
}

void IFM_ClearTextWindow() {
    ++gCalls.textClears;
    IFM_ClearTitleStats();
    IFM_ClearTitles();
}

void IFM_AddTextLine(const char* line, int more) {
    ++gCalls.textLines;
    gCalls.lastMore = more;
    Copy(gCalls.lastTextLine, line);
    IFM_AddTitleStatsText(line, more != 0);
}

// The entry's value is the title id (a byte) and the text its title.
void IFM_AddListEntry(int value, const char* text) {
    ++gCalls.listEntries;
    gCalls.lastListValue = value;
    Copy(gCalls.lastListText, text);
    std::uint8_t record[kTitleRecordBytes] = {};
    record[0] = static_cast<std::uint8_t>(value);
    std::snprintf(reinterpret_cast<char*>(record + kTitleTextAt), kTitleValueAt - kTitleTextAt, "%s",
                  text != nullptr ? text : "");
    IFM_AddTitle(record);
}

void IFM_SetSheetValues(int a, int b, int c, int d, int e) {
    // provisional: no window is named for the five sheet values sent straight from the service
    SetUnplacedNumbers(kSheetDirectValueKey, {a, b, c, d, e});
}

InterfaceInfoCalls& RecordedInterfaceInfoCalls() { return gCalls; }
