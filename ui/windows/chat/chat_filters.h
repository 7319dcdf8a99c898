#pragma once

// The chat filters of a character layout: the ignore list, the replacement
// filters and the filter options, kept in "<layout>.ign".

// Copies "%s.ign" of the layout from the installation folder into the user
// folder when it is not there yet, and reads the filters from it.
void LoadChatFilters(const char* layoutName);
// Writes the filter file of the current layout anew.
void SaveChatFilters();
