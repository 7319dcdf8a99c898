/*
 * Fills the info window's title and text and, for the title window, turns flat calls into the
 * calls of ifm_titles.h. The info texts are edited through the named interface texts "info_title"
 * and "info_text"; titles are packed into a byte record first.
 */
#include "ui/manager/calls/ifm_info.h"

#include <cstdint>
#include <cstdio>

#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/call_watch.h"
#include "ui/manager/calls/ifm_titles.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/calls/unplaced_values.h"

namespace {

}  // namespace

void IFM_ClearInfoText() {
    WatchCall("IFM_ClearInfoText");
    ClearInterfaceText("info_text");
}

void IFM_SetInfoTitle(const char* title) {
    WatchCall("IFM_SetInfoTitle", title);
    if (DataStoreText* text = InterfaceText("info_title")) {
        // A null title empties the text, and the changed flag is set even when the new text equals
        // the old.
        text->text = title != nullptr ? title : "";
        text->changed = true;
    }
}

void IFM_AppendInfoText(const char* line) {
    WatchCall("IFM_AppendInfoText", line);
    AppendInterfaceLine("info_text", line, false);
}

void IFM_AppendInfoTextAlt(int column, const char* line) {
    WatchCall("IFM_AppendInfoTextAlt", column, line);
    AppendInterfaceLine("info_text", line, false);
}

void IFM_ClearTextWindow() {
    WatchCall("IFM_ClearTextWindow");
    IFM_ClearTitleStats();
    IFM_ClearTitles();
}

void IFM_AddTextLine(const char* line, int more) {
    WatchCall("IFM_AddTextLine", line, more);
    IFM_AddTitleStatsText(line, more != 0);
}

// The entry's value is the title id (a byte) and the text its title.
void IFM_AddListEntry(int value, const char* text) {
    WatchCall("IFM_AddListEntry", value, text);
    // Zero-filled, so the bytes that are not written below reach IFM_AddTitle as 0.
    std::uint8_t record[kTitleRecordBytes] = {};
    // Only the low byte of the id is kept: 300 would become 44.
    record[0] = static_cast<std::uint8_t>(value);
    // The size limit is the gap between the two offsets, so a long title is cut and its terminator
    // stays in front of the value field.
    std::snprintf(reinterpret_cast<char*>(record + kTitleTextAt), kTitleValueAt - kTitleTextAt, "%s",
                  text != nullptr ? text : "");
    IFM_AddTitle(record);
}

void IFM_SetSheetValues(int a, int b, int c, int d, int e) {
    // provisional: no window is named for the five sheet values sent straight from the service
    SetUnplacedNumbers(kSheetDirectValueKey, {a, b, c, d, e});
}
