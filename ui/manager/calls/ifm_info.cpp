#include "ui/manager/calls/ifm_info.h"

#include <cstdio>

#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/data/store_access.h"
#include "util/text_table/list_model.h"

namespace {

InterfaceInfoCalls gCalls;

// The title window: the text about the player's titles and the titles the
// player may choose from, at most 50, each row the entry of its title.
constexpr const char* kTitleStatsKey = "titles_stats";
constexpr const char* kTitleListKey = "titles_available_titles";
constexpr int kTitleEntries = 50;
// A title's text field holds 61 characters and its terminator.
constexpr int kTitleTextSize = 62;

template <std::size_t N>
void Copy(char (&out)[N], const char* text) {
    std::snprintf(out, N, "%s", text != nullptr ? text : "");
}

ListModel* TitleList() {
    InterfaceDataStore* store = CurrentDataStore();
    return store != nullptr ? store->FindList(kTitleListKey) : nullptr;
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
    ClearInterfaceText(kTitleStatsKey);
    if (ListModel* titles = TitleList()) titles->Clear();
}

void IFM_AddTextLine(const char* line, int more) {
    ++gCalls.textLines;
    gCalls.lastMore = more;
    Copy(gCalls.lastTextLine, line);
    DataStoreText* text = InterfaceText(kTitleStatsKey);
    if (text == nullptr || line == nullptr) return;
    if (more != 0) text->text += '\n';
    text->text += line;
    text->changed = true;
}

void IFM_AddListEntry(int value, const char* text) {
    ++gCalls.listEntries;
    gCalls.lastListValue = value;
    Copy(gCalls.lastListText, text);
    ListModel* titles = TitleList();
    if (titles == nullptr || titles->RowCount() >= kTitleEntries) return;
    char title[kTitleTextSize];
    Copy(title, text);
    SetStoreCell(*titles, {titles->RowCount(), 0, title, -1, value});
}

int IFM_GetSelectedTitle() {
    InterfaceDataStore* store = CurrentDataStore();
    ListModel* titles = TitleList();
    if (store == nullptr || titles == nullptr) return -1;
    ListCellData cell;
    return titles->GetCell(cell, SelectedStoreRow(*store, kTitleListKey), 0) ? cell.value : -1;
}

void IFM_SetSheetValues(int a, int b, int c, int d, int e) {
    // provisional: the full version shows the five values in the character sheet window; where it
    // shows them is not settled yet, so they are only kept
    const int values[] = {a, b, c, d, e};
    for (int i = 0; i < 5; ++i) gCalls.sheetValues[i] = values[i];
}

InterfaceInfoCalls& RecordedInterfaceInfoCalls() { return gCalls; }
