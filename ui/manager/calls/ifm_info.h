#pragma once

// The interface manager's flat calls for the info window (kind 19), the
// second text window and the sheet values shown straight from the service.
// The second text window is the title window (kind 54): its text tells of
// the player's titles ("titles_stats") and its list offers the titles to
// choose from ("titles_available_titles").

void IFM_ClearInfoText();
void IFM_SetInfoTitle(const char* title);
void IFM_AppendInfoText(const char* line);
// A line in a column (0 the first).
void IFM_AppendInfoTextAlt(int column, const char* line);
// Empties the text and the titles.
void IFM_ClearTextWindow();
// Appends a line to the text, after a line break unless more is 0 (the
// first line of a page).
void IFM_AddTextLine(const char* line, int more);
// Adds a title (its id and text) in the list's next row; nothing once 50
// are listed.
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
};
InterfaceInfoCalls& RecordedInterfaceInfoCalls();
