#pragma once

#include <cstdint>

// The flat calls of the title window (kind 54): the text about the player's
// titles ("titles_stats") and the titles offered to choose from
// ("titles_available_titles"), kept in the manager's table of 50 titles.

inline constexpr int kTitleRecordBytes = 66;
inline constexpr int kTitleTextAt = 2;
inline constexpr int kTitleValueAt = 64;

// Copies a title record (byte 0 the title id, the text from byte 2, a 16-bit
// value at byte 64) into the first free entry of the table and lists it in
// the entry's row; nothing when all 50 entries are used.
void IFM_AddTitle(const std::uint8_t* record);
// Empties the table and the list.
void IFM_ClearTitles();
// Appends the text to the title text, on a new line when newLine is set.
void IFM_AddTitleStatsText(const char* text, bool newLine);
void IFM_ClearTitleStats();
// Sends "/settitle <id>" for the selected title as a typed line; nothing
// when no title is selected.
void IFM_SendSelectedTitle();
