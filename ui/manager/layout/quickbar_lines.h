#pragma once

#include <cstdio>
#include <string>

class ManagedQuickbar;

// A text for one comma-separated field of a layout line: commas and line
// breaks become blanks, so that the line reads back field by field.
std::string LayoutFieldText(const std::string& kText);

// "[section]", "GroupSize=10", then "Hotkey_%d=kind,index,name,extra" for
// every filled slot in slot order; the extra value is the item's model for
// an item bound by use (index above 999), else -1.
void WriteQuickbarHotkeys(std::FILE* pkFile, const char* pcSection, ManagedQuickbar& kBar);
