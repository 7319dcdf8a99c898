#pragma once

#include <cstddef>

// The chat filters of a character layout: the ignore list, the replacement
// filters and the filter options, kept in "<layout>.ign".

// Copies "%s.ign" of the layout from the installation folder into the user
// folder when it is not there yet, and reads the filters from it.
void LoadChatFilters(const char* layoutName);
// Writes the filter file of the current layout anew.
void SaveChatFilters();

// The sender's name of a "@@" line of the kind, cut to size - 1 characters;
// empty when the line names none.
void ExtractChatSender(int kind, const char* text, char* out, std::size_t size);
// True when the name is on the ignore list.
bool IsIgnoredName(const char* name);
// Copies the text through the role-play and bad-word filters.
void FilterChatText(const char* text, char* out, std::size_t size);
