#pragma once

// The interface manager's flat calls for the info window (kind 19), the
// second text window and the sheet values shown straight from the service.

void IFM_ClearInfoText();
void IFM_SetInfoTitle(const char* title);
void IFM_AppendInfoText(const char* line);
// A line in a column (0 the first).
void IFM_AppendInfoTextAlt(int column, const char* line);
void IFM_ClearTextWindow();
// more is 0 for the first line of a page, 1 for every later one.
void IFM_AddTextLine(const char* line, int more);
void IFM_AddListEntry(int value, const char* text);
void IFM_SetSheetValues(int a, int b, int c, int d, int e);

// What the stand-in interface layer received, for its callers' tests.
struct InterfaceInfoCalls {
    int infoClears = 0;
    char title[128] = {};
    int infoLines = 0;
    int lastColumn = -1;  // -1 for a plain line
    char lastInfoLine[1024] = {};
    int textClears = 0;
    int textLines = 0;
    int lastMore = -1;
    char lastTextLine[1024] = {};
    int listEntries = 0;
    int lastListValue = 0;
    char lastListText[64] = {};
    int sheetValues[5] = {};
};
InterfaceInfoCalls& RecordedInterfaceInfoCalls();
