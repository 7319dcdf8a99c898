#pragma once

#include <map>
#include <string>

class CsvReader;

// The texts of "tooltips.csv" by tooltip id.
using TooltipTextMap = std::map<int, std::string>;

// Reads "tooltips.csv" of "localdata.mpk" in the installation folder; a
// missing file leaves the texts empty.
void LoadTooltipTexts();
// Reads the rows after the two header lines: id, a skipped field, the text
// (at most 1023 characters). Rows with id 0 or no text are ignored; a later
// row replaces an earlier one of the same id.
void ReadTooltipTexts(CsvReader& reader, TooltipTextMap& texts);
const TooltipTextMap& TooltipTexts();

// Empties the texts when the interface goes.
void FreeTooltipBuffers();

// The file's text of an id with each backslash-n made a line break; ids
// without a row give "".
std::string TooltipFileText(int id);
