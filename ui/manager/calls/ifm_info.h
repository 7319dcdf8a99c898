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
