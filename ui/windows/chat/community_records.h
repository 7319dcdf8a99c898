#pragma once

#include <string>
#include <vector>

// The community lists the service sends as chat lines of kind 100: fields
// separated by commas, a field in double quotes may hold commas.

// Splits text at separator; a field beginning with a double quote runs to
// the next double quote followed by a comma, and "(\")" inside a field
// stands for one double quote. Null text or separator gives nothing.
void SplitQuotedFields(std::vector<std::string>& fields, const char* text, const char* separator);
// One community record: its tag in field 0, its values after it; the panel
// switches ("P"), news lines ("N"), guild and alliance information ("I",
// "IA"), member counts ("TE", "TA"), the emptying of the friends and
// guild-search lists ("TF", "TL") and the rows of the guild, alliance,
// friends and looking-for-guild lists go to the community window. A record
// with too few fields is left alone.
void HandleCommunityRecord(const char* text);
// The pages of ten members a list of that many takes.
int CommunityPages(int members);
